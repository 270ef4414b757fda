/*
 * Turns the word list text into a trie and answers lookups on it. FromText filters the entries,
 * sorts them and hands them to Build, which lays the nodes out in one vector. Child steps from
 * node to node by counting mask bits, and Contains is a run of such steps from the root.
 */
#include "menus/dailychallenge/word_dictionary.h"

#include <algorithm>
#include <bit>

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

bool LowerLetters(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// The root exists even in an empty dictionary, so walks can start at node 0 without a check.
WordDictionary::WordDictionary() : nodes_(1) {}

WordDictionary WordDictionary::FromText(std::string_view text, Report* report) {
  Report seen;
  WordDictionary dictionary;
  if (text.size() > kMaxTextBytes) {
    seen.tooBig = true;
    if (report) *report = seen;
    return dictionary;
  }
  std::vector<std::string> words;
  std::size_t start = 0;
  // The last entry needs no separator after it: its end is set to the text's size, and start then
  // becomes size + 1, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(",\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view entry = Trim(text.substr(start, end - start));
    if (!entry.empty()) {
      ++seen.entries;
      if (entry.size() >= kMinLetters && entry.size() <= kMaxLetters && LowerLetters(entry)) words.emplace_back(entry);
    }
    start = end + 1;
  }
  // Build relies on this: sorting puts words with a common prefix side by side, and removing
  // duplicates leaves at most one word ending at a node.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  dictionary.words_ = seen.kept = words.size();
  dictionary.Build(root(), words.data(), words.data() + words.size(), 0);
  if (report) *report = seen;
  return dictionary;
}

// The words in [begin, end) are sorted and share their first `depth` letters.
void WordDictionary::Build(std::uint32_t node, const std::string* begin, const std::string* end, std::size_t depth) {
  if (begin != end && begin->size() == depth) {
    nodes_[node].mask |= kWordBit;
    ++begin;  // sorted: the word that is the prefix itself comes first
  }
  if (begin == end) return;
  struct Group {
    const std::string* begin;
    const std::string* end;
  };
  std::vector<Group> groups;
  for (const std::string* w = begin; w != end;) {
    const char letter = (*w)[depth];
    const std::string* next = w;
    while (next != end && (*next)[depth] == letter) ++next;
    nodes_[node].mask |= 1u << (letter - 'a');
    groups.push_back({w, next});
    w = next;
  }
  // The whole sibling block is reserved before any child is built, since the recursion appends its
  // own blocks behind it and Child needs siblings to be adjacent. Nodes are reached by index
  // throughout because resize may move the vector.
  const auto first = static_cast<std::uint32_t>(nodes_.size());
  nodes_[node].firstChild = first;
  nodes_.resize(nodes_.size() + groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i)
    Build(first + static_cast<std::uint32_t>(i), groups[i].begin, groups[i].end, depth + 1);
}

std::uint32_t WordDictionary::Child(std::uint32_t node, char letter) const {
  if (node == kNoNode || letter < 'a' || letter > 'z') return kNoNode;
  const Node& n = nodes_[node];
  const std::uint32_t bit = 1u << (letter - 'a');
  if ((n.mask & bit) == 0) return kNoNode;
  // The set letter bits below this one count the siblings stored before it. With children a, c and
  // t, the letter t has two lower bits set and so sits at firstChild + 2.
  return n.firstChild + static_cast<std::uint32_t>(std::popcount(n.mask & kLetterBits & (bit - 1)));
}

bool WordDictionary::Contains(std::string_view word) const {
  std::uint32_t node = root();
  for (char c : word) {
    node = Child(node, c);
    if (node == kNoNode) return false;
  }
  return word.size() >= kMinLetters && EndsWord(node);
}
