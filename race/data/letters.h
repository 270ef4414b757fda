#pragma once
// Letters of the word race: one letter is one UTF-8 code point, never a byte. A byte that does not
// begin a well-formed sequence counts as a letter of its own, so no input is lost or merged.
// Case is compared by the simple upper-case mapping of Latin, Greek and Cyrillic letters (ASCII,
// Latin-1, Latin Extended-A and Additional, Greek, Cyrillic); other letters compare as they are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace letters {

// The letters of `word`, in order, each as its own UTF-8 text.
std::vector<std::string> Split(std::string_view word);
std::size_t Count(std::string_view word);
// The first `n` letters of `word` (all of it when it has fewer).
std::string Prefix(std::string_view word, std::size_t n);
std::string ToUpper(std::string_view word);
// Letter by letter, ignoring case: "çiçek" equals "ÇIÇEK".
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace letters
