/*
 * Runs a single game as a chain of engine routines, from set-up through the questions to failure.
 * InitializeGameplay has to return true before GameStarted loads the first question. Placed tiles
 * build `answer`, and OnSubmitClicked judges it once it is full: a right answer goes to the mode's
 * rules, a wrong one to WrongAnswerRoutine, which takes a life and may wait on the extra-life
 * offer. The steps share `wordIndex`, `wordData`, `answer` and the lives row. Time passes inside
 * the routines, so those that hand input back look at `failed_` after each wait.
 */
#include "race/session/game_play.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

#include "engine/core/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "menus/home/single_player_score.h"
#include "menus/profile/player_profile.h"
#include "menus/shop/shop_buy_options.h"
#include "race/board/blank_space_container.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/bots/bot_manager.h"
#include "race/data/letters.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/extra_life_offer.h"
#include "race/session/game_play_controller.h"
#include "race/session/level_preparation.h"
#include "race/session/lives_container.h"
#include "race/session/session_log.h"
#include "race/session/session_rules.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"

using namespace session_log;
namespace tween = engine::tween;

namespace {

// How much smaller the answer row is drawn than the board (a long word's row is scaled to fit).
float RowScale(const BlankSpace& blank, const Option& tile) {
  // Both scales are world scales, so their quotient is the row's size relative to the board the
  // tile lies on: a row at 0.6 on a board at 1.2 gives 0.5. A board scale of 0 makes the quotient
  // infinite or NaN, and the check below turns that into 1.
  const engine::Transform* board = tile.transform()->parent();
  const float boardScale = board ? board->lossyScale().x : 1.f;
  const float s = blank.transform()->lossyScale().x / boardScale;
  return s > 0 && std::isfinite(s) ? s : 1.f;
}

constexpr const char* kWrongWordToken = "u4nsgy";

// A missing rect or one without a canvas group is passed over, which lets screens leave out the
// progress bar.
void FadeGroupOf(engine::ui::RectTransform* rect, float alpha) {
  if (!rect) return;
  if (auto* group = rect->gameObject()->GetComponent<engine::ui::CanvasGroup>()) tween::Fade(group, alpha, 0.25f);
}

}  // namespace

// ---------------------------------------------------------------- set-up and question flow

bool GamePlay::InitializeGameplay(GameMode _gameMode, LevelData& data, const std::string& LBID, bool _IsTutorial,
                                  bool _useBots) {
  useBots = _useBots;
  gameMode = _gameMode;
  // `rules_` points at the rules object itself and is set before anything below asks for the
  // mode's behaviour. Until then Rules() looks the mode up and Pause does nothing.
  rules_ = &RulesFor(gameMode);
  IsTutorial = _IsTutorial;
  if (TutorialGameplay* overlay = tutorial.get()) overlay->gameObject()->SetActive(IsTutorial);
  BlockInput(false);
  _score = 0;
  _LBID = LBID;

  // The game manager's endless list is kept in the order its words are asked.
  OrderLevelWords(data.word_list, rules_->IsRace());
  // Runs after the ordering above, so the session's copy takes over the sorted order. The lives
  // per race and kMaxLives go in here, and the number of lives to draw comes back in
  // `prepared.lives`.
  PreparedLevel prepared = PrepareLevel(data, rules_->IsRace(), Configurations::Instance()->LivesPerRace, kMaxLives);
  for (const PreparedLevel::Note& note : prepared.notes) {
    if (note.error)
      DebugLog::LogError(note.text);
    else
      engine::Console::Warning(note.text);
  }
  levelData = std::move(prepared.level);
  // The notes are logged before this exit, so a refused level still leaves its reasons in the log.
  // The mode, the rules and `levelData` are already set by now, but no lives, power-ups or rules'
  // start have happened.
  if (!prepared.playable) return false;
  const int livesCount = prepared.lives;

  rules_->Prepare(*this);
  if (LivesContainer* row = lives.get()) row->CreateLives(livesCount, gameMode);
  // The box is taken to have room for 3 lives, and each further one adds 100 units: 5 lives widen
  // it by 200. The width is added to the current size, so running this twice on the same box would
  // widen it twice.
  if (engine::ui::RectTransform* box = timer_Lives_Container.get(); box && livesCount > 3) {
    engine::Vector2 size = box->sizeDelta();
    size.x += static_cast<float>(livesCount - 3) * 100.f;
    box->SetSizeDelta(size);
  }
  wordIndex = 0;
  if (PowerUpsUI* bar = powerUps.get()) bar->Initialize(this, gameMode);
  // This setting decides how an answer is submitted: with it the player taps the button, without
  // it CheckSubmitButton submits a full answer by itself. The row of buttons is set closer
  // together when the extra button is in it.
  const bool goButton = Configurations::Instance()->GoButton;
  if (engine::ui::Button* submit = submitButton.get()) submit->gameObject()->SetActive(goButton);
  if (auto* row = buttonsContainer.get()) row->spacing = goButton ? 20.f : 50.f;
  if (LivesContainer* row = lives.get()) row->SetLivesInactive();
  rules_->Begin(*this);
  return true;
}

void GamePlay::GameStarted() {
  // For the first word the timer starts at once, so `timeTaken` includes the tiles' delay. Later
  // words loaded through LoadQuestionRoutine start their timer once the tiles are in.
  LoadQuestion(wordIndex, optionsComingInDelay);
  ShowContent(true, false);
  StartWordTimer();
  Rules().Started(*this);
  if (useBots)
    BotManager::Instance()->Initialize(Tessil::Tourney::Connector::UserDataContainer::Instance()->CheckLevelForBotGame(),
                                       WordCount());
}

void GamePlay::LoadQuestion(int index, float optionsDelay) {
  if (index < 0) index = 0;
  // The list may grow here, which can move its elements, so the reference to the entry is taken
  // after this step. If the index is still past the end, the question on screen stays as it was.
  if (index >= WordCount()) ExtendEndlessList();
  if (index >= WordCount()) {
    DebugLog::LogError("No question " + std::to_string(index) + " to show");
    return;
  }
  WordData& entry = levelData.word_list[static_cast<std::size_t>(index)];
  wordData = entry;
  if (engine::ui::Text* label = contextText.get()) label->text = wordData.context;
  if (BlankSpaceContainer* row = blankSpace.get()) row->UpdateUI(wordData);
  if (OptionsContainer* board = options.get()) board->UpdateUI(wordData, this, optionsDelay, true);
  // The letters `wordData` holds after the board was filled are written back to the list.
  // TakeRightAnswer and OnRefreshButtonClick copy the entry again and so get the same letters as
  // the tiles on screen.
  entry.letterAvailable = wordData.letterAvailable;
  // Comes after the board's update because it compares the word with the number of tiles now on
  // the board.
  updateBullsEye(wordData.correct);
  CheckSubmitButton();
  if (IsTutorial)
    if (TutorialGameplay* overlay = tutorial.get()) overlay->OnLoadQuestion(optionsDelay);
}

// Tries the game manager's list for levels above the last one asked, then falls back to starting
// over from the lowest level. If neither holds a playable word the list stays as it is, and
// LoadQuestion reports the missing question.
void GamePlay::ExtendEndlessList() {
  GameManager* gm = GameManager::Existing();
  std::vector<WordData>* current = gm ? &gm->singlePlayerLevelData.word_list : nullptr;
  const auto byLevel = [](const WordData& a, const WordData& b) { return a.level < b.level; };
  if (current) std::stable_sort(current->begin(), current->end(), byLevel);

  // One word per level, each above the level of the session list's last word at that moment.
  const auto appendAbove = [this](const std::vector<WordData>& source, std::int64_t above) {
    // Needs a source sorted by level. With 12 as the last level, a source of 11, 12, 13, 13, 15
    // appends the first 13 and the 15.
    bool appended = false;
    for (const WordData& candidate : source) {
      if (candidate.level <= above) continue;
      WordData word = candidate;
      // A rejected word does not raise `above`, so another word of the same level can still take
      // its place.
      if (!HasLetters(word) || !FitsBoard(word)) continue;
      word.correct = engine::text::Trim(word.correct);
      levelData.word_list.push_back(std::move(word));
      above = candidate.level;
      appended = true;
    }
    return appended;
  };
  // An empty session list has no last level, so the lowest possible value lets through any level
  // above it.
  const std::int64_t last = levelData.word_list.empty() ? INT64_MIN : levelData.word_list.back().level;
  if (current && appendAbove(*current, last)) return;

  // No newer words (none arrived, or the database started over below): the game goes on from
  // the lowest level of the list it has.
  std::vector<WordData> again = current && !current->empty() ? *current : levelData.word_list;
  // `again` is a copy because appending to the session's list while walking through it would
  // invalidate the loop. It needs sorting because a session list that has already started over
  // holds its levels in rising stretches, not in one order. After starting over, the last word
  // carries the highest level again, so the next extension looks above that one.
  std::stable_sort(again.begin(), again.end(), byLevel);
  if (appendAbove(again, INT64_MIN))
    DebugLog::Log("The endless list ran out: it goes on from level " + std::to_string(again.front().level));
}

void GamePlay::ShowContent(bool value, bool completed) {
  if (engine::ui::RectTransform* rect = contentRect.get()) {
    tween::AnchorPosY(rect, value ? orgContentYPos : kContentHiddenY, 0.5f)
        .SetEase(engine::tween::Ease::OutQuad)
        .SetLink(this)
        .OnComplete([this, value] {
          // The board stores its tile positions once the area has come to rest; positions taken
          // during the slide would be off. Sliding out stores nothing.
          if (!value) return;
          if (OptionsContainer* board = options.get()) board->ForceStoreOriginalPositions();
        });
  }
  if (engine::ui::RectTransform* rect = progressRect.get())
    tween::AnchorPosY(rect, value ? orgProgressYPos : kProgressHiddenY, 0.5f).SetEase(engine::tween::Ease::OutQuad);
  if (IsTutorial && !value)
    if (TutorialGameplay* overlay = tutorial.get()) overlay->OnLevelComplete(completed);
}

void GamePlay::StartWordTimer() {
  // The old routine is stopped outright. Clearing its flag would not be enough:
  // WordCompletionTimeTaken sets the flag again, the old loop would go on, and two loops would
  // write `timeTaken`.
  if (wordTimer_) StopRoutine(wordTimer_);
  wordTimer_ = StartRoutine(WordCompletionTimeTaken());
}

engine::Routine GamePlay::WordCompletionTimeTaken() {
  starttimeTakenTimer = true;
  // The sum is kept locally and copied out every frame, so setting `timeTaken` to 0 from outside
  // lasts only if `starttimeTakenTimer` is cleared as well.
  float elapsed = 0;
  while (starttimeTakenTimer) {
    elapsed += engine::Time::deltaTime();
    timeTaken = elapsed;
    co_await engine::NextFrame{};
  }
}

// Brings in the question at `wordIndex`, which TakeRightAnswer has already moved on. Input and the
// timer come back after the tiles have arrived, and a failure during either wait ends the routine
// with input still blocked.
engine::Routine GamePlay::LoadQuestionRoutine(float delay) {
  co_await engine::Seconds{delay};
  if (failed_) co_return;
  if (engine::GameObject* notice = singlePlayerAdIntervalText.get(); notice && notice->activeSelf())
    notice->SetActive(false);
  LoadQuestion(wordIndex, optionsComingInDelay);
  // The time the tiles need to come in.
  const float letterCount = static_cast<float>(letters::Count(wordData.letterAvailable));
  // The tiles come in 0.05 s apart, with 0.25 s for the last one: 10 letters and the default delay
  // of 1.75 s make 1.75 + 0.45 + 0.25 = 2.45 s.
  co_await engine::Seconds{optionsComingInDelay + (letterCount - 1) * 0.05f + 0.25f};
  if (failed_) co_return;
  BlockInput(false);
  StartWordTimer();
  Rules().QuestionReady(*this);
}

void GamePlay::OnSkipButtonClicked() {
  CloudServicesHelper::Instance()->SendEvent("skipIntro");
  if (GamePlayController* controller = GetComponent<GamePlayController>()) controller->SkipIntroAnimation();
}

void GamePlay::OnPauseButtonClicked() {
  // Tests the pointer instead of using Rules(), so a pause before the set-up does nothing.
  if (rules_) rules_->Pause(*this);
}

void GamePlay::BlockInput(bool blocked) {
  engine::GameObject* blocker = inputBlocker.get();
  if (!blocker) return;
  // Once the game has ended, input stays blocked.
  if (!blocked && gameEnded()) return;
  blocker->SetActive(blocked);
}

// ---------------------------------------------------------------- answer input and check

void GamePlay::SelectedOption(Option* option, bool usingHint) {
  if (!option) return;
  answer += option->letter;
  BlankSpace* blank = blankSpace ? blankSpace->GetNextBlankSpace() : nullptr;
  if (blank && blank->fillPosition)
    option->MoveToBlankSpace(blank->fillPosition->position(), usingHint, RowScale(*blank, *option));
  CheckSubmitButton();
}

void GamePlay::DeselectedOption(int index, int) {
  // `index` is the number of letters that stay, and the row and the answer are cut back to the
  // same count: taking back from index 2 of "plant" leaves "pl". An index of 0 or less empties
  // both.
  if (BlankSpaceContainer* row = blankSpace.get()) row->spaceBuffer = std::max(index, 0);
  answer = index <= 0 ? "" : letters::Prefix(answer, static_cast<std::size_t>(index));
  CheckSubmitButton();
}

void GamePlay::CheckSubmitButton() {
  engine::ui::Button* submit = submitButton.get();
  if (letters::Count(answer) >= letters::Count(wordData.correct)) {
    if (!Configurations::Instance()->GoButton) {
      // The handle keeps a second submission from starting while the first waits its 0.25 s.
      // Nothing in this class resets it, so this relies on the handle testing false once its
      // routine has ended; the guard on `wrongAnswer_` relies on the same.
      if (!submitRoutine_ && !gameEnded()) submitRoutine_ = StartRoutine(SubmitScoreRoutine());
      return;
    }
    if (submit) submit->interactable = !gameEnded();
    return;
  }
  if (submit) submit->interactable = false;
}

engine::Routine GamePlay::SubmitScoreRoutine() {
  // Blocks taps so that the answer cannot change before it is judged. A right answer keeps the
  // block until the next question is ready; a wrong one is released at the end of
  // WrongAnswerRoutine.
  BlockInput(true);
  co_await engine::Seconds{0.25f};
  OnSubmitClicked();
}

void GamePlay::OnSubmitClicked() {
  if (gameEnded()) return;
  // With the submit button input stays open while a wrong answer is judged: a second answer
  // then would cost a second life and open a second offer.
  if (wrongAnswer_) {
    DebugLog::Log("OnSubmitClicked : the last answer is still being judged");
    return;
  }
  if (engine::ui::Button* submit = submitButton.get()) submit->interactable = false;
  const SessionRules& rules = Rules();
  if (letters::EqualsIgnoreCase(answer, wordData.correct)) {
    if (IsTutorial)
      if (TutorialGameplay* overlay = tutorial.get()) overlay->OnCorrectAnswer();
    rules.JudgedRight(*this);
    // Reads `timeTaken` before it is reset below, so this call has to stay ahead of the clean-up.
    if (useBots) BotManager::Instance()->PlayerCompletedWord(timeTaken);
    StartRoutine(rules.RightAnswer(*this, answer));
    answer.clear();
    bullCount = 0;
    hintCount = 0;
    timeTaken = 0;
    starttimeTakenTimer = false;
    if (BlankSpaceContainer* row = blankSpace.get()) row->ClearAll(true);
    return;
  }
  if (IsTutorial)
    if (TutorialGameplay* overlay = tutorial.get()) overlay->OnWrongAnswer();
  rules.JudgedWrong(*this);
  Attribution(kWrongWordToken);
  // The stored handle is what the check at the top of this method looks at. It stays set while the
  // extra-life offer waits, which keeps further answers from being judged during that time.
  wrongAnswer_ = StartRoutine(WrongAnswerRoutine());
}

int GamePlay::TakeRightAnswer(const std::string& rightAnswer) {
  BlockInput(true);
  // `wordData` is set to the word just solved while `wordIndex` moves to the next, so until
  // LoadQuestion runs the two refer to different words. Solving word 0, "plant", leaves `wordData`
  // on "plant" and `wordIndex` at 1, and returns 5.
  if (wordIndex >= 0 && wordIndex < WordCount()) wordData = levelData.word_list[static_cast<std::size_t>(wordIndex)];
  ++wordIndex;
  ++correctAnswers;
  return static_cast<int>(letters::Count(rightAnswer));
}

// Empties the row, takes a life and, when that was the last one, waits for the offer's answer.
// Input stays blocked on each early exit, since those follow the end of the game.
engine::Routine GamePlay::WrongAnswerRoutine() {
  std::vector<int> right;
  if (OptionsContainer* board = options.get()) right = board->ClearSelectedOptions(false, {}, 0, 0);
  answer.clear();
  if (BlankSpaceContainer* row = blankSpace.get()) {
    // The imprints are made from the positions ClearSelectedOptions returned and are placed before
    // the row is cleared. Without a board the list is empty.
    row->CreateImprints(right, wordData);
    row->ClearAll(false);
  }
  co_await engine::Seconds{0.2f};
  if (failed_) co_return;

  LivesContainer* row = lives.get();
  // The tutorial costs no life and so never reaches the offer.
  if (!IsTutorial && row) {
    row->SetLivesActive();
    row->ReduceLife(gameMode);
    if (row->GetLives() == 0) {
      starttimeTakenTimer = false;
      timeTaken = 0;
      co_await engine::Seconds{1.2f};
      if (failed_) co_return;
      Offer()->Open();
      // Looks at the offer once per frame instead of being called back. Failure is checked first,
      // because a time-up closes the offer without marking it bought or skipped, and the loop
      // would otherwise wait forever.
      for (;;) {
        if (failed_) co_return;  // a time-up ended the game and closed the offer
        const ExtraLifeOffer* offer = extraLife.get();
        if (offer && offer->extraLifeBought) {
          // The lives row is fetched again because it may have been destroyed while the dialog
          // waited.
          if ((row = lives.get())) row->IncreaseLife(gameMode);
          Rules().LifeBack(*this);
          break;
        }
        // An offer component that has gone counts as a decline, so the game still ends.
        if (!offer || offer->extraLifeSkipped) {
          GamePlayController* controller = GetComponent<GamePlayController>();
          if (controller)
            controller->GameFailed(GameFailedReason::NoLives);
          else
            GameFailed(GameFailedReason::NoLives);
          co_return;
        }
        co_await engine::NextFrame{};
      }
      if (ExtraLifeOffer* offer = extraLife.get()) offer->Hide();
    }
  }
  // Reached after a plain lost life as well as after a bought one; in both cases the same word
  // goes on with an empty answer.
  if ((row = lives.get())) row->SetLivesInactive();
  BlockInput(false);
}

void GamePlay::MoveBot(int _trackIndex, int _wordIndex) { StartRoutine(MoveBotRoutine(_trackIndex, _wordIndex)); }

engine::Routine GamePlay::MoveBotRoutine(int _trackIndex, int _wordIndex) {
  co_await engine::Seconds{1.5f};
  // The index is checked after the wait, against the list as it is then. The last argument of the
  // move tells whether this is the final word: with 5 words, index 4 passes true.
  if (_wordIndex < 0 || _wordIndex >= WordCount()) co_return;
  TracksManager::Instance()->MovePlayerInTrack(_trackIndex, levelData.word_list[static_cast<std::size_t>(_wordIndex)].correct,
                                               _wordIndex >= WordCount() - 1);
}

void GamePlay::ClearBoard() {
  if (BlankSpaceContainer* row = blankSpace.get()) row->ClearAll(false);
  answer.clear();
  if (OptionsContainer* board = options.get()) board->DeleteSelectedOption();
}

void GamePlay::ShuffleBoard() {
  if (OptionsContainer* board = options.get()) board->ShuffleOptions();
}

void GamePlay::OnRefreshButtonClick() {
  // After the last word TakeRightAnswer leaves `wordIndex` one past the end, and there is nothing
  // to redraw then.
  if (wordIndex < 0 || wordIndex >= WordCount()) return;
  wordData = levelData.word_list[static_cast<std::size_t>(wordIndex)];
  if (BlankSpaceContainer* row = blankSpace.get()) row->UpdateUI(wordData);
}

// ---------------------------------------------------------------- lives, extra life and failure

ExtraLifeOffer* GamePlay::Offer() {
  // Looks for the component on this object first and adds one if there is none, then keeps it for
  // later calls. The const queries below read `extraLife` directly and never create it.
  if (!extraLife) extraLife = GetComponent<ExtraLifeOffer>();
  if (!extraLife) extraLife = gameObject()->AddComponent<ExtraLifeOffer>();
  return extraLife.get();
}

int GamePlay::GetExtraLifeCost() const {
  const ExtraLifeOffer* offer = extraLife.get();
  // Without an offer component no life has been taken yet, so the base price is given.
  return offer ? offer->GetExtraLifeCost() : ExtraLifeOffer::CostAfter(0);
}
// These forwards may create the offer component, but a new one is not open, so an answer given
// before Open takes no coins and gives no life.
void GamePlay::OnExtraLifeBuyClicked() { Offer()->OnExtraLifeBuyClicked(); }
void GamePlay::OnExtraLifeRWClicked() { Offer()->OnExtraLifeRWClicked(); }
void GamePlay::RewardedComplete(bool Status) { Offer()->RewardedComplete(Status); }
void GamePlay::OnExtraLifeSkipClicked() { Offer()->OnExtraLifeSkipClicked(); }
void GamePlay::ExtraLifeBought() { Offer()->ExtraLifeBought(); }
void GamePlay::ExtraLifeSkipped() { Offer()->ExtraLifeSkipped(); }
bool GamePlay::extraLifeOfferOpen() const {
  const ExtraLifeOffer* offer = extraLife.get();
  return offer && offer->extraLifeOfferOpen();
}
bool GamePlay::rewardedAdPending() const {
  const ExtraLifeOffer* offer = extraLife.get();
  return offer && offer->rewardedAdPending();
}

void GamePlay::GameFailed(GameFailedReason reason) {
  // Also covers a race whose last word was judged right: a time-up after that cannot turn it into
  // a failure.
  if (gameEnded()) {
    DebugLog::Log("GameFailed : " + ToString(reason) + " ignored: the game has already ended");
    return;
  }
  // Set before anything else so that any later BlockInput(false) is refused and the waiting
  // routines stop at their next check.
  failed_ = true;
  BlockInput(true);
  starttimeTakenTimer = false;
  // The first failure closes the extra-life offer, whether it was declined or is still open.
  if (ExtraLifeOffer* offer = extraLife.get()) offer->Close();
  StartRoutine(Rules().Failed(*this, reason));
}

const SessionRules& GamePlay::Rules() const { return rules_ ? *rules_ : RulesFor(gameMode); }

void GamePlay::ToggleInteractable(bool value) {
  // Changes only how the two areas look; blocking taps is left to BlockInput.
  const float alpha = value ? 1.f : 0.6f;
  FadeGroupOf(progressRect.get(), alpha);
  FadeGroupOf(contentRect.get(), alpha);
}

// ---------------------------------------------------------------- power-ups and the end of a race

void GamePlay::LogPowerUp(const std::string& name) {
  Analytics("powerup_used", {{"mode", GameManager::GameModeName(gameMode)},
                             {"name", name},
                             {"word", wordData.correct},
                             {"gameID", CurrentGameId()},
                             {"korul_id", TourneyId()}});
  Attribution("k3pwqd");
}

void GamePlay::HintUsed() {
  LogPowerUp("hint");
  if (OptionsContainer* board = options.get()) board->HintImplement(wordData);
  // Counts the hints of the current word; a right answer sets it back to 0, as it does
  // `bullCount`.
  ++hintCount;
}

void GamePlay::BullsEyeUsed() {
  LogPowerUp("bull");
  StartRoutine(BullsEyeRoutine());
  ++bullCount;
}

engine::Routine GamePlay::BullsEyeRoutine() {
  // The placed tiles are taken back first, and the 0.25 s wait lets that finish before the board
  // is worked on.
  ClearBoard();
  co_await engine::Seconds{0.25f};
  if (OptionsContainer* board = options.get()) board->HighlightAllRightChar(wordData);
}

void GamePlay::ShowBuyPowerUps(const PowerUpInfo& info) {
  ShopBuyOptions* panel = buyPowerUps.get();
  if (!panel) {
    DebugLog::LogWarning("ShowBuyPowerUps : no buy panel on this game screen");
    return;
  }
  panel->gameObject()->SetActive(true);
  panel->UpdateUI(info, ShopLocation::InGameplay, gameMode, false, PowerUpType::none);
  if (LivesContainer* row = lives.get()) row->SetLivesInactive();
}

void GamePlay::updateBullsEye(const std::string& word) {
  if (!Rules().GreysOutBullsEye()) return;
  const OptionsContainer* board = options.get();
  PowerUpsUI* bar = powerUps.get();
  // As many tiles as letters means every tile is needed: a 5-letter word on 5 tiles leaves nothing
  // to remove. The button is only switched off here, never on again.
  if (board && bar && static_cast<int>(letters::Count(word)) == board->numberOfOptions()) bar->ToggleBullsEye(false);
}
