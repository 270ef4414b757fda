#pragma once
// The hint solver written the slow, obvious way, to check and time ours against: the dictionary
// text is split again for every board into lists by first letter, searched one by one; every path
// string of every walk is kept, then checked, then made distinct. Same walks, same shuffle, same
// order.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace literal {

inline std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of(separators, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

inline std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n\v\f";
  const std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

inline std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

struct FindWords {
  std::map<std::string, std::vector<std::string>> index;
  std::string puzzle[4][4];
  std::vector<std::string> finalWords;
  std::map<std::string, std::string> wordIndex;
  std::vector<std::string> correctWordList;

  // False when the letters hold fewer than 16 entries.
  bool Initialize(std::string_view letters, std::string_view dictionary, const std::function<int(int, int)>& range) {
    index.clear();
    for (const std::string& entry : Split(dictionary, ",\n"))
      if (entry.size() > 2) index[entry.substr(0, 1)].push_back(Trim(entry));
    const std::vector<std::string> cells = Split(letters, ",");
    if (cells.size() < 16) return false;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) puzzle[i][j] = cells[static_cast<std::size_t>(4 * i + j)];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        Walk("", "", i, j, 1, 1);
        Walk("", "", i, j, 1, -1);
        Walk("", "", i, j, -1, -1);
        Walk("", "", i, j, -1, 1);
      }
    std::vector<std::string> verified;
    for (const std::string& w : finalWords)
      if (CheckWord(w) && std::find(verified.begin(), verified.end(), w) == verified.end()) verified.push_back(w);
    for (int i = static_cast<int>(verified.size()) - 1; i >= 1; --i) std::swap(verified[static_cast<std::size_t>(i)], verified[static_cast<std::size_t>(range(0, i))]);
    std::stable_sort(verified.begin(), verified.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    correctWordList = std::move(verified);
    return true;
  }

  void Walk(const std::string& s, const std::string& w, int m, int n, int rowStep, int colStep) {
    if (m < 0 || m > 3 || n < 0 || n > 3) return;
    const std::string word = w + puzzle[m][n];
    const std::string positions = s + "[" + std::to_string(m) + ", " + std::to_string(n) + "],";
    if (!wordIndex.count(word)) wordIndex[word] = positions;
    finalWords.push_back(word);
    Walk(positions, word, m + rowStep, n, rowStep, colStep);
    Walk(positions, word, m, n + colStep, rowStep, colStep);
    Walk(positions, word, m + rowStep, n + colStep, rowStep, colStep);
  }

  bool CheckWord(const std::string& word) const {
    const std::string lower = Lower(word);
    if (lower.empty()) return false;
    const auto bucket = index.find(lower.substr(0, 1));
    if (bucket == index.end()) return false;
    return std::find(bucket->second.begin(), bucket->second.end(), lower) != bucket->second.end() && word.size() > 2;
  }

  std::vector<std::string> GetWordPositions(const std::string& word) const {
    std::vector<std::string> cells;
    const auto at = wordIndex.find(word);
    if (at == wordIndex.end()) return cells;
    // Every match of \[(.*?)\], whole: from a "[" to the next "]". (std::regex itself trips the
    // compiler's uninitialised-use warning in the sanitizer build.)
    const std::string& text = at->second;
    for (std::size_t open = text.find('['); open != std::string::npos; open = text.find('[', open)) {
      const std::size_t close = text.find_first_of("]\n", open + 1);
      if (close == std::string::npos) break;
      if (text[close] == ']') cells.push_back(text.substr(open, close - open + 1));
      open = close + 1;
    }
    return cells;
  }
};

}  // namespace literal
