/*
 * Runs the engine's JSON reader and writer on two small records whose Fields templates name each
 * member once, for reading and writing alike. The reader tests send text through Parse, ReadInto
 * or TryParse, then check the record that comes out or the place and message of the JsonError. The
 * writer tests turn a filled record into text and mostly read it back to compare. Many expected
 * values are simply the records' defaults, so changing a default changes what these tests prove.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/parse.h"

namespace json = engine::json;

namespace {

// The defaults are neither zero nor empty, so a member that was left alone can be told from one
// that was cleared.
struct Inner {
  std::int32_t n = 7;
  std::string label = "none";
  // Self is a template parameter so that a const record can be passed as well as one being filled.
  // The order of the Field calls is the order of keys in the written text.
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("n", self.n);
    io.Field("label", self.label);
  }
  friend bool operator==(const Inner&, const Inner&) = default;
};

struct Sample {
  std::int32_t i = 1;
  std::int64_t big = 2;
  // This and the double below are exact in binary, so the tests can compare them with plain
  // equality.
  float f = 3.5f;
  double d = 4.25;
  bool b = false;
  std::string s = "def";
  Inner inner;
  std::vector<std::int32_t> nums;
  std::vector<Inner> items;
  std::map<std::string, std::string> tags;
  std::optional<std::int32_t> maybe;
  std::optional<Inner> extra;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("i", self.i);
    io.Field("big", self.big);
    io.Field("f", self.f);
    io.Field("d", self.d);
    io.Field("b", self.b);
    io.Field("s", self.s);
    io.Field("inner", self.inner);
    io.Field("nums", self.nums);
    io.Field("items", self.items);
    io.Field("tags", self.tags);
    io.Field("maybe", self.maybe);
    io.Field("extra", self.extra);
  }
  // Compares every member, including those Fields leaves out. A member added without a Field call
  // would read back as its default, and the round trip shows the loss only if the test gives it
  // another value.
  friend bool operator==(const Sample&, const Sample&) = default;
};

// Malformed text has an empty place, since no field is to blame. Well-formed text with the wrong
// kind of root is reported at "top level".
struct BadCase {
  const char* text;
  const char* where;  // JsonError::where()
  const char* what;   // part of the error's text
};

TEST(JsonReader, RefusesWrongValuesAndSaysWhere) {
  // Offsets count bytes from zero. The first text is 8 bytes long and breaks off after its comma,
  // so the error sits at 8, its end. In the 1e400 case the number covers bytes 6 to 10, and the
  // error names its last digit.
  const BadCase cases[] = {
      {R"({"i": 1,)", "", "malformed JSON: a syntax error at byte offset 8"},
      {"", "", "malformed JSON"},
      {R"({"i": 1} trailing)", "", "malformed JSON"},
      {R"({"d": 1e400})", "", "malformed JSON: a number out of range at byte offset 10"},
      {"[1, 2]", "top level", "expected an object, got a list"},
      {R"("text")", "top level", "expected an object, got a string"},
      {"null", "top level", "expected an object, got null"},
      {R"({"i": 2.5})", "i", "i: expected a whole number, got 2.5"},
      {R"({"i": "3"})", "i", "expected a whole number, got a string"},
      {R"({"i": true})", "i", "expected a whole number, got a boolean (true)"},
      {R"({"i": 2147483648})", "i", "i: 2147483648 is out of range for a 32-bit integer"},
      {R"({"i": -2147483649})", "i", "out of range for a 32-bit integer"},
      {R"({"i": 1e10})", "i", "out of range for a 32-bit integer"},
      {R"({"big": 9223372036854775808})", "big", "out of range for a 64-bit integer"},
      {R"({"f": 1e39})", "f", "out of range for a 32-bit float"},
      {R"({"f": "1.5"})", "f", "expected a number, got a string"},
      {R"({"b": 1})", "b", "expected true or false, got a number (1)"},
      {R"({"s": 5})", "s", "expected a string, got a number (5)"},
      // A null member reads as absent, but a null list item or map value is a wrong type.
      {R"({"nums": [1, null]})", "nums[1]", "expected a whole number, got null"},
      {R"({"items": [null]})", "items[0]", "expected an object, got null"},
      {R"({"tags": {"a": null}})", "tags.a", "expected a string, got null"},
      {R"({"inner": [1]})", "inner", "expected an object, got a list"},
      {R"({"inner": {"n": "x"}})", "inner.n", "expected a whole number"},
      {R"({"nums": {"a": 1}})", "nums", "expected a list, got an object"},
      {R"({"nums": [1, 2, 2.5]})", "nums[2]", "nums[2]: expected a whole number, got 2.5"},
      {R"({"items": [{"n": 1}, {"n": 2, "label": false}]})", "items[1].label", "expected a string"},
      {R"({"tags": {"a": "x", "b": 1}})", "tags.b", "expected a string"},
      {R"({"tags": ["a"]})", "tags", "expected an object"},
      {R"({"maybe": "x"})", "maybe", "expected a whole number"},
      {R"({"extra": {"n": 1.5}})", "extra.n", "expected a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Only JsonError is caught, so an exception of another type escapes and fails the whole test
    // instead of passing as a refusal.
    try {
      json::Parse<Sample>(c.text);
      ADD_FAILURE() << "read without error";
    } catch (const json::JsonError& e) {
      EXPECT_EQ(e.where(), c.where);
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(JsonReader, AbsentKeysKeepDefaultsUnknownKeysAreSkippedNamesAreExact) {
  // The top-level "n" is a field of Inner but not of Sample, so it must be skipped like any
  // unknown key.
  auto s = json::Parse<Sample>(R"({
    "I": 99, "unknown": {"deep": [1, {"x": null}]}, "n": 5,
    "inner": {"label": "in", "other": true},
    "items": [{"n": 3}, {}]
  })");
  EXPECT_EQ(s.i, 1);  // "I" is not "i"
  EXPECT_EQ(s.big, 2);
  EXPECT_EQ(s.f, 3.5f);
  EXPECT_EQ(s.s, "def");
  EXPECT_EQ(s.inner, (Inner{7, "in"}));
  ASSERT_EQ(s.items.size(), 2u);
  EXPECT_EQ(s.items[0], (Inner{3, "none"}));  // each element starts from its own defaults
  EXPECT_EQ(s.items[1], Inner{});
  EXPECT_FALSE(s.maybe.has_value());
}

TEST(JsonReader, NullMembersReadAsAbsent) {
  auto s = json::Parse<Sample>(R"({"i": null, "f": null, "b": null, "s": null, "inner": {"n": null, "label": "x"},
    "nums": null, "items": [{"label": null}], "tags": null, "maybe": null})");
  EXPECT_EQ(s.i, 1);
  EXPECT_EQ(s.f, 3.5f);
  EXPECT_FALSE(s.b);
  EXPECT_EQ(s.s, "def");
  EXPECT_EQ(s.inner, (Inner{7, "x"}));
  EXPECT_TRUE(s.nums.empty());
  ASSERT_EQ(s.items.size(), 1u);
  EXPECT_EQ(s.items[0], Inner{});
  EXPECT_TRUE(s.tags.empty());

  // Read over a record, a null keeps what was there, as an absent key does.
  s.i = 5;
  // Both values differ from Inner's defaults, so a null that reset the record to 7 and "none"
  // would show.
  s.inner = {2, "kept"};
  json::ReadInto(R"({"i": null, "inner": null})", s);
  EXPECT_EQ(s.i, 5);
  EXPECT_EQ(s.inner, (Inner{2, "kept"}));
}

TEST(JsonReader, DeepNestingIsRefusedAndMalformedTextIsNamedByOffsetOnly) {
  // The outer object counts as one level, so depth - 1 lists go inside it: nested(3) gives {"x":
  // [[]]}. A depth of 0 would wrap around. Sample has no field "x", so the limit is tested on a
  // value that is otherwise skipped.
  const auto nested = [](std::size_t depth) {
    return "{\"x\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  EXPECT_NO_THROW(json::Parse<Sample>(nested(json::kMaxDepth)));
  // One level past the limit tests the boundary, and 100000 tests that refusal does not depend on
  // how deep the text goes. Both list entries must be std::size_t for the loop's type to be
  // deduced.
  for (std::size_t depth : {json::kMaxDepth + 1, std::size_t{100000}}) {
    try {
      json::Parse<Sample>(nested(depth));
      ADD_FAILURE() << depth << " levels read";
    } catch (const json::JsonError& e) {
      EXPECT_STREQ(e.what(), "malformed JSON: nesting deeper than 64 levels");
    }
  }
  // The parser's own text would quote the token it stopped at.
  std::string error;
  Sample s;
  EXPECT_FALSE(json::TryParse(R"({"s": hunter2-secret})", s, error));
  // Compared whole, not by a part, so no piece of the input can slip into the message. Byte 6 is
  // the "h" where the bare word starts.
  EXPECT_EQ(error, "malformed JSON: a syntax error at byte offset 6");
}

TEST(JsonReader, NumbersAtTheirLimits) {
  // The smallest values that fit. The table of refused values above holds -2147483649, one step
  // further for the 32-bit field.
  auto s = json::Parse<Sample>(R"({"i": -2147483648, "big": -9223372036854775808, "f": 3, "d": 12345678901})");
  EXPECT_EQ(s.i, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(s.big, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(s.f, 3.f);  // a float field takes a whole number
  EXPECT_EQ(s.d, 12345678901.0);

  s = json::Parse<Sample>(R"({"i": 2147483647, "big": 9223372036854775807, "f": -0.1})");
  EXPECT_EQ(s.i, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(s.big, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(s.f, -0.1f);

  // A whole number written with a decimal point or an exponent is still whole.
  s = json::Parse<Sample>(R"({"i": 2.0, "big": 1e15, "nums": [-0.0, 3e2]})");
  EXPECT_EQ(s.i, 2);
  EXPECT_EQ(s.big, 1000000000000000);
  EXPECT_EQ(s.nums, (std::vector<std::int32_t>{0, 300}));
}

TEST(JsonReader, TextKeepsUtf8AndEscapesAreDecoded) {
  auto s = json::Parse<Sample>(R"({"s": "çay 日本 \u00e9\n\"q\"", "tags": {"ключ": "значение"}})");
  EXPECT_EQ(s.s, "çay 日本 é\n\"q\"");
  EXPECT_EQ(s.tags.at("ключ"), "значение");
  // Bytes that are not UTF-8 are malformed text.
  EXPECT_THROW(json::Parse<Sample>("{\"s\": \"\xff\"}"), json::JsonError);
}

TEST(JsonReader, OptionalFieldsTakeNullAbsentKeepsTheValue) {
  Sample s;
  s.maybe = 4;
  s.extra = Inner{1, "x"};
  json::ReadInto(R"({"i": 9})", s);
  EXPECT_EQ(s.maybe, 4);
  EXPECT_EQ(s.extra, (Inner{1, "x"}));
  json::ReadInto(R"({"maybe": null, "extra": null})", s);
  EXPECT_FALSE(s.maybe.has_value());
  EXPECT_FALSE(s.extra.has_value());
  // The extra record was cleared just before, so its n comes from Inner's default 7 and not from
  // the earlier 1. The 0 checks that a zero still counts as a value.
  json::ReadInto(R"({"maybe": 0, "extra": {"label": "y"}})", s);
  EXPECT_EQ(s.maybe, 0);
  EXPECT_EQ(s.extra, (Inner{7, "y"}));
  EXPECT_EQ(s.i, 9);  // ReadInto reads over what was there
}

TEST(JsonReader, TryParseLeavesTheRecordWholeOnFailure) {
  Sample kept;
  kept.i = 42;
  kept.nums = {1, 2};
  std::string error;
  // The first text is well formed and fails only at nums[1], after good values for i and nums[0].
  // The second breaks in its syntax. Neither may leave a partial change in the record.
  for (const char* bad : {R"({"i": 5, "nums": [3, "x"]})", R"({"i": 5,)"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(json::TryParse(bad, kept, error));
    EXPECT_EQ(kept.i, 42);
    EXPECT_EQ(kept.nums, (std::vector<std::int32_t>{1, 2}));
  }
  // Holds the message from the second text, the last one tried.
  EXPECT_EQ(error, "malformed JSON: a syntax error at byte offset 8");

  // Success replaces the record: what the text leaves out goes back to its default.
  ASSERT_TRUE(json::TryParse(R"({"nums": []})", kept, error));
  EXPECT_EQ(kept.i, 1);
  EXPECT_TRUE(kept.nums.empty());
}

TEST(JsonWriter, WritesFieldsInDeclaredOrderAndReadsBackTheSame) {
  EXPECT_EQ(json::Write(Inner{3, "x"}), R"({"n":3,"label":"x"})");

  Sample s;
  s.i = std::numeric_limits<std::int32_t>::min();
  s.big = std::numeric_limits<std::int64_t>::max();
  s.f = 0.1f;
  // One third has no finite decimal form, so the round trip is equal only if enough digits are
  // written to pick out this exact double.
  s.d = 1.0 / 3;
  s.b = true;
  s.s = "日本 \"q\"\n";
  s.inner = {-1, ""};
  s.nums = {1, -2};
  s.items = {{1, "a"}, {2, "b"}};
  s.tags = {{"k", "v"}, {"é", ""}};
  s.maybe = 0;
  const std::string text = json::Write(s);
  // The comma belongs to the search: a float widened to double would print as 0.10000000149011612
  // and must not match.
  EXPECT_NE(text.find(R"("f":0.1,)"), std::string::npos) << text;  // the float's own shortest form
  EXPECT_NE(text.find("日本"), std::string::npos) << text;         // UTF-8 kept as is
  EXPECT_NE(text.find(R"("extra":null)"), std::string::npos) << text;
  EXPECT_EQ(json::Parse<Sample>(text), s);
  EXPECT_EQ(json::Parse<Sample>(json::Write(s, 2)), s);
}

TEST(JsonWriter, FloatsAtTheEndsOfTheirRangeReadBackAsWritten) {
  // The shortest form of the largest float, 3.4028235e38, lies slightly above its exact value,
  // about 3.40282347e38 when rounded less coarsely. The reader must therefore judge range after
  // rounding to float, not by comparing the double with the maximum.
  for (float f : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()}) {
    Sample s;
    s.f = f;
    const std::string text = json::Write(s);
    EXPECT_EQ(json::Parse<Sample>(text).f, f) << text;
  }
  // Halfway past the largest float rounds to infinity: refused.
  EXPECT_THROW(json::Parse<Sample>(R"({"f": 3.4028235677973366e38})"), json::JsonError);
  // Just under halfway, so it rounds down to the largest float and is accepted.
  EXPECT_EQ(json::Parse<Sample>(R"({"f": 3.4028235677973362e38})").f, std::numeric_limits<float>::max());
}

TEST(JsonWriter, RefusesWhatJsonCannotHold) {
  Sample s;
  s.d = std::nan("");
  EXPECT_THROW(json::Write(s), json::JsonError);
  // Resets the record so that the NaN cannot cause the next refusal as well.
  s = {};
  s.items = {Inner{}, Inner{}};
  // The bad byte is in the second item, so the writer has to check strings inside nested records
  // too.
  s.items[1].label = "\xff";
  EXPECT_THROW(json::Write(s), json::JsonError);
  s = {};
  s.f = std::numeric_limits<float>::infinity();
  try {
    json::Write(s);
    ADD_FAILURE();
  } catch (const json::JsonError& e) {
    EXPECT_EQ(e.where(), "f");
  }
}

}  // namespace
