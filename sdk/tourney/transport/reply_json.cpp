#include "sdk/tourney/transport/reply_json.h"

namespace Tessil::Server {

nlohmann::json ParseReply(std::string_view body) {
  auto limit = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kMaxReplyDepth)
      throw engine::json::JsonError("", "the reply is nested deeper than " + std::to_string(kMaxReplyDepth) + " levels");
    return true;
  };
  try {
    return nlohmann::json::parse(body, limit);
  } catch (const nlohmann::json::exception& e) {
    // Keep where and why; drop the library's quote of the text it last read.
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    if (auto at = what.find("; last read"); at != std::string::npos) what = what.substr(0, at);
    throw engine::json::JsonError("", "malformed JSON: " + what);
  }
}

std::vector<std::uint8_t> BodyBytes(const nlohmann::ordered_json& object) {
  std::string text = engine::json::Dump(object);
  return {text.begin(), text.end()};
}

}  // namespace Tessil::Server
