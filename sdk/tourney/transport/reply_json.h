#pragma once
// How the SDK reads service replies and writes request bodies. Replies go through the engine's
// limited parser (nesting limit; a failure's text never quotes the reply, which may carry a token).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"

namespace Tessil::Server {

// The reply as a JSON value; throws engine::json::JsonError when it is malformed or too deep.
nlohmann::json ParseReply(std::string_view body);

// The reply read into a record; throws engine::json::JsonError as above, or when a member has the
// wrong type.
template <class T>
T ReadReply(std::string_view body) {
  T out{};
  engine::json::FromJson(ParseReply(body), out);
  return out;
}

// A request body: the UTF-8 bytes of the object, members in the order they were added.
std::vector<std::uint8_t> BodyBytes(const nlohmann::ordered_json& object);

}  // namespace Tessil::Server
