/*
 * Turns reply text into JSON values, carrying the parser's reason into the JsonError it throws,
 * and dumps an ordered object into the bytes of a request body.
 */
#include "sdk/tourney/transport/reply_json.h"

#include "engine/json/parse.h"

namespace Tessil::Server {

nlohmann::json ParseReply(std::string_view body) {
  std::string problem;
  auto value = engine::json::ParseLimited<nlohmann::json>(body, problem);
  if (!value) throw engine::json::JsonError("", "the reply is not readable JSON: " + problem);
  return std::move(*value);
}

std::vector<std::uint8_t> BodyBytes(const nlohmann::ordered_json& object) {
  std::string text = engine::json::Dump(object);
  return {text.begin(), text.end()};
}

}  // namespace Tessil::Server
