#include "engine/json/json.h"

#include <charconv>

#include "engine/json/parse.h"

namespace engine::json {

namespace {

// nlohmann's texts start with "[json.exception.parse_error.101] "; the reader's own words follow.
std::string WithoutPrefix(const char* what) {
  std::string_view text(what);
  if (text.starts_with("[json.exception.")) {
    if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

const char* KindOf(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "a number";
  }
}

}  // namespace

JsonError::JsonError(std::string where, const std::string& what)
    : std::runtime_error(where.empty() ? what : where + ": " + what), where_(std::move(where)) {}

std::string Path::Text() const {
  std::vector<const Path*> steps;
  for (const Path* p = this; p != nullptr; p = p->parent) {
    if (p->isIndex || !p->key.empty()) steps.push_back(p);
  }
  if (steps.empty()) return "top level";
  std::string text;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const Path& step = **it;
    if (step.isIndex) {
      text += '[' + std::to_string(step.index) + ']';
    } else {
      if (!text.empty()) text += '.';
      text += step.key;
    }
  }
  return text;
}

void Fail(const Path& at, const std::string& what) { throw JsonError(at.Text(), what); }

void FailType(const Path& at, const char* expected, const nlohmann::json& got) {
  std::string gotText = KindOf(got);
  // Numbers and booleans are short and say more by their value.
  if (got.is_number() || got.is_boolean()) gotText += " (" + got.dump() + ")";
  Fail(at, std::string("expected ") + expected + ", got " + gotText);
}

void ReadDouble(const nlohmann::json& j, double& out, const Path& at) {
  if (!j.is_number()) FailType(at, "a number", j);
  out = j.get<double>();
}

void ReadFloat(const nlohmann::json& j, float& out, const Path& at) {
  double d = 0;
  ReadDouble(j, d, at);
  // Refuse what would round to infinity. Below that bound a value rounds to a finite float; the
  // largest float's shortest text (3.4028235e+38, as the writer gives it) lies above that float.
  const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);  // halfway past the largest float
  if (!(std::fabs(d) < limit)) {
    Fail(at, j.dump() + " is out of range for a 32-bit float");
  }
  out = static_cast<float>(d);
}

nlohmann::ordered_json WriteDouble(double v, const Path& at) {
  // JSON has no NaN or infinity; nlohmann would write null, which no non-optional field reads back.
  if (!std::isfinite(v)) Fail(at, "cannot write a number that is not finite");
  return v;
}

nlohmann::ordered_json WriteFloat(float v, const Path& at) {
  if (!std::isfinite(v)) Fail(at, "cannot write a number that is not finite");
  // Through the float's shortest text, so 0.1f is written as 0.1 and still reads back exactly.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

std::string ParseProblem(std::size_t position, int nlohmannErrorId) {
  // nlohmann counts the characters read, the faulty one included (the end of the text counts as one).
  const std::size_t offset = position > 0 ? position - 1 : 0;
  // 406 is a number too large for a double ("1e400"); everything else is a syntax error.
  return std::string(nlohmannErrorId == 406 ? "a number out of range" : "a syntax error") + " at byte offset " +
         std::to_string(offset);
}

std::string DepthProblem() { return "nesting deeper than " + std::to_string(kMaxDepth) + " levels"; }

nlohmann::json ParseText(std::string_view text) {
  std::string problem;
  auto value = ParseLimited<nlohmann::json>(text, problem);
  if (!value) throw JsonError("", "malformed JSON: " + problem);
  return std::move(*value);
}

std::string Dump(const nlohmann::ordered_json& value, int indent) {
  try {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
  } catch (const nlohmann::json::exception& e) {
    throw JsonError("", "cannot write: " + WithoutPrefix(e.what()));
  }
}

}  // namespace engine::json
