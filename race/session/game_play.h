#pragma once
// GamePlay: the game logic of one race or one endless (Torvelin) game, beside the controller on the
// game-play object the game manager makes for every game. It asks the level's questions one after
// the other, keeps the answer in step with the placed tiles, checks it, counts lives, offers the
// extra life and ends the game when the time or the lives run out. The level is prepared apart
// (`level_preparation.h`), the offer is a component of its own (`ExtraLifeOffer`) and where a race
// and an endless game differ, the mode's policy decides (`session_rules.h`).
//
// A game ends once. From the moment it fails (by time or by lives), or the last race word is judged
// correct, input stays blocked, later failures do nothing and no routine of the game goes on to
// hand input back. The extra-life offer is answered once: a purchase, an ad's answer or a decline
// that arrives after it closed changes nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "race/data/game_mode.h"
#include "race/data/level_data.h"

namespace engine::ui {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine::ui
class BlankSpaceContainer;
class ExtraLifeOffer;
class LivesContainer;
class Option;
class OptionsContainer;
class PowerUpsUI;
class ShopBuyOptions;
struct PowerUpInfo;
class ProgressBarUI;
class SessionRules;
class SinglePlayerScore;
class Timer;
class TutorialGameplay;
namespace Tessil::Tourney::Data {
struct ApiSubmitDuelScore;
}

class GamePlay : public engine::Component {
 public:
  // ---- scene references (set on the game-play templates)
  engine::Ref<LivesContainer> lives;
  engine::Ref<engine::ui::RectTransform> timer_Lives_Container;  // widened for more than 3 lives
  engine::Ref<engine::ui::Text> contextText;
  engine::Ref<BlankSpaceContainer> blankSpace;
  engine::Ref<OptionsContainer> options;
  engine::Ref<ProgressBarUI> progressBar;
  engine::Ref<PowerUpsUI> powerUps;
  engine::Ref<Timer> timer;
  engine::Ref<engine::ui::HorizontalLayoutGroup> buttonsContainer;
  engine::Ref<engine::ui::Button> submitButton;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::GameObject> inputBlocker;  // swallows taps while active
  engine::Ref<ExtraLifeOffer> extraLife;         // its dialog, `extraLivesPopup`; made on first use if absent
  engine::Ref<engine::GameObject> timeUpText;  // with a canvas group
  engine::Ref<ShopBuyOptions> buyPowerUps;     // the in-game buy panel; may be absent

  // ---- state
  GameMode gameMode = GameMode::None;
  bool IsTutorial = false;
  engine::Ref<TutorialGameplay> tutorial;
  // Where the question area and the progress bar wait out of view: past the bottom and the top
  // edge of the tallest screen's canvas (2400 high).
  static constexpr float kContentHiddenY = -1700;
  static constexpr float kProgressHiddenY = 1400;
  engine::Ref<engine::ui::RectTransform> contentRect;  // with a canvas group
  float orgContentYPos = 0;
  engine::Ref<engine::ui::RectTransform> progressRect;  // with a canvas group; may be absent
  float orgProgressYPos = 0;
  LevelData levelData;  // the session's own copy; the endless list grows at its end
  std::int32_t wordIndex = 0;
  WordData wordData;   // the question on screen
  std::string answer;  // letters placed so far, in placing order
  float _score = 0;
  std::string _LBID;
  std::int32_t bullCount = 0;
  std::int32_t hintCount = 0;
  float timeTaken = 0;  // seconds on the current word
  bool starttimeTakenTimer = false;
  engine::Ref<engine::GameObject> singlePlayerAdIntervalText;  // may be absent
  engine::Ref<SinglePlayerScore> singlePlayerScore;
  std::int32_t correctAnswers = 0;
  bool useBots = false;
  float optionsComingInDelay = 1.75f;
  GameFailedReason tempGameFailedReason = GameFailedReason::None;

  // ---- set-up and question flow
  // Copies the level (words trimmed; in the endless mode sorted, which also sorts `data`, the game
  // manager's list). False, and nothing started, when no word can be played.
  bool InitializeGameplay(GameMode _gameMode, LevelData& data, const std::string& LBID, bool _IsTutorial,
                          bool _useBots);
  void GameStarted();
  void LoadQuestion(int index, float optionsDelay);
  void ShowContent(bool value, bool completed);
  void OnSkipButtonClicked();
  void OnPauseButtonClicked();
  const WordData& GetCurrentWordData() const { return wordData; }

  // ---- answer input and check
  void SelectedOption(Option* option, bool usingHint);
  void DeselectedOption(int index, int count);
  void CheckSubmitButton();
  void OnSubmitClicked();
  void MoveBot(int _trackIndex, int _wordIndex);
  void ClearBoard();
  void ShuffleBoard();
  void OnRefreshButtonClick();

  // ---- lives, extra life and failure (the offer's answers, as its dialog's buttons call them)
  int GetExtraLifeCost() const;
  void OnExtraLifeBuyClicked();
  void OnExtraLifeRWClicked();
  void RewardedComplete(bool Status);
  void OnExtraLifeSkipClicked();
  void ExtraLifeBought();
  void ExtraLifeSkipped();
  // The first failure ends the game (closing an open extra-life offer); later ones do nothing.
  void GameFailed(GameFailedReason reason);
  void ToggleInteractable(bool value);

  // ---- power-ups (the bar decides whether a tap may use one and spends it)
  // Keeps the right start of the answer, takes back the rest and shows the next letter.
  void HintUsed();
  // Empties the answer row, then 0.25 s later removes every tile whose letter the word lacks.
  void BullsEyeUsed();
  void ShowBuyPowerUps(const PowerUpInfo& info);
  // Endless mode: greys the bull's-eye out when the board offers no wrong letter.
  void updateBullsEye(const std::string& word);

  // ---- the end of a race
  // Scores the ended race (`_score`, seconds) and leads to the results: a recorded duel is submitted
  // with the player's replay and shows the service's rows; the tutorial and a bot race make their
  // rows from the built-in result template (a bot race ranks them with RankBotRace, and the rewards
  // and the verdict follow the player's place; a failed race is never won and keeps its reason). A
  // submission error ends on the SDK's error panel.
  void ShowResult(GameFailedReason _reason);
  // 5 s later the waiting overlay goes, the runners show their places; 2 s later the result screen.
  void ScoreSubmitted(std::shared_ptr<const Tessil::Tourney::Data::ApiSubmitDuelScore> data, bool fromBots);
  void SetScore(float value);

  // ---- read by tests and the pop-up
  bool extraLifeOfferOpen() const;
  bool rewardedAdPending() const;
  bool gameEnded() const { return failed_ || finished_; }

  static constexpr int kMaxLives = 20;  // a level asking for more plays with this many

 private:
  friend class RaceRules;
  friend class EndlessRules;

  engine::Routine WordCompletionTimeTaken();
  engine::Routine LoadQuestionRoutine(float delay);
  engine::Routine SubmitScoreRoutine();
  engine::Routine WrongAnswerRoutine();
  engine::Routine MoveBotRoutine(int _trackIndex, int _wordIndex);
  engine::Routine BullsEyeRoutine();
  engine::Routine ScoreSubmittedRoutine(std::shared_ptr<const Tessil::Tourney::Data::ApiSubmitDuelScore> data,
                                        bool fromBots);
  void LogPowerUp(const std::string& name);

  // The rules of the game's mode (those of `gameMode` before the set-up chose them).
  const SessionRules& Rules() const;
  ExtraLifeOffer* Offer();
  // A right answer's first step in either mode: the next word becomes current; its letter count.
  int TakeRightAnswer(const std::string& rightAnswer);
  void StartWordTimer();
  // Shows the blocker; hides it only while the game goes on.
  void BlockInput(bool blocked);
  // Appends words to an endless list that ran out (see LoadQuestion).
  void ExtendEndlessList();
  int WordCount() const { return static_cast<int>(levelData.word_list.size()); }

  bool failed_ = false;     // GameFailed ran
  bool finished_ = false;   // the last race word was judged correct
  const SessionRules* rules_ = nullptr;  // chosen by the set-up
  engine::RoutineHandle wordTimer_;
  engine::RoutineHandle submitRoutine_;
  engine::RoutineHandle wrongAnswer_;  // a wrong answer is being judged (lives, the offer)
};
