#pragma once
// The rules in which a race and an endless (Torvelin) game differ, one policy each. GamePlay keeps
// the game's state and asks its mode's policy at each step where the two differ; a policy keeps
// nothing of its own, so one of each serves every game.
#include <string>

#include "engine/core/routine.h"
#include "race/data/game_mode.h"

class GamePlay;

class SessionRules {
 public:
  virtual ~SessionRules() = default;

  // A race keeps its words in order and refuses a word without letters; an endless list is sorted
  // by level and drops such words.
  virtual bool IsRace() const = 0;
  // Before the lives are laid out: an endless run goes on where it was left or starts over.
  virtual void Prepare(GamePlay& game) const = 0;
  // Once the board is laid out: a race waits out of view for its start, an endless game starts.
  virtual void Begin(GamePlay& game) const = 0;
  // After GameStarted shows the first question: a race starts its clock.
  virtual void Started(GamePlay& game) const = 0;
  // A question's tiles are in and input is open again.
  virtual void QuestionReady(GamePlay& game) const = 0;
  virtual void Pause(GamePlay& game) const = 0;
  // The answer on the board was judged right (before the board clears) or wrong.
  virtual void JudgedRight(GamePlay& game) const = 0;
  virtual void JudgedWrong(GamePlay& game) const = 0;
  // What a right answer does, from the moment it was judged.
  virtual engine::Routine RightAnswer(GamePlay& game, std::string answer) const = 0;
  // The extra-life offer gave the lost life back.
  virtual void LifeBack(GamePlay& game) const = 0;
  // The game failed: how it ends.
  virtual engine::Routine Failed(GamePlay& game, GameFailedReason reason) const = 0;
  // The bull's-eye greys out on a board that offers no wrong letter.
  virtual bool GreysOutBullsEye() const = 0;
};

// A race against three opponents (the tutorial race too).
class RaceRules final : public SessionRules {
 public:
  bool IsRace() const override { return true; }
  void Prepare(GamePlay& game) const override;
  void Begin(GamePlay& game) const override;
  void Started(GamePlay& game) const override;
  void QuestionReady(GamePlay& game) const override;
  void Pause(GamePlay& game) const override;
  void JudgedRight(GamePlay& game) const override;
  void JudgedWrong(GamePlay& game) const override;
  engine::Routine RightAnswer(GamePlay& game, std::string answer) const override;
  void LifeBack(GamePlay& game) const override;
  engine::Routine Failed(GamePlay& game, GameFailedReason reason) const override;
  bool GreysOutBullsEye() const override { return false; }
};

// The endless run: words by level, its score and extra-life price kept until the run ends.
class EndlessRules final : public SessionRules {
 public:
  bool IsRace() const override { return false; }
  void Prepare(GamePlay& game) const override;
  void Begin(GamePlay& game) const override;
  void Started(GamePlay& game) const override;
  void QuestionReady(GamePlay& game) const override;
  void Pause(GamePlay& game) const override;
  void JudgedRight(GamePlay& game) const override;
  void JudgedWrong(GamePlay& game) const override;
  engine::Routine RightAnswer(GamePlay& game, std::string answer) const override;
  void LifeBack(GamePlay& game) const override;
  engine::Routine Failed(GamePlay& game, GameFailedReason reason) const override;
  bool GreysOutBullsEye() const override { return true; }
};

// The race's rules for `multiplayer`, the endless rules for any other mode.
const SessionRules& RulesFor(GameMode mode);
