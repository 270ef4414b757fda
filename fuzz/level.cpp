// A race level as the service sends it: read and checked for play, its words cut into letters as
// the board does (nothing lost, case compared letter by letter) and its questions read as rich text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/rich_text.h"
#include "fuzz/support/fuzz_world.h"
#include "race/data/letters.h"
#include "race/data/level_data.h"
#include "shell/manager/game_manager.h"

using fuzzsupport::Check;

namespace {

void CheckLetters(const std::string& word) {
  const std::vector<std::string> split = letters::Split(word);
  std::string joined;
  for (const std::string& letter : split) {
    Check(!letter.empty(), "an empty letter");
    joined += letter;
  }
  Check(joined == word, "the letters of a word are not the word");
  Check(split.size() == letters::Count(word), "a word's letters and its count differ");
  std::string start;
  for (std::size_t i = 0; i < split.size() / 2; ++i) start += split[i];
  Check(letters::Prefix(word, split.size() / 2) == start, "a word's first letters are not its start");
  const std::string upper = letters::ToUpper(word);
  Check(letters::Count(upper) == split.size(), "upper case changes the number of letters");
  Check(letters::EqualsIgnoreCase(word, upper), "a word differs from its upper case");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LevelData level;
  std::string why;
  if (!GameManager::ReadPlayableLevel(std::string(fuzzsupport::Text(data, size)), level, why)) {
    Check(!why.empty(), "a level refused without a reason");
    return 0;
  }
  Check(!level.word_list.empty(), "a level without words is played");
  for (const WordData& word : level.word_list) {
    Check(HasLetters(word), "a word without letters is played");
    CheckLetters(word.correct);
    CheckLetters(word.alphabets);
    for (const auto& run : engine::render::ParseRichText(word.context, 40, true))
      Check(run.size >= 1 && run.size <= 500, "a run's size is out of its range");
  }
  return 0;
}
