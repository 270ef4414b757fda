/*
 * Offers stateless helpers for ASCII case, trimming, percent-encoding and UTF-8. The counting
 * functions only tell lead bytes from continuation bytes, while ValidUtf8 checks each sequence in
 * full through SequenceAt.
 */
#include "engine/core/text.h"

namespace engine::text {

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Continuation bytes have the form 10xxxxxx, so the top two bits decide.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string Trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  // Both ends are inclusive: for "  ab " b is 2 and e is 3, which gives length 2.
  return std::string(s.substr(b, e - b + 1));
}

std::string ToLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string PercentEncode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes from 0x80 up give valid table indices; 0xC3 becomes %C3.
  for (unsigned char c : s) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!Continuation(c)) ++n;
  return n;
}

std::size_t Utf8Prefix(std::string_view s, std::size_t chars) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (Continuation(static_cast<unsigned char>(s[i]))) continue;
    // Stops at the lead byte after the last wanted character, so none is cut: in "aéb" (4 bytes) a
    // count of 2 returns 3.
    if (count == chars) return i;
    ++count;
  }
  return s.size();
}

namespace {
// Bytes of the valid sequence starting at s[i]; 0 when there is none.
std::size_t SequenceAt(std::string_view s, std::size_t i, std::size_t& validPrefix) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  // At least 1 even on failure, so ValidUtf8 always moves forward. For E2 82 41 it ends at 2: one
  // replacement covers E2 82, and 41 is read afresh.
  validPrefix = 1;
  if (c < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char b = at(i + k);
    // Only the second byte has the narrowed range; ED A0 fails here because hi is 9F.
    if (k == 1 ? (b < lo || b > hi) : !Continuation(b)) return 0;
    validPrefix = k + 1;
  }
  return len;
}
}  // namespace

std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t prefix = 0;
    if (std::size_t len = SequenceAt(s, i, prefix)) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      i += prefix;
    }
  }
  return out;
}

}  // namespace engine::text
