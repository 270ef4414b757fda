#pragma once
// Reading JSON text that comes from outside the program (files in the data and config folders,
// service replies). Nesting is limited: nlohmann copies, compares and writes values recursively,
// so a value nested a hundred thousand levels deep would overflow the stack long after it was read.
// A failure names the byte offset only, never a piece of the text: a token may be a secret.
//
//   std::string problem;
//   if (auto j = engine::json::ParseLimited<nlohmann::json>(text, problem)) ... else log(path + " is damaged (" + problem + ")");
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

// Deepest nesting of lists and objects taken (the top level counts as one); no file of the game
// comes near it.
inline constexpr std::size_t kMaxDepth = 64;

// "a syntax error at byte offset 17" (counted from 0), "a number out of range at byte offset 9",
// "nesting deeper than 64 levels". `position` is nlohmann's (counted from 1).
std::string ParseProblem(std::size_t position, int nlohmannErrorId);
std::string DepthProblem();

// Base of the SAX readers of outside text: keeps the depth and the reason a read stopped.
template <class J>
class LimitedSax : public nlohmann::json_sax<J> {
 public:
  bool parse_error(std::size_t position, const std::string& /*token: never kept*/,
                   const nlohmann::detail::exception& ex) override {
    if (problem_.empty()) problem_ = ParseProblem(position, ex.id);
    return false;
  }
  // Why the read stopped; empty when it did not.
  const std::string& problem() const { return problem_; }

 protected:
  // Called on every list and object start and end; false stops the read.
  bool Enter() {
    if (++depth_ <= kMaxDepth) return true;
    problem_ = DepthProblem();
    return false;
  }
  void Leave() { --depth_; }
  std::size_t depth() const { return depth_; }
  void Refuse(std::string problem) { problem_ = std::move(problem); }

 private:
  std::size_t depth_ = 0;
  std::string problem_;
};

// Builds a value of J (nlohmann::json, or a basic_json with an object type of its own) from SAX
// events, as nlohmann's own parser does: a repeated key keeps its last value.
template <class J>
class LimitedDomBuilder final : public LimitedSax<J> {
  using Base = nlohmann::json_sax<J>;

 public:
  explicit LimitedDomBuilder(J& root) : root_(root) {}

  bool null() override { return Put(nullptr) != nullptr; }
  bool boolean(bool v) override { return Put(v) != nullptr; }
  bool number_integer(typename Base::number_integer_t v) override { return Put(v) != nullptr; }
  bool number_unsigned(typename Base::number_unsigned_t v) override { return Put(v) != nullptr; }
  bool number_float(typename Base::number_float_t v, const typename Base::string_t&) override { return Put(v) != nullptr; }
  bool string(typename Base::string_t& v) override { return Put(std::move(v)) != nullptr; }
  bool binary(typename Base::binary_t& v) override { return Put(J::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) override { return Open(J::value_t::object); }
  bool start_array(std::size_t) override { return Open(J::value_t::array); }
  bool key(typename Base::string_t& k) override {
    member_ = &(*open_.back())[std::move(k)];
    return true;
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

 private:
  // Where the next value goes: the root, the member just named, or the end of the open list.
  template <class V>
  J* Put(V&& v) {
    if (open_.empty()) {
      root_ = J(std::forward<V>(v));
      return &root_;
    }
    J& parent = *open_.back();
    if (parent.is_array()) {
      parent.emplace_back(std::forward<V>(v));
      return &parent.back();
    }
    *member_ = J(std::forward<V>(v));
    return member_;
  }
  bool Open(typename J::value_t kind) {
    if (!this->Enter()) return false;
    open_.push_back(Put(kind));
    return true;
  }
  bool Close() {
    this->Leave();
    open_.pop_back();
    return true;
  }

  J& root_;
  std::vector<J*> open_;
  J* member_ = nullptr;
};

// The text as a value of J; nullopt (and `problem` set) when it is not JSON or nests too deep.
template <class J>
std::optional<J> ParseLimited(std::string_view text, std::string& problem) {
  J value;
  LimitedDomBuilder<J> builder(value);
  if (!J::sax_parse(text, &builder)) {
    problem = builder.problem().empty() ? ParseProblem(0, 0) : builder.problem();
    return std::nullopt;
  }
  return value;
}

}  // namespace engine::json
