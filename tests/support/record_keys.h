#pragma once
// The reader skips keys a record lacks, so a misspelt key in a data file reads as a silent default.
// UnknownKeys finds them: the text is read into the record and written back, and every key of the
// text that the written record lacks is reported by its path ("word_list[3].corect").
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"

namespace testsupport {

inline void CollectUnknownKeys(const nlohmann::json& given, const nlohmann::json& known, const std::string& at,
                               std::vector<std::string>& out) {
  if (given.is_object() && known.is_object()) {
    for (auto it = given.begin(); it != given.end(); ++it) {
      const std::string here = at.empty() ? it.key() : at + "." + it.key();
      if (!known.contains(it.key()))
        out.push_back(here);
      else
        CollectUnknownKeys(it.value(), known[it.key()], here, out);
    }
  } else if (given.is_array() && known.is_array()) {
    for (std::size_t i = 0; i < given.size() && i < known.size(); ++i)
      CollectUnknownKeys(given[i], known[i], at + "[" + std::to_string(i) + "]", out);
  }
}

template <class T>
std::vector<std::string> UnknownKeys(const std::string& text) {
  const nlohmann::json given = engine::json::ParseText(text);
  const nlohmann::json known = engine::json::ParseText(engine::json::Write(engine::json::Parse<T>(text)));
  std::vector<std::string> out;
  CollectUnknownKeys(given, known, "", out);
  return out;
}

}  // namespace testsupport
