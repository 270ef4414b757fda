#pragma once
// The reader and writer of game records in JSON (levels, questions, shop, rewards, tournament and
// leaderboard records, replays). A record declares its fields once, in one static template that
// both directions walk; the JSON key is the name given to `Field`:
//
//   struct Prize {
//     std::int32_t coins = 0;
//     std::vector<std::string> tags;
//     template <class Io, class Self>
//     static void Fields(Io& io, Self& self) {
//       io.Field("coins", self.coins);
//       io.Field("tags", self.tags);
//     }
//   };
//   Prize p = engine::json::Parse<Prize>(text);   std::string t = engine::json::Write(p);
//
// Reading: the top level is an object; keys match field names exactly; an absent key, or a member
// that is null, leaves the field as it was (its default, for a fresh record); unknown keys are
// skipped. A value of the wrong type (a null list item or map value too), a number that does not
// fit the field, text nested deeper than kMaxDepth (parse.h) or malformed text throws JsonError,
// whose text says what went wrong and where ("word_list[2].level: expected a whole number, got
// 2.5"); a malformed text is named by its byte offset only. Callers log it and keep the data they had.
//
// Field types: integers of any width (range-checked, never wrapped), float and double, bool,
// std::string (UTF-8 kept as is), records, std::vector of any of these, std::map from text to any
// of these (or a map of its own that keeps its order, OrderedTextMap), and std::optional of any of
// these (the only kind that a null member sets).
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

class JsonError : public std::runtime_error {
 public:
  // `where` is the path of the faulty value ("word_list[2].level", "top level"); empty when the
  // text as a whole is at fault (malformed JSON).
  JsonError(std::string where, const std::string& what);
  const std::string& where() const { return where_; }

 private:
  std::string where_;
};

// One step from the top level down to the value being read or written: a field name or map key,
// or a list index. Lives on the stack; it is only turned into text when something fails.
struct Path {
  const Path* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;

  std::string Text() const;  // "word_list[2].level"; "top level" for the root
};

[[noreturn]] void Fail(const Path& at, const std::string& what);
// "expected <expected>, got <kind of value>"; a null is reported like any other wrong type.
[[noreturn]] void FailType(const Path& at, const char* expected, const nlohmann::json& got);

// How one field type is read and written. Specialise it for a type of your own.
template <class T>
struct Codec;

class FieldReader;
class FieldWriter;

template <class T>
concept Record = std::is_class_v<T> && requires(FieldReader& r, FieldWriter& w, T& t, const T& c) {
  T::Fields(r, t);
  T::Fields(w, c);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, const Path& at) : object_(object), at_(at) {}

  template <class V>
  void Field(std::string_view name, V& value) {
    auto it = object_.find(name);
    if (it == object_.end()) return;
    // A null member is read as absent; only an optional one takes it (as no value).
    if (it->is_null() && !IsOptional<V>::value) return;
    const Path here{&at_, name};
    Codec<V>::Read(*it, value, here);
  }

 private:
  const nlohmann::json& object_;
  const Path& at_;
};

class FieldWriter {
 public:
  FieldWriter(nlohmann::ordered_json& object, const Path& at) : object_(object), at_(at) {}

  template <class V>
  void Field(std::string_view name, const V& value) {
    const Path here{&at_, name};
    object_[std::string(name)] = Codec<V>::Write(value, here);
  }

 private:
  nlohmann::ordered_json& object_;
  const Path& at_;
};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct Codec<T> {
  static void Read(const nlohmann::json& j, T& out, const Path& at) {
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (!std::in_range<T>(u)) FailRange(at, std::to_string(u));
      out = static_cast<T>(u);
    } else if (j.is_number_integer()) {
      const auto i = j.get<std::int64_t>();
      if (!std::in_range<T>(i)) FailRange(at, std::to_string(i));
      out = static_cast<T>(i);
    } else if (j.is_number_float()) {
      // 2.0 is a whole number written as a decimal and reads as 2; 2.5 is not.
      const double d = j.get<double>();
      if (d != std::trunc(d)) Fail(at, "expected a whole number, got " + j.dump());
      const double lo = static_cast<double>(std::numeric_limits<T>::min());
      const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);  // one past the largest
      if (d < lo || d >= hi) FailRange(at, j.dump());
      out = static_cast<T>(d);
    } else {
      FailType(at, "a whole number", j);
    }
  }
  static nlohmann::ordered_json Write(T v, const Path&) { return v; }

 private:
  [[noreturn]] static void FailRange(const Path& at, const std::string& value) {
    Fail(at, value + " is out of range for a " + std::to_string(sizeof(T) * 8) + "-bit " +
                 (std::is_signed_v<T> ? "integer" : "unsigned integer"));
  }
};

void ReadFloat(const nlohmann::json& j, float& out, const Path& at);
void ReadDouble(const nlohmann::json& j, double& out, const Path& at);
nlohmann::ordered_json WriteFloat(float v, const Path& at);
nlohmann::ordered_json WriteDouble(double v, const Path& at);

// Whole numbers are accepted for both.
template <>
struct Codec<float> {
  static void Read(const nlohmann::json& j, float& out, const Path& at) { ReadFloat(j, out, at); }
  static nlohmann::ordered_json Write(float v, const Path& at) { return WriteFloat(v, at); }
};
template <>
struct Codec<double> {
  static void Read(const nlohmann::json& j, double& out, const Path& at) { ReadDouble(j, out, at); }
  static nlohmann::ordered_json Write(double v, const Path& at) { return WriteDouble(v, at); }
};

template <>
struct Codec<bool> {
  static void Read(const nlohmann::json& j, bool& out, const Path& at) {
    if (!j.is_boolean()) FailType(at, "true or false", j);
    out = j.get<bool>();
  }
  static nlohmann::ordered_json Write(bool v, const Path&) { return v; }
};

template <>
struct Codec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, const Path& at) {
    if (!j.is_string()) FailType(at, "a string", j);
    out = j.get_ref<const std::string&>();
  }
  static nlohmann::ordered_json Write(const std::string& v, const Path&) { return v; }
};

template <Record T>
struct Codec<T> {
  static void Read(const nlohmann::json& j, T& out, const Path& at) {
    if (!j.is_object()) FailType(at, "an object", j);
    FieldReader reader(j, at);
    T::Fields(reader, out);
  }
  static nlohmann::ordered_json Write(const T& v, const Path& at) {
    auto object = nlohmann::ordered_json::object();
    FieldWriter writer(object, at);
    T::Fields(writer, v);
    return object;
  }
};

// A list read from JSON replaces the whole list; each element starts from its own defaults.
template <class T, class A>
struct Codec<std::vector<T, A>> {
  static void Read(const nlohmann::json& j, std::vector<T, A>& out, const Path& at) {
    if (!j.is_array()) FailType(at, "a list", j);
    std::vector<T, A> items(j.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Path here{&at, {}, i, true};
      T item{};
      Codec<T>::Read(j[i], item, here);
      items[i] = std::move(item);
    }
    out = std::move(items);
  }
  static nlohmann::ordered_json Write(const std::vector<T, A>& v, const Path& at) {
    auto array = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Path here{&at, {}, i, true};
      array.push_back(Codec<T>::Write(v[i], here));
    }
    return array;
  }
};

template <class T, class C, class A>
struct Codec<std::map<std::string, T, C, A>> {
  using Map = std::map<std::string, T, C, A>;
  static void Read(const nlohmann::json& j, Map& out, const Path& at) {
    if (!j.is_object()) FailType(at, "an object", j);
    Map items;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const Path here{&at, it.key()};
      T item{};
      Codec<T>::Read(it.value(), item, here);
      items.emplace(it.key(), std::move(item));
    }
    out = std::move(items);
  }
  static nlohmann::ordered_json Write(const Map& v, const Path& at) {
    auto object = nlohmann::ordered_json::object();
    for (const auto& [key, item] : v) {
      const Path here{&at, key};
      object[key] = Codec<T>::Write(item, here);
    }
    return object;
  }
};

// A text-keyed map type of its own that keeps an order of its keys: Set(key, value) and iteration
// over (key, value) pairs in that order.
template <class T>
concept OrderedTextMap = std::is_class_v<T> && requires(T& m, const T& c, typename T::mapped_type v) {
  m.Set(std::string(), std::move(v));
  c.begin();
  c.end();
};

// Written in the map's own order; read in the order the parsed value holds its members.
template <OrderedTextMap M>
struct Codec<M> {
  using V = typename M::mapped_type;
  static void Read(const nlohmann::json& j, M& out, const Path& at) {
    if (!j.is_object()) FailType(at, "an object", j);
    M items;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const Path here{&at, it.key()};
      V item{};
      Codec<V>::Read(it.value(), item, here);
      items.Set(it.key(), std::move(item));
    }
    out = std::move(items);
  }
  static nlohmann::ordered_json Write(const M& v, const Path& at) {
    auto object = nlohmann::ordered_json::object();
    for (const auto& [key, item] : v) {
      const Path here{&at, key};
      object[key] = Codec<V>::Write(item, here);
    }
    return object;
  }
};

// Null reads as no value and no value writes as null; an absent key leaves the field as it was.
template <class T>
struct Codec<std::optional<T>> {
  static void Read(const nlohmann::json& j, std::optional<T>& out, const Path& at) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    T item{};
    Codec<T>::Read(j, item, at);
    out = std::move(item);
  }
  static nlohmann::ordered_json Write(const std::optional<T>& v, const Path& at) {
    return v ? Codec<T>::Write(*v, at) : nlohmann::ordered_json(nullptr);
  }
};

// The text as a JSON value; throws JsonError when it is malformed or nests too deep.
nlohmann::json ParseText(std::string_view text);
// The value as compact (indent < 0) or indented text; throws JsonError on text that is not UTF-8.
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

// Reads an already parsed value into `out`. Absent keys leave `out`'s fields as they were; after
// a failure `out` may be partly read (use TryParse to keep it whole).
template <class T>
void FromJson(const nlohmann::json& value, T& out) {
  const Path root;
  if (!value.is_object()) FailType(root, "an object", value);
  Codec<T>::Read(value, out, root);
}

template <class T>
void ReadInto(std::string_view text, T& out) {
  FromJson(ParseText(text), out);
}

// A fresh record (its defaults) with the text read over it.
template <class T>
T Parse(std::string_view text) {
  T out{};
  ReadInto(text, out);
  return out;
}

// Replaces `out` with the record read from the text; on failure `out` is untouched and `error`
// holds the error's text.
template <class T>
bool TryParse(std::string_view text, T& out, std::string& error) {
  try {
    out = Parse<T>(text);
    return true;
  } catch (const JsonError& e) {
    error = e.what();
    return false;
  }
}

template <class T>
nlohmann::ordered_json ToJson(const T& record) {
  return Codec<T>::Write(record, Path{});
}

template <class T>
std::string Write(const T& record, int indent = -1) {
  return Dump(ToJson(record), indent);
}

}  // namespace engine::json
