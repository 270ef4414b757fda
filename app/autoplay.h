#pragma once
// Autoplay (--autoplay): plays the game from its start-up as a player would. Between frames it
// looks at the screens and taps them through the UI pointer, at the middle of what it means to
// hit, once that is standing still and nothing covers it. It saves the first-run profile with
// the name proposed, races the tutorial race (following the tutorial's hand), reads the race's
// result rows, goes home, starts an endless game from its home button, answers ten words, then
// gives wrong answers until the lives are gone, declines the extra life, claims the reward and
// goes home again. It prints each word answered, the result rows, the race time and the endless
// score.
//
// Every stage has a limit on the game clock; a stage that runs out ends the run as failed with
// the reason. A data folder whose tutorial race was played already skips that race (said so).
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class GamePlay;
class GamePlayController;
class GameManager;

namespace app {

class Autoplay {
 public:
  static constexpr int kEndlessWords = 10;
  // The whole run at 60 frames a second stays well inside this.
  static constexpr std::int64_t kFrameCap = 60 * 60 * 10;
  static constexpr int kFps = 60;

  Autoplay(engine::World& world, std::ostream& out);

  // Before each frame: taps what the screen asks for. False once the run has ended.
  bool BeforeFrame();
  bool done() const { return stage_ == Stage::Done; }
  bool failed() const { return stage_ == Stage::Failed; }
  // Why the run failed, or what it was waiting for when it was stopped.
  std::string failure() const;

 private:
  enum class Stage {
    Boot,            // the splash, the main scene and its user check
    Profile,         // the first-run profile editor
    HomeForRace,     // the home screen, to its race button
    Tutorial,        // the tutorial race, to its level end
    TutorialResult,  // its result rows
    LeaveRace,       // back to the home screen
    HomeForEndless,  // the home screen, to its endless button
    Endless,         // the endless game, to its end screen
    EndlessEnd,      // the reward, then home
    Done,
    Failed,
  };

  void Enter(Stage stage, float limitSeconds, const std::string& waitingFor);
  void Fail(const std::string& why);

  void StepBoot();
  void StepProfile();
  void StepHomeForRace();
  void StepTutorial();
  void StepTutorialResult();
  void StepLeaveRace();
  void StepHomeForEndless();
  void StepEndless();
  void StepEndlessEnd();

  // Answers the question on the board: the tutorial's hand first, then the planned letters.
  // `wrong`: a wrong word of the right length.
  void PlayBoard(GamePlay* game, bool wrong);
  // Prints the words the game judged correct since the last look.
  void CountAnswered(GamePlayController* controller, const char* label, int& counter);
  // Taps the middle of `go` once it has stood still for a few looks and a tap there reaches it.
  bool TapWhenSteady(engine::GameObject* go);
  static bool Reaches(engine::GameObject* go, engine::Vector2 at);
  static engine::Vector2 Centre(engine::GameObject* go);
  engine::GameObject* HomeScreen() const;
  bool HomeShown() const;

  engine::World& world_;
  std::ostream& out_;
  GameManager* gm_ = nullptr;
  Stage stage_ = Stage::Boot;
  std::string waitingFor_;
  std::string failure_;
  std::int64_t frame_ = 0;
  std::int64_t stageStart_ = 0;
  std::int64_t deadline_ = 0;

  // What a steady tap watches: the same target at the same point for a few looks.
  engine::Ref<engine::GameObject> steadyTarget_;
  engine::Vector2 steadyAt_;
  int steadyLooks_ = 0;
  std::int64_t lastTap_ = -1000;

  // The game being played and the words it has judged correct so far.
  engine::Ref<GamePlayController> watched_;
  int judged_ = 0;
  int tutorialWords_ = 0;
  int endlessWords_ = 0;
  std::string planFor_;  // the question the plan answers, with the wrong/right choice
  std::string plan_;     // the letters to place, in order
  bool tapped_ = false;  // a stage's one tap has been made
  std::int64_t nextShownAt_ = -1;  // the frame the result screen's next-race button came in
};

}  // namespace app
