#include "race/board/options_container.h"

#include <algorithm>

#include "engine/platform/stored_settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/home/single_player_score.h"
#include "race/board/option.h"
#include "race/data/game_mode.h"
#include "race/data/letters.h"
#include "race/data/wrong_char_info.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "shell/core/configurations.h"

namespace {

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

// Wrong letters due: all candidates in the tutorial race, else only while the remote "wrongcount"
// is above 0: that many in a race, the endless progression's count in the endless mode (the steps
// the score label read when the game began).
std::size_t WrongLettersDue(std::size_t candidates, const GamePlay* session) {
  const GamePlayController* controller = GamePlayController::Existing();
  if (controller && controller->IsTutorial) return candidates;
  const Configurations* config = Configurations::Instance();
  if (config->WrongAlphabet <= 0 || !controller) return 0;
  const auto available = static_cast<std::int32_t>(std::min<std::size_t>(candidates, 1000));
  if (controller->gameMode == GameMode::multiplayer)
    return static_cast<std::size_t>(std::min(config->WrongAlphabet, available));
  if (controller->gameMode != GameMode::singleplayer) return 0;
  const SinglePlayerScore* score = session ? session->singlePlayerScore.get() : nullptr;
  const WrongCharInfo steps = score ? score->progression : SinglePlayerScore::ReadProgression();
  return static_cast<std::size_t>(
      WrongLetterCount(steps, engine::PlayerPrefs::GetInt(SinglePlayerScore::kLevelPlayedKey, 0), available));
}

}  // namespace

void OptionsContainer::UpdateUI(WordData& data, GamePlay* session, float, bool) {
  for (auto& tile : options)
    if (Option* o = tile.get()) engine::Destroy(o->gameObject());
  options.clear();
  selectedOptions.clear();
  gameplayUI = session;

  std::vector<std::string> tiles = letters::Split(data.correct);
  const std::vector<std::string> wrong = Candidates(data.alphabets);
  const std::size_t due = WrongLettersDue(wrong.size(), session);
  tiles.insert(tiles.end(), wrong.begin(), wrong.begin() + static_cast<std::ptrdiff_t>(due));
  data.letterAvailable.clear();
  for (const std::string& l : tiles) data.letterAvailable += l;

  for (const std::string& l : tiles) {
    engine::GameObject* go = world().CreateObject<engine::ui::RectTransform>("Option", transform());
    auto* tile = go->AddComponent<Option>();
    tile->FillText(l, this);
    tile->ForceStoreOriginalPosition();
    go->AddComponent<engine::ui::Image>();
    go->AddComponent<engine::ui::Button>()->onClick.Add(tile, [tile] { tile->OnClicked(); });
    options.emplace_back(tile);
  }
}

bool OptionsContainer::IsSelected(const Option* option) const {
  return std::any_of(selectedOptions.begin(), selectedOptions.end(),
                     [&](const engine::Ref<Option>& s) { return s.get() == option; });
}

void OptionsContainer::OnOptionSelected(Option* option, bool usingHint) {
  GamePlay* session = gameplayUI.get();
  if (!option || !session) return;
  for (std::size_t p = 0; p < selectedOptions.size(); ++p) {
    if (selectedOptions[p].get() != option) continue;
    const int count = static_cast<int>(selectedOptions.size() - p);
    while (selectedOptions.size() > p) {
      if (Option* back = selectedOptions.back().get()) back->MoveToOriginalPosition(true);
      selectedOptions.pop_back();
    }
    session->DeselectedOption(static_cast<int>(p), count);
    return;
  }
  if (selectedOptions.size() >= letters::Count(session->wordData.correct)) return;
  selectedOptions.emplace_back(option);
  session->SelectedOption(option, usingHint);
}

void OptionsContainer::DeleteSelectedOption() {
  for (auto& tile : selectedOptions)
    if (Option* o = tile.get()) o->MoveToOriginalPosition(false);
  selectedOptions.clear();
}

std::vector<int> OptionsContainer::ClearSelectedOptions(bool correctAnswer, engine::Vector3, float,
                                                         float destroyDelay) {
  std::vector<int> right;
  if (correctAnswer) {
    for (auto& tile : selectedOptions) {
      Option* o = tile.get();
      if (!o) continue;
      options.erase(std::remove_if(options.begin(), options.end(),
                                   [&](const engine::Ref<Option>& t) { return t.get() == o; }),
                    options.end());
      engine::Destroy(o->gameObject(), destroyDelay);
    }
    selectedOptions.clear();
    return right;
  }
  const GamePlay* session = gameplayUI.get();
  const std::vector<std::string> word = letters::Split(session ? session->wordData.correct : "");
  for (std::size_t k = 0; k < selectedOptions.size(); ++k) {
    Option* o = selectedOptions[k].get();
    if (!o) continue;
    if (k < word.size() && letters::EqualsIgnoreCase(o->letter, word[k])) right.push_back(static_cast<int>(k));
    o->MoveToOriginalPosition(false);
  }
  selectedOptions.clear();
  return right;
}

Option* OptionsContainer::GetOption(const std::string& letter) const {
  for (const auto& tile : options) {
    Option* o = tile.get();
    if (o && !IsSelected(o) && letters::EqualsIgnoreCase(o->letter, letter)) return o;
  }
  return nullptr;
}

void OptionsContainer::ForceStoreOriginalPositions() {
  for (auto& tile : options)
    if (Option* o = tile.get()) o->ForceStoreOriginalPosition();
}
