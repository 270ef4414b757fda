/*
 * Owns the tiles of the current question and decides which are free and which are placed. A tile
 * stays in options while it also sits in selectedOptions, so "free" means on the board and not
 * selected. UpdateUI builds a question and hands the tiles to UpdateGrid, which waits for the
 * layout before placing them. Taps and hints then change the selection, and the session is told of
 * taps and of deselections from a position on, since it runs the answer row. Once an answer is
 * judged, ClearSelectedOptions empties the selection and either gives the tiles up or sends them
 * home.
 */
#include "race/board/options_container.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/platform/stored_settings.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "menus/home/single_player_score.h"
#include "race/board/blank_space_container.h"
#include "race/board/option.h"
#include "race/board/options_grid_layout.h"
#include "race/data/game_mode.h"
#include "race/data/letters.h"
#include "race/data/wrong_char_info.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"

namespace tween = engine::tween;
using engine::Vector2;
using engine::Vector3;

namespace {


// Splits at commas and keeps empty pieces: "A,,B" gives "A", "" and "B", and a trailing comma adds
// an empty last piece. Spaces are not trimmed. An empty input gives no candidates at all.
std::vector<std::string> Candidates(const std::string& alphabets) {
  std::vector<std::string> out;
  if (alphabets.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = alphabets.find(',', start);
    out.push_back(alphabets.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

std::string Flag(bool b) { return b ? "True" : "False"; }

void RemoveFrom(std::vector<engine::Ref<Option>>& list, const Option* tile) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const engine::Ref<Option>& t) { return t.get() == tile; }),
             list.end());
}

}  // namespace

void OptionsContainer::OnEnable() { optionsGrid = GetComponent<OptionsGridLayout>(); }

// ---------------------------------------------------------------- a question's tiles

int OptionsContainer::GetWrongWordCount(int totalWC) const {
  const GamePlayController* controller = GamePlayController::Existing();
  const GamePlay* session = gameplayUI.get();
  // The running controller decides the mode; the session's own mode counts only without one.
  const GameMode mode = controller ? controller->gameMode : session ? session->gameMode : GameMode::None;
  const Configurations* config = Configurations::Instance();
  // With a setting of 5 and 3 candidates this gives 3; a negative setting gives 0.
  if (mode == GameMode::multiplayer) return std::max(std::min(config->WrongAlphabet, totalWC), 0);
  if (mode != GameMode::singleplayer) return 0;
  // The steps the score label read when the game began; read here only without one.
  const SinglePlayerScore* score = session ? session->singlePlayerScore.get() : nullptr;
  const WrongCharInfo steps = score ? score->progression : SinglePlayerScore::ReadProgression();
  return WrongLetterCount(steps, engine::PlayerPrefs::GetInt(SinglePlayerScore::kLevelPlayedKey, 0), totalWC);
}

void OptionsContainer::UpdateUI(WordData& data, GamePlay* session, float comingInDelay, bool showSpawnInAnimation) {
  // Placed tiles are in options too, so this loop also destroys those. Both lists are emptied
  // before new tiles are made, so no selection carries over to the next question.
  for (auto& tile : options)
    if (Option* o = tile.get()) engine::Destroy(o->gameObject());
  options.clear();
  selectedOptions.clear();
  gameplayUI = session;

  std::vector<std::string> tiles = letters::Split(data.correct);
  const std::vector<std::string> wrong = Candidates(data.alphabets);
  const GamePlayController* controller = GamePlayController::Existing();
  const bool tutorial = controller ? controller->IsTutorial : session && session->IsTutorial;
  const int available = static_cast<int>(std::min<std::size_t>(wrong.size(), 1000));
  // A WrongAlphabet of 0 or less turns wrong letters off in every mode, the endless one included;
  // only the tutorial ignores it and takes all its candidates.
  if (Configurations::Instance()->WrongAlphabet > 0 || tutorial) {
    // The clamp keeps begin() + due inside the list whatever count the progression gives.
    const int due = tutorial ? available : std::clamp(GetWrongWordCount(available), 0, available);
    tiles.insert(tiles.end(), wrong.begin(), wrong.begin() + due);
  }
  data.letterAvailable.clear();
  for (const std::string& l : tiles) data.letterAvailable += l;

  const TutorialGameplay* guide = session ? session->tutorial.get() : nullptr;
  // The order is kept only while a tutorial guide is present and has counted no answer; later
  // tutorial questions are shuffled.
  const bool keepOrder = tutorial && guide && guide->answered == 0;
  if (!keepOrder && !tiles.empty()) {
    engine::Random& random = engine::RandomOf(world());
    const int count = static_cast<int>(tiles.size());
    for (int i = 0; i < count; ++i)
      std::swap(tiles[static_cast<std::size_t>(i)], tiles[static_cast<std::size_t>(random.Range(0, count))]);
  }
  AddNewWords(tiles, comingInDelay, showSpawnInAnimation);
}

void OptionsContainer::AddNewWords(const std::vector<std::string>& charactersArray, float delay,
                                   bool showSpawnInAnimation) {
  for (const std::string& l : charactersArray) {
    engine::GameObject* go = engine::Instantiate(optionTemplate, transform());
    Option* tile = go ? go->GetComponent<Option>() : nullptr;
    // A failed tile is logged and skipped while the others are still made, so options can end up
    // shorter than the letters asked for.
    if (!tile) {
      DebugLog::LogError("The tile template \"" + optionTemplate + "\" has no Option");
      if (go) engine::Destroy(go);
      continue;
    }
    go->transform()->SetPosition({kOffscreenX, 0, 0});
    tile->FillText(l, this);
    options.emplace_back(tile);
  }
  // The grid puts the tiles straight into their cells (animate is false); the slide-in flag goes
  // in as IsStart and runs afterwards.
  StartRoutine(UpdateGrid(delay, false, showSpawnInAnimation, true));
}

engine::Routine OptionsContainer::UpdateGrid(float delay, bool animate, bool IsStart, bool moveToPosition) {
  co_await engine::Seconds{delay};
  // The rebuild comes first because the grid computes its cells from the size of its rectangle.
  if (auto* root = dynamic_cast<engine::ui::RectTransform*>(transform()->root()))
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  if (OptionsGridLayout* grid = optionsGrid.get()) grid->UpdateGridLayout(moveToPosition, animate);
  co_await engine::NextFrame{};
  if (!IsStart) co_return;
  float d = 0;
  for (auto& tile : options) {
    Option* o = tile.get();
    auto* rt = o ? dynamic_cast<engine::ui::RectTransform*>(o->transform()) : nullptr;
    if (!rt) continue;
    // By now the tile stands in its cell and home is recorded, so it can be taken off screen and
    // sent back to the x read here. Each tile starts 0.05 s after the one before: the fourth
    // starts at 0.15 s and arrives at 0.5 s.
    const Vector2 cell = rt->anchoredPosition();
    rt->SetAnchoredPosition({kOffscreenX, cell.y});
    Vector3 local = rt->localPosition();
    local.z = 0;
    rt->SetLocalPosition(local);
    tween::AnchorPosX(rt, cell.x, 0.35f).SetDelay(d);
    d += 0.05f;
  }
}

// ---------------------------------------------------------------- taps

bool OptionsContainer::IsSelected(const Option* option) const {
  // Compares the tiles themselves, not their letters, as two tiles may bear the same letter.
  return std::any_of(selectedOptions.begin(), selectedOptions.end(),
                     [&](const engine::Ref<Option>& s) { return s.get() == option; });
}

void OptionsContainer::DeselectFrom(std::size_t p) {
  GamePlay* session = gameplayUI.get();
  if (p >= selectedOptions.size()) return;
  // Counted before the loop shrinks the list. With five tiles placed and p = 2, three go back and
  // the session is told (2, 3) once, after the list is already short.
  const int count = static_cast<int>(selectedOptions.size() - p);
  while (selectedOptions.size() > p) {
    if (Option* back = selectedOptions.back().get()) back->MoveToOriginalPosition(true);
    selectedOptions.pop_back();
  }
  if (session) session->DeselectedOption(static_cast<int>(p), count);
}

void OptionsContainer::OnOptionSelected(Option* option, bool usingHint) {
  GamePlay* session = gameplayUI.get();
  if (!option || !session) return;
  // The blanks of the row being rebuilt are gone or not there yet: nowhere to put the tile.
  if (const BlankSpaceContainer* row = session->blankSpace.get(); row && row->rebuilding()) {
    DebugLog::Log("OnOptionSelected : the answer row is being rebuilt; the tap is ignored");
    return;
  }
  // This search comes before the room check, so a placed tile can still be taken back when the row
  // is full.
  for (std::size_t p = 0; p < selectedOptions.size(); ++p)
    if (selectedOptions[p].get() == option) {
      DeselectFrom(p);
      return;
    }
  if (selectedOptions.size() >= letters::Count(session->wordData.correct)) return;
  // Added before the session is told, so the session finds the tile already in the list.
  selectedOptions.emplace_back(option);
  session->SelectedOption(option, usingHint);
}

void OptionsContainer::DeleteSelectedOption() {
  // The tiles keep their present colour, and unlike DeselectFrom this does not tell the session.
  for (auto& tile : selectedOptions)
    if (Option* o = tile.get()) o->MoveToOriginalPosition(false);
  selectedOptions.clear();
}

// ---------------------------------------------------------------- power-ups

void OptionsContainer::ShuffleOptions() {
  DebugLog::Log("ShuffleOptions Hit >>>>Count : " + std::to_string(options.size()));
  std::vector<Option*> free;
  for (auto& tile : options)
    if (Option* o = tile.get(); o && !IsSelected(o)) free.push_back(o);
  DebugLog::Log("ShuffleOptions Hit >>>>new Option Count : " + std::to_string(free.size()));
  std::vector<std::pair<std::uint32_t, std::string>> keyed;
  engine::Random& random = engine::RandomOf(world());
  // All letters are copied before any tile is rewritten, or a letter could be overwritten before
  // it was passed on. With free tiles A, B, C and keys 9, 2, 5 the tiles come to show B, C, A.
  // Equal keys keep their order.
  for (const Option* o : free) {
    DebugLog::Log("Character in option : " + o->letter);
    keyed.emplace_back(random.NextU32() >> 1, o->letter);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  DebugLog::Log("ShuffleOptions Hit >>>> shuffled Count : " + std::to_string(keyed.size()));
  for (std::size_t k = 0; k < free.size(); ++k) {
    Option* o = free[k];
    // Taking each free tile out and adding it at the end leaves the placed tiles first in options,
    // then the free ones in their former order.
    RemoveFrom(options, o);
    o->UpdateText(keyed[k].second);
    DebugLog::Log("Character in shuffled : " + o->letter);
    options.emplace_back(o);
  }
}

void OptionsContainer::HighlightAllRightChar(const WordData& word) {
  const std::vector<std::string> wordLetters = letters::Split(word.correct);
  DebugLog::Log("Correct word size : " + std::to_string(wordLetters.size()) +
                "  Options size : " + std::to_string(options.size()));
  std::vector<Option*> removed;
  // The index moves on only past a tile that stays, because an erase brings the next one to the
  // same index. References to destroyed tiles are dropped on the way.
  for (std::size_t i = 0; i < options.size();) {
    Option* o = options[i].get();
    if (!o) {
      options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const bool selected = IsSelected(o);
    DebugLog::Log(" letter Searching : " + o->letter + " is exit loop : " + Flag(selected));
    if (selected) {
      ++i;
      continue;
    }
    DebugLog::Log("Char araay Size : " + std::to_string(wordLetters.size()) + " i : " + std::to_string(i));
    // Only presence counts, not number: a word with one A keeps every free A on the board.
    bool inWord = false;
    for (const std::string& l : wordLetters) {
      DebugLog::Log("Inside Char araay : letter : " + l);
      if (letters::EqualsIgnoreCase(o->letter, l)) {
        inWord = true;
        break;
      }
    }
    if (inWord) {
      ++i;
      continue;
    }
    options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
    removed.push_back(o);
  }

  const int n = static_cast<int>(removed.size());
  const engine::Transform* end = bullsEyeEndTransform.get();
  const Vector3 P = end ? end->position() : transform()->position();
  const float s = bullsEyeSpacing;
  const int a = n / 2;
  // Centres the line on P. With spacing 1, three tiles start at P.x - 1 and four at P.x - 1.5.
  Vector3 target{P.x - s * static_cast<float>(a - 1) - (n % 2 == 1 ? s : s / 2), P.y, P.z};
  for (Option* o : removed) {
    o->PlayBullsEyeAnimation(target);
    target.x += s;
  }
  // Started after the loop, when the removed tiles are marked animating and left out of the grid,
  // so the others glide together to close the gaps.
  StartRoutine(UpdateGrid(0, true, false, true));
}

void OptionsContainer::HintImplement(const WordData& word) {
  GamePlay* session = gameplayUI.get();
  BlankSpaceContainer* row = session ? session->blankSpace.get() : nullptr;
  const std::vector<std::string> wordLetters = letters::Split(word.correct);
  DebugLog::Log("HintImplement 11111>>>> ");
  // f counts the correct letters from the start and stops at the first wrong one. For CAT with C,
  // O, T placed, f is 1: C is imprinted, and both O and T go back, though T was in its right
  // place.
  std::size_t f = 0;
  while (f < selectedOptions.size() && f < wordLetters.size()) {
    const Option* o = selectedOptions[f].get();
    if (!o || !letters::EqualsIgnoreCase(o->letter, wordLetters[f])) break;
    if (row) row->CreateImprints(static_cast<int>(f), word);
    ++f;
  }
  DebugLog::Log("HintImplement 22222 >>>> " + std::to_string(f) +
                "   selected count : " + std::to_string(selectedOptions.size()));
  const bool wrongFound = f < selectedOptions.size();
  DebugLog::Log("HintImplement 33333 >>>> " + Flag(wrongFound));
  if (wrongFound) DeselectFrom(f);
  // Asked for only after the wrong tiles are back, so they count as free in the search below.
  // Without a row the letter is empty and no tile is picked.
  const std::string next = row ? row->GetNextImprintLetter(word) : std::string();
  for (auto& tile : options) {
    Option* o = tile.get();
    if (!o) continue;
    if (f < wordLetters.size()) DebugLog::Log("Correct word character " + wordLetters[f]);
    DebugLog::Log("Letter in option : " + o->letter);
    if (!next.empty() && !IsSelected(o) && letters::EqualsIgnoreCase(o->letter, next)) {
      if (row) row->SetNextImprint(word, o->transform());
      break;
    }
  }
  DebugLog::Log("HintImplement 44444 >>>> ");
}

// ---------------------------------------------------------------- after an answer

std::vector<int> OptionsContainer::ClearSelectedOptions(bool correctAnswer, Vector3 blockStartPosition,
                                                         float singleBlockLength, float destroyDelay) {
  std::vector<int> right;
  if (correctAnswer) {
    const auto n = static_cast<float>(selectedOptions.size());
    float k = 0;
    for (auto& tile : selectedOptions) {
      Option* o = tile.get();
      if (!o) continue;
      // Raised before use, so the first letter lands one block past the start. With block length 2
      // a three-letter word goes to +2, +4 and +6, and the next word carries on at +8.
      ++currentIndex;
      const Vector3 target =
          blockStartPosition + Vector3{1, 0, 0} * (static_cast<float>(currentIndex) * singleBlockLength);
      // Tiles hop in turn, then fly off in turn. With four tiles the third (k = 2) hops at 0.15 s
      // and flies at 0.95 s.
      o->PlayCorrectOptionAnimation(0.075f * k, 0.075f * n + 0.25f + 0.2f * k, target, destroyDelay);
      // Off the list, the tile is not destroyed by the next UpdateUI halfway through its flight;
      // its own routine ends it.
      RemoveFrom(options, o);
      ++k;
    }
    selectedOptions.clear();
    return right;
  }
  const GamePlay* session = gameplayUI.get();
  const std::vector<std::string> word = letters::Split(session ? session->wordData.correct : "");
  for (std::size_t k = 0; k < selectedOptions.size(); ++k) {
    Option* o = selectedOptions[k].get();
    if (!o) continue;
    // For CAT with C, O, T placed the result is 0 and 2. A correct answer returns an empty list
    // instead.
    if (k < word.size() && letters::EqualsIgnoreCase(o->letter, word[k])) right.push_back(static_cast<int>(k));
    o->MoveToOriginalPosition(false);
  }
  selectedOptions.clear();
  return right;
}

bool OptionsContainer::CheckIfOptionIsInAnswer(const std::vector<std::string>& charList, Option* option) {
  if (!option) return false;
  const bool in = std::any_of(charList.begin(), charList.end(),
                              [&](const std::string& l) { return letters::EqualsIgnoreCase(option->letter, l); });
  // Recolours the tile as a side effect, by presence in the list and not by position. A null tile
  // returns false above without any change.
  option->ChangeColor(in ? Option::kYellow : Option::kRed);
  return in;
}

Option* OptionsContainer::GetOption(const std::string& letter) const {
  for (const auto& tile : options) {
    Option* o = tile.get();
    if (o && !IsSelected(o) && letters::EqualsIgnoreCase(o->letter, letter)) return o;
  }
  return nullptr;
}

void OptionsContainer::ForceStoreOriginalPositions() {
  // Home becomes wherever a tile stands now, and placed tiles are included: one resting in a blank
  // would take that blank as its home.
  for (auto& tile : options)
    if (Option* o = tile.get()) o->ForceStoreOriginalPosition();
}
