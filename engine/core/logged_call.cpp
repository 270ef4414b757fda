#include "engine/core/logged_call.h"

#include <exception>

#include "engine/core/console.h"

namespace engine::detail {

void LogThrown(std::string_view what) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& ex) {
      Console::Error(std::string(what) + " threw: " + ex.what());
    } catch (...) {
      Console::Error(std::string(what) + " threw an unknown exception");
    }
  } catch (...) {
    // The log line itself could not be made (out of memory): nothing more can be said.
  }
}

}  // namespace engine::detail
