#pragma once
// TutorialGameplay: the guided overlay of the tutorial race. Placeholder until the tutorial is
// built: it only keeps the game it guides; its steps do nothing yet.
#include "engine/core/engine.h"

class GamePlay;

class TutorialGameplay : public engine::Component {
 public:
  engine::Ref<GamePlay> gameplay;
  int answered = 0;  // tutorial questions answered

  void Initialize(GamePlay* _gameplay) { gameplay = _gameplay; }
  void OnLoadQuestion(float) {}
  void OnCorrectAnswer() {}
  void OnWrongAnswer() {}
  void OnLevelComplete(bool) {}
};
