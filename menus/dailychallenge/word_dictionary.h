#pragma once
// WordDictionary: the daily challenge's word list, read once and held as a compact trie of the
// letters a to z. The text holds entries separated by "," or line feeds; blanks and carriage
// returns around an entry are dropped, entries of fewer than 3 or more than 16 letters (a 4 × 4 grid
// holds no longer path) and entries with anything but lower-case a to z are left out: a traced
// word is looked up lower-cased, so they could never match. Nothing here depends on the engine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordDictionary {
 public:
  static constexpr std::size_t kMinLetters = 3;
  static constexpr std::size_t kMaxLetters = 16;
  static constexpr std::size_t kMaxTextBytes = 16u << 20;  // a text above this is not read at all
  static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

  struct Report {
    std::size_t entries = 0;  // non-empty entries seen
    std::size_t kept = 0;     // distinct words held
    bool tooBig = false;      // the text was over kMaxTextBytes and nothing was read
  };

  WordDictionary();
  static WordDictionary FromText(std::string_view text, Report* report = nullptr);

  // Whether the lower-case word is held.
  bool Contains(std::string_view word) const;
  std::size_t size() const { return words_; }

  // Walking the trie letter by letter (for the solvers): the root, the node after one more
  // lower-case letter (kNoNode when no word goes on that way), and whether a node ends a word.
  static constexpr std::uint32_t root() { return 0; }
  std::uint32_t Child(std::uint32_t node, char letter) const;
  bool EndsWord(std::uint32_t node) const { return (nodes_[node].mask & kWordBit) != 0; }
  std::size_t nodeCount() const { return nodes_.size(); }

 private:
  static constexpr std::uint32_t kWordBit = 1u << 26;
  static constexpr std::uint32_t kLetterBits = kWordBit - 1;
  // Children of a node are stored side by side, in letter order, from `firstChild`; bit i of
  // `mask` says whether letter 'a' + i has one.
  struct Node {
    std::uint32_t mask = 0;
    std::uint32_t firstChild = 0;
  };
  void Build(std::uint32_t node, const std::string* begin, const std::string* end, std::size_t depth);

  std::vector<Node> nodes_;
  std::size_t words_ = 0;
};
