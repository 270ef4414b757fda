// Turns a system word list (one word a line) into the daily challenge's dictionary asset: the
// words of 3 to 16 lower-case letters a to z, in the list's order, one a line. Names with
// capitals, words with apostrophes or accents are left out.
//   make_dictionary <word list> <asset out>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {
bool Keep(const std::string& w) {
  if (w.size() < 3 || w.size() > 16) return false;
  for (char c : w)
    if (c < 'a' || c > 'z') return false;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_dictionary <word list> <asset out>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_dictionary: cannot read " << argv[1] << " (is the wamerican package installed?)\n";
    return 1;
  }
  const std::string temp = std::string(argv[2]) + ".part";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  std::string line;
  std::size_t kept = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!Keep(line)) continue;
    out << line << '\n';
    ++kept;
  }
  out.close();
  if (!out || kept == 0) {
    std::cerr << "make_dictionary: no words written from " << argv[1] << "\n";
    std::remove(temp.c_str());
    return 1;
  }
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::cerr << "make_dictionary: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
