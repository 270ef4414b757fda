/*
 * Formats date texts, reads "true" texts, and checks reward tables and levels. The checks return
 * false at the first problem and put the reason in the caller's string. ReadLevelList only limits
 * and parses its text, so a level's grid and letters are tested separately by LevelLetters.
 */
#include "menus/dailychallenge/daily_challenge_data.h"

#include "engine/json/json.h"

namespace dailychallenge {

// Month and day are not zero-padded: 5 March 2024 gives "2024-3-5". Texts compared with this one
// need the same form.
std::string DateText(int year, int month, int day) {
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

bool IsTrueText(std::string_view text) {
  const char* blanks = " \t\r\n";
  const std::size_t b = text.find_first_not_of(blanks);
  // An all-blank text has to leave here, because substr throws when given npos as its start.
  if (b == std::string_view::npos) return false;
  text = text.substr(b, text.find_last_not_of(blanks) - b + 1);
  if (text.size() != 4) return false;
  static constexpr char kTrue[] = "true";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kTrue[i]) return false;
  }
  return true;
}

bool CheckShape(const DCGameRewards& rewards, std::string& why) {
  if (rewards.rewards.size() != 3) {
    why = "it has " + std::to_string(rewards.rewards.size()) + " stars, not 3";
    return false;
  }
  // Starting from 0 makes the first count at least 1, and the strict comparison also refuses
  // repeats: 3, 5, 5 fails at the third star.
  int before = 0;
  for (const SingleDCReward& star : rewards.rewards) {
    if (star.no <= before) {
      why = "its word counts do not increase from 1";
      return false;
    }
    before = star.no;
  }
  return true;
}

bool CheckShape(const DCGameCoins& coins, std::string& why) {
  if (coins.rewards.size() == 4) return true;
  why = "it has " + std::to_string(coins.rewards.size()) + " amounts, not 4";
  return false;
}

bool CheckShape(const DCCalendarRewards& rewards, std::string& why) {
  // More than three rewards are accepted, as StarsFill needs three and reads just the first three.
  if (rewards.rewards.size() < 3) {
    why = "it has " + std::to_string(rewards.rewards.size()) + " rewards, fewer than 3";
    return false;
  }
  int before = 0;
  for (const DCCalendarRewardInfo& reward : rewards.rewards) {
    if (reward.target <= before) {
      why = "its targets do not increase from 1";
      return false;
    }
    before = reward.target;
  }
  return true;
}

bool ReadLevelList(std::string_view text, LevelDataInfo& out, std::string& error) {
  // The size is tested before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMaxLevelTextBytes) {
    error = "the level list is over " + std::to_string(kMaxLevelTextBytes) + " bytes";
    return false;
  }
  return engine::json::TryParse(text, out, error);
}

// Letters are stored in lower case as they are read, so after a false return `letters` may be
// partly overwritten and should not be used.
bool LevelLetters(const leveldata& level, std::array<std::string, kGridCells>& letters, std::string& why) {
  if (level.size.rows != kGridSide || level.size.col != kGridSide) {
    why = "its grid is " + std::to_string(level.size.rows) + " x " + std::to_string(level.size.col) + ", not 4 x 4";
    return false;
  }
  const std::string& text = level.alphabets;
  // Letter, comma, letter, ...: 16 letters take 31 characters.
  if (text.size() != 2 * kGridCells - 1) {
    why = "its letters are not 16 single letters separated by \",\"";
    return false;
  }
  for (int k = 0; k < kGridCells; ++k) {
    const auto at = static_cast<std::size_t>(2 * k);
    char c = text[at];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Letter k sits at 2k with its comma right after it. The last letter, at 30, ends the text, so
    // the length test keeps the comma check from reading past it.
    if (c < 'a' || c > 'z' || (at + 1 < text.size() && text[at + 1] != ',')) {
      why = "its letters are not 16 single letters separated by \",\"";
      return false;
    }
    letters[static_cast<std::size_t>(k)] = std::string(1, c);
  }
  return true;
}

}  // namespace dailychallenge
