// The limited JSON reader and the record reader and writer on top of it. It must take what
// nlohmann's own reader takes (but for nesting past the limit), say why it refused without quoting
// the text, and what it reads must write and read back the same.
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "engine/json/parse.h"
#include "engine/services/realtime_database.h"
#include "fuzz/support/fuzz_world.h"

using fuzzsupport::Check;

namespace {

// Every kind of field the record reader knows.
struct Inner {
  // Tiny and small take narrow integers, so a number that fits the wider fields of Everything may
  // still not fit here.
  std::int8_t tiny = 0;
  std::uint16_t small = 0;
  // Equality tells an empty optional from one holding an empty text, so the written form must keep
  // the two apart.
  std::optional<std::string> note;
  // Self is deduced, so the one list of names and members can bind a const record or a changeable
  // one.
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("tiny", self.tiny);
    io.Field("small", self.small);
    io.Field("note", self.note);
  }
  friend bool operator==(const Inner&, const Inner&) = default;
};

// Inner appears here both in a list and as an optional, so nested records go through the same
// round trip as plain fields.
struct Everything {
  std::int32_t whole = 0;
  std::uint64_t big = 0;
  std::int64_t wide = 0;
  float single = 0;
  double real = 0;
  bool flag = false;
  std::string text;
  std::vector<Inner> list;
  std::map<std::string, std::vector<float>> table;
  std::optional<Inner> maybe;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("whole", self.whole);
    io.Field("big", self.big);
    io.Field("wide", self.wide);
    io.Field("single", self.single);
    io.Field("real", self.real);
    io.Field("flag", self.flag);
    io.Field("text", self.text);
    io.Field("list", self.list);
    io.Field("table", self.table);
    io.Field("maybe", self.maybe);
  }
  // Compares member by member, floats exactly, so the writer must give enough digits to bring back
  // the same value. A new member is compared without further work but must also be listed in
  // Fields: left out there, it keeps its default on both sides and the round trip proves nothing
  // about it.
  friend bool operator==(const Everything&, const Everything&) = default;
};

// The whole message must match one of the fixed forms, so a message that quoted the input would
// fail. The depth message is tested first because it has no offset to read. An offset equal to
// size is accepted: a 5-byte text that ends too early may be reported at byte 5.
bool Describes(const std::string& problem, std::size_t size) {
  static const std::regex offset("(a syntax error|a number out of range) at byte offset ([0-9]+)");
  std::smatch m;
  if (problem == engine::json::DepthProblem()) return true;
  return std::regex_match(problem, m, offset) && std::stoull(m[2].str()) <= size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::Text(data, size);
  std::string problem;
  const auto value = engine::json::ParseLimited<nlohmann::json>(text, problem);
  if (!value) {
    Check(Describes(problem, size), "a refusal says \"" + problem + "\"");
    // Depth refusals are left out because nlohmann's accept has no nesting limit and would take
    // such a text.
    if (problem != engine::json::DepthProblem()) Check(!nlohmann::json::accept(text), "a JSON text is refused");
  } else {
    Check(nlohmann::json::accept(text), "a text that is not JSON is taken");
    std::string again;
    const auto back = engine::json::ParseLimited<nlohmann::json>(value->dump(), again);
    Check(back && *back == *value, "a value does not read back as written");
  }

  // The database's tree takes exactly the same texts.
  std::string treeProblem;
  // Only taken or refused is compared; the wording in treeProblem is not.
  const bool tree = engine::json::ParseLimited<engine::services::DatabaseJson>(text, treeProblem).has_value();
  Check(tree == value.has_value(), "the database's reader and the plain one disagree");

  Everything record;
  std::string error;
  if (engine::json::TryParse(text, record, error)) {
    // Testing value first guards the dereference, and also fails a record read from a text the
    // plain reader refused.
    Check(value && value->is_object(), "a record is read from what is not an object");
    Everything back;
    std::string written;
    try {
      written = engine::json::Write(record);
    } catch (const engine::json::JsonError& e) {
      // Fail does not return, so written holds a complete record after the catch.
      fuzzsupport::Fail(std::string("a record read cannot be written: ") + e.what());
    }
    Check(engine::json::TryParse(written, back, error), "a record written does not read: " + error);
    Check(back == record, "a record does not read back as written: " + written);
  } else {
    Check(!error.empty(), "a record refused without a reason");
  }
  return 0;
}
