#include "race/data/letters.h"

namespace letters {

namespace {

// Length of the well-formed sequence starting at s[i], or 0 when s[i] does not start one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t len = 0;
  char32_t min = 0;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) {
    len = 2;
    min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3;
    min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  char32_t cp = b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are not letters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Calls fn(letter) for each letter of s.
template <class Fn>
void ForEachLetter(std::string_view s, Fn&& fn) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t len = SequenceLength(s, i);
    if (len == 0) len = 1;
    fn(s.substr(i, len));
    i += len;
  }
}

char32_t Decode(std::string_view letter) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(letter[k]); };
  if (letter.size() == 1) return byte(0);
  char32_t cp = byte(0) & (0x7F >> letter.size());
  for (std::size_t k = 1; k < letter.size(); ++k) cp = (cp << 6) | (byte(k) & 0x3F);
  return cp;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

char32_t Upper(char32_t c) {
  if (In(c, 'a', 'z')) return c - 32;
  if (c < 0x80) return c;
  if (c == 0xB5) return 0x39C;  // micro sign
  if (In(c, 0xE0, 0xFE) && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';  // dotless i
  if (c == 0x17F) return 'S';  // long s
  // Latin Extended-A: pairs with the capital first, except two runs with the capital second.
  if (In(c, 0x100, 0x12F) || In(c, 0x132, 0x137) || In(c, 0x14A, 0x177)) return (c & 1) ? c - 1 : c;
  if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E)) return (c & 1) ? c : c - 1;
  // Greek.
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (In(c, 0x3B1, 0x3CB)) return c - 32;
  if (c == 0x3AC) return 0x386;
  if (In(c, 0x3AD, 0x3AF)) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (In(c, 0x3CD, 0x3CE)) return c - 63;
  // Cyrillic.
  if (In(c, 0x430, 0x44F)) return c - 32;
  if (In(c, 0x450, 0x45F)) return c - 80;
  if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF) || In(c, 0x4D0, 0x52F)) return (c & 1) ? c - 1 : c;
  if (In(c, 0x4C1, 0x4CE)) return (c & 1) ? c : c - 1;
  // Latin Extended Additional (Vietnamese among others).
  if (In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF)) return (c & 1) ? c - 1 : c;
  return c;
}

// The letter in upper case; a byte that is no letter stays as it is.
void AppendUpper(std::string_view letter, std::string& out) {
  if (SequenceLength(letter, 0) == letter.size()) {
    Encode(Upper(Decode(letter)), out);
  } else {
    out += letter;
  }
}

}  // namespace

std::vector<std::string> Split(std::string_view word) {
  std::vector<std::string> out;
  ForEachLetter(word, [&](std::string_view l) { out.emplace_back(l); });
  return out;
}

std::size_t Count(std::string_view word) {
  std::size_t n = 0;
  ForEachLetter(word, [&](std::string_view) { ++n; });
  return n;
}

std::string Prefix(std::string_view word, std::size_t n) {
  std::string out;
  std::size_t taken = 0;
  ForEachLetter(word, [&](std::string_view l) {
    if (taken++ < n) out += l;
  });
  return out;
}

std::string ToUpper(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  ForEachLetter(word, [&](std::string_view l) { AppendUpper(l, out); });
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToUpper(a) == ToUpper(b); }

}  // namespace letters
