#pragma once
// Small text helpers shared by the engine and the game (ASCII rules: letters outside A-Z are left as they are).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

// Without leading and trailing spaces, tabs and line breaks.
std::string Trim(std::string_view s);
std::string ToLower(std::string_view s);
// Ordinal comparison that ignores the case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".", "_", "~").
std::string PercentEncode(std::string_view s);
// UTF-8 code points in s (continuation bytes are not counted).
std::size_t Utf8Length(std::string_view s);
// Byte length of the first `chars` UTF-8 code points of s (all of s when it has fewer).
std::size_t Utf8Prefix(std::string_view s, std::size_t chars);
// s with every byte sequence that is not UTF-8 replaced by U+FFFD (one per maximal invalid part,
// overlong forms and surrogates included); valid text comes back unchanged.
std::string ValidUtf8(std::string_view s);

}  // namespace engine::text
