#pragma once
// Reading a tournament or leaderboard reply into its record. The engine's reader takes a null
// member as absent; the service's records take that only for text, records and lists: a null where
// a number or true/false belongs makes the reply unreadable, as a value of any other wrong kind
// does, and so does a 64-bit member written with a decimal point or exponent.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "sdk/tourney/transport/http_adapter.h"
#include "sdk/tourney/transport/reply_json.h"

namespace Tessil::Tourney::Data {

namespace detail {

template <class T>
struct ListOf {
  using type = void;
};
template <class T, class A>
struct ListOf<std::vector<T, A>> {
  using type = T;
};
template <class T>
struct MapOf {
  using type = void;
};
template <class T, class C, class A>
struct MapOf<std::map<std::string, T, C, A>> {
  using type = T;
};

// Walks a record's fields over the parsed reply and refuses nulls of numbers and booleans; the
// engine's reader does the rest.
class NullCheck {
 public:
  NullCheck(const nlohmann::json& object, const engine::json::Path& at) : object_(object), at_(at) {}

  template <class V>
  void Field(std::string_view name, const V&) {
    auto it = object_.find(name);
    if (it == object_.end()) return;
    const engine::json::Path here{&at_, name};
    Check<V>(*it, here);
  }

  template <class V>
  static void Check(const nlohmann::json& j, const engine::json::Path& at) {
    if constexpr (std::is_same_v<V, bool>) {
      if (j.is_null()) engine::json::FailType(at, "true or false", j);
    } else if constexpr (std::is_integral_v<V> && sizeof(V) == 8) {
      // A 64-bit score or rank written as a decimal would be read through a double, which does
      // not hold every such value exactly.
      if (j.is_null() || j.is_number_float()) engine::json::FailType(at, "a whole number without a decimal point", j);
    } else if constexpr (std::is_arithmetic_v<V>) {
      if (j.is_null()) engine::json::FailType(at, "a number", j);
    } else if constexpr (engine::json::Record<V>) {
      if (!j.is_object()) return;
      NullCheck inner(j, at);
      V probe{};
      V::Fields(inner, probe);
    } else if constexpr (!std::is_void_v<typename ListOf<V>::type>) {
      if (!j.is_array()) return;
      for (std::size_t i = 0; i < j.size(); ++i) {
        const engine::json::Path here{&at, {}, i, true};
        Check<typename ListOf<V>::type>(j[i], here);
      }
    } else if constexpr (!std::is_void_v<typename MapOf<V>::type>) {
      if (!j.is_object()) return;
      for (auto it = j.begin(); it != j.end(); ++it) {
        const engine::json::Path here{&at, it.key()};
        Check<typename MapOf<V>::type>(it.value(), here);
      }
    }
  }

 private:
  const nlohmann::json& object_;
  const engine::json::Path& at_;
};

}  // namespace detail

// The reply read into a record; throws engine::json::JsonError (never quoting the reply) when it is
// not JSON, nests too deep, or a member has the wrong kind.
template <class T>
T ReadRecord(std::string_view body) {
  const nlohmann::json value = Tessil::Server::ParseReply(body);
  const engine::json::Path root;
  if (value.is_object()) detail::NullCheck::Check<T>(value, root);
  T out{};
  engine::json::FromJson(value, out);
  return out;
}

// The transport's reply handler for one request: the reply read into Record and handed to `done`
// as its read-only face, or the reader's failure to `failed` (`onUnreadable` sees its text first).
// The tournament and leaderboard clients both read their replies this way.
template <class Record>
Tessil::Server::OnReply ReplyInto(std::function<void(std::shared_ptr<const Record>)> done, Tessil::Server::OnFailure failed,
                                  std::function<void(const std::string& error)> onUnreadable = {}) {
  return [done = std::move(done), failed = std::move(failed), onUnreadable = std::move(onUnreadable)](const std::string& reply) {
    std::shared_ptr<const Record> record;
    try {
      record = std::make_shared<const Record>(ReadRecord<Record>(reply));
    } catch (const std::exception& e) {
      if (onUnreadable) onUnreadable(e.what());
      if (failed) failed(std::current_exception());
      return;
    }
    if (done) done(std::move(record));
  };
}

}  // namespace Tessil::Tourney::Data
