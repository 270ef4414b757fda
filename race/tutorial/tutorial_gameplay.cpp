/*
 * Leads the player through a two-word race by raising what may be tapped above the overlay,
 * pointing a hand at it and waiting for the tap. Initialize ties it to the game; OnLoadQuestion,
 * OnCorrectAnswer and OnWrongAnswer then drive it, with the count of right answers choosing the
 * step. The steps are routines that share one waitingForInput flag, so they must not wait side by
 * side. The opponents are moved from here too, and OnLevelComplete lowers again whatever was
 * raised.
 */
#include "race/tutorial/tutorial_gameplay.h"

#include <algorithm>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "race/tutorial/clicking_hand.h"
#include "engine/ui/ui_tweens.h"
#include "engine/services/attribution.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/game_play.h"
#include "race/world/tracks_manager.h"
#include "shell/services/cloud_services_helper.h"

namespace tween = engine::tween;
namespace ui = engine::ui;

namespace {
constexpr int kRaisedOrder = 1;
void Attribution(const std::string& token) { engine::services::Get<engine::services::IAttribution>().TrackEvent(token); }
void SendEvent(const std::string& name, const std::string& key, const std::string& value) {
  CloudServicesHelper::Instance()->SendEvent(name, {{key, value}});
}
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* go = obj.get()) go->SetActive(on);
}
}  // namespace

void TutorialGameplay::OnEnable() {
  Show(tutorialTitle, true);
  Show(tutorialContent, false);
}

void TutorialGameplay::Initialize(GamePlay* _gameplay) {
  gameplay = _gameplay;
  Show(tutorialTitle, false);
  Show(tutorialContent, true);
  ToggleInteractable(gameplayMainContent.get(), true);
  // The game's input blocker must still cover what is raised.
  if (engine::GameObject* blocker = _gameplay ? _gameplay->inputBlocker.get() : nullptr) {
    ToggleInteractable(blocker, true);
    // ToggleInteractable has just given the blocker the common order 1, so its 2 must be set after
    // that call.
    blocker->GetComponent<ui::Canvas>()->sortingOrder = kRaisedOrder + 1;
  }
  if (PowerUpsUI* bar = _gameplay ? _gameplay->powerUps.get() : nullptr) bar->CheckPowerUpForTutorial();
}

void TutorialGameplay::OnLoadQuestion(float optionsComingInDelay) {
  if (isActiveAndEnabled()) StartRoutine(GuidedSteps(optionsComingInDelay));
}

void TutorialGameplay::SetText(const std::string& text) {
  if (ui::Text* label = tutorialText.get()) label->text = text;
}

// Gives an empty string without a game or for an index outside the word list.
std::string TutorialGameplay::WordAt(int index) const {
  const GamePlay* game = gameplay.get();
  if (!game || index < 0 || index >= static_cast<int>(game->levelData.word_list.size())) return "";
  return game->levelData.word_list[static_cast<std::size_t>(index)].correct;
}

template <class T>
engine::Routine TutorialGameplay::WaitForTap(engine::Ref<T> source, engine::Event<> T::*event) {
  T* target = source.get();
  if (!target) co_return;
  waitingForInput = true;
  const engine::EventToken token = (target->*event).Add(this, [this] { OnInputReceived(); });
  auto done = [this, source] { return !waitingForInput || !source; };
  co_await engine::Until{done};
  waitingForInput = false;
  if (T* still = source.get()) (still->*event).Remove(token);
}

// On the first question this just starts the two glows and leaves the player free. On the second
// it walks through the bull's-eye, the hint and the tiles one tap at a time. Later questions get
// no guidance.
engine::Routine TutorialGameplay::GuidedSteps(float optionsComingInDelay) {
  if (answered == 0) {
    if (ui::CanvasGroup* glow = goFastGlow.get()) {
      glow->gameObject()->SetActive(true);
      glow->transform()->SetLocalScale(engine::Vector3::one() * 0.95f);
      // Both pulses loop without end, so their handles are kept for OnCorrectAnswer to kill.
      goFastScaleTween = tween::Scale(glow->transform(), engine::Vector3::one() * 1.05f, 0.5f)
                             .SetLoops(-1, tween::LoopType::Yoyo)
                             .SetEase(tween::Ease::Unset);
    }
    if (ui::CanvasGroup* glow = optionsGlow.get()) {
      glow->gameObject()->SetActive(true);
      glow->SetAlpha(0);
      optionsGlowTween = tween::Fade(glow, 1, 1).SetLoops(-1, tween::LoopType::Yoyo).SetEase(tween::Ease::Unset);
    }
    co_return;
  }
  if (answered != 1) co_return;
  GamePlay* game = gameplay.get();
  if (!game) co_return;
  const engine::Ref<PowerUpsUI> bar = game->powerUps;
  // The opponents now run the word the player has just answered, so they trail behind.
  MakeOpponentRandomMovement(WordAt(0), false);
  co_await engine::Seconds{optionsComingInDelay};

  SetText(kBullsEyeText);
  // Lowering the whole content and raising one button leaves that button as the thing to tap.
  ToggleInteractable(gameplayMainContent.get(), false);
  if (PowerUpsUI* b = bar.get()) {
    engine::GameObject* button = b->bullsEyePower ? b->bullsEyePower->gameObject() : nullptr;
    ToggleInteractable(button, true);
    ShowHand(button, true);
  }
  co_await WaitForTap(bar, &PowerUpsUI::BullsEyePowerClicked);

  // A mistake on the first word has already taught the hint through WrongAnswerRoutine, so that
  // step is replaced by a short pause.
  if (wrongAttempts <= 0) {
    SetText(kHintText);
    ToggleInteractable(gameplayMainContent.get(), false);
    engine::GameObject* button = bar && bar->hintPower ? bar->hintPower->gameObject() : nullptr;
    ToggleInteractable(button, true);
    ShowHand(button, true);
    co_await WaitForTap(bar, &PowerUpsUI::HintPowerClicked);
    ToggleInteractable(bar && bar->hintPower ? bar->hintPower->gameObject() : nullptr, false);
  } else {
    ShowHand(nullptr, false);
    co_await engine::Seconds{0.5f};
  }

  // Runs alongside the loop below: the hand is already on the first tile when the text changes
  // half a second later.
  StartRoutine(ChangeText(0.5f, kFinishText));
  // Tiles are guided in spelling order. One that isn't on the board is passed over, and the game
  // is looked up afresh on each pass because a tap's wait lies between them.
  for (const char* letter : {"l", "a", "c", "e"}) {
    GamePlay* now = gameplay.get();
    Option* tile = now && now->options ? now->options->GetOption(letter) : nullptr;
    if (!tile) continue;
    const engine::Ref<Option> ref = tile;
    ToggleInteractable(tile->gameObject(), true);
    engine::Transform* t = tile->transform();
    // Points at the tile's first child where it has one, otherwise at the tile itself.
    ShowHand(t->childCount() > 0 ? t->GetChild(0)->gameObject() : tile->gameObject(), true);
    co_await WaitForTap(ref, &Option::OnOptionClicked);
    if (Option* still = ref.get()) ToggleInteractable(still->gameObject(), false);
    ShowHand(nullptr, false);
  }
  ToggleInteractable(gameplayMainContent.get(), true);
}

engine::Routine TutorialGameplay::ChangeText(float delay, std::string text) {
  co_await engine::Seconds{delay};
  SetText(text);
}

void TutorialGameplay::OnCorrectAnswer() {
  ++answered;
  if (answered == 1) {
    // The endless loops have to stop before the closing tweens start, or both would drive the same
    // scale and alpha.
    goFastScaleTween.Kill();
    optionsGlowTween.Kill();
    if (ui::CanvasGroup* glow = goFastGlow.get()) {
      engine::Ref<engine::GameObject> obj = glow->gameObject();
      tween::Fade(glow, 0, 0.5f).OnComplete([obj] {
        if (engine::GameObject* go = obj.get()) go->SetActive(false);
      });
      tween::Scale(glow->transform(), engine::Vector3::one() * 0.95f, 0.5f);
    }
    if (ui::CanvasGroup* glow = optionsGlow.get()) {
      engine::Ref<engine::GameObject> obj = glow->gameObject();
      tween::Fade(glow, 0, 0.5f).OnComplete([obj] {
        if (engine::GameObject* go = obj.get()) go->SetActive(false);
      });
    }
    SetText(kNiceText);
    SendEvent("tutorial_1_complete", "tutorial_1", "race");
    Attribution("p5wdnq");
  }
  if (answered == 2) {
    // Ends guidance still waiting for a tap and opponents still due to move. It must come before
    // CompletionRoutine is started, which it would stop as well.
    StopAllRoutines();
    // The stopped routine can no longer reach the line in WaitForTap that clears this.
    waitingForInput = false;
    if (isActiveAndEnabled()) StartRoutine(CompletionRoutine());
    SendEvent("tutorial_2_complete", "tutorial_2", "lace");
    Attribution("j8vbxo");
  }
}

// Sends the opponents on their final word, 4 s after the player's: with
// MakeOpponentRandomMovement's spacing they leave at 4, 5.5 and 7 s.
engine::Routine TutorialGameplay::CompletionRoutine() {
  co_await engine::Seconds{4};
  MakeOpponentRandomMovement(WordAt(1), true);
  SetText(kDoneText);
}

void TutorialGameplay::OnWrongAnswer() {
  ++wrongAttempts;
  if (isActiveAndEnabled()) StartRoutine(WrongAnswerRoutine());
}

engine::Routine TutorialGameplay::WrongAnswerRoutine() {
  // The count already includes this mistake, so 1 is the first. Help is given for that one alone,
  // and only on the first word.
  if (answered != 0 || wrongAttempts > 1) co_return;
  GamePlay* game = gameplay.get();
  if (!game) co_return;
  const engine::Ref<PowerUpsUI> bar = game->powerUps;
  engine::GameObject* button = bar && bar->hintPower ? bar->hintPower->gameObject() : nullptr;
  ToggleInteractable(gameplayMainContent.get(), false);
  ShowHand(button, true);
  SetText(kHintText);
  ToggleInteractable(button, true);
  co_await WaitForTap(bar, &PowerUpsUI::HintPowerClicked);
  ShowHand(nullptr, false);
  ToggleInteractable(gameplayMainContent.get(), true);
}

void TutorialGameplay::OnLevelComplete(bool completed) {
  Show(tutorialContent, false);
  // Nothing of the race stays raised: the screens that follow (the results) must take the taps.
  ToggleInteractable(gameplayMainContent.get(), false);
  if (GamePlay* game = gameplay.get()) {
    ToggleInteractable(game->inputBlocker.get(), false);
    if (PowerUpsUI* bar = game->powerUps.get()) {
      if (bar->bullsEyePower) ToggleInteractable(bar->bullsEyePower->gameObject(), false);
      if (bar->hintPower) ToggleInteractable(bar->hintPower->gameObject(), false);
    }
  }
  if (!completed) {
    Show(tutorialTitle, true);
    if (ui::Text* label = tutorialTitleText.get()) label->text = kTimeUpText;
  }
}

// Raises an object by giving it a canvas with its own sorting order plus a raycaster to take taps,
// and lowers it by destroying both. Raising twice reuses what is there but sets the order back to
// 1. Lowering destroys whichever canvas the object has, so pass none that needs its own.
void TutorialGameplay::ToggleInteractable(engine::GameObject* obj, bool value) {
  if (!obj) return;
  ui::Canvas* layer = obj->GetComponent<ui::Canvas>();
  if (value) {
    if (!layer) layer = obj->AddComponent<ui::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = kRaisedOrder;
    if (!obj->GetComponent<ui::GraphicRaycaster>()) obj->AddComponent<ui::GraphicRaycaster>();
    return;
  }
  if (!layer) return;
  // Removed at once, so a tap in the same frame already finds the object under the overlay.
  if (auto* raycaster = obj->GetComponent<ui::GraphicRaycaster>()) engine::DestroyImmediate(raycaster);
  engine::DestroyImmediate(layer);
}

void TutorialGameplay::ShowHand(engine::GameObject* obj, bool value) {
  engine::GameObject* h = hand.get();
  if (!h) return;
  if (!value || !obj) {
    h->SetActive(false);
    return;
  }
  // The hand is moved before the picture is placed, because PlaceHandPicture measures world
  // corners that depend on it.
  h->transform()->SetPosition(obj->transform()->position());
  PlaceHandPicture();
  h->SetActive(true);
}

void TutorialGameplay::PlaceHandPicture() {
  ClickingHand* clicking = hand ? hand->GetComponent<ClickingHand>() : nullptr;
  engine::ui::RectTransform* picture = clicking ? clicking->handRect.get() : nullptr;
  if (!picture) return;
  // The offset is taken once, before the first placement, since later calls may find the picture
  // in its turned position.
  if (!handOffsetKept_) {
    handOffset_ = picture->anchoredPosition();
    handOffsetKept_ = true;
  }
  // Below its target, pointing up; where that would run past the screen's bottom edge, above it,
  // turned round to point down.
  picture->SetAnchoredPosition(handOffset_);
  picture->SetLocalRotation(engine::Quaternion::identity());
  // Starting from 0, the screen's bottom edge, the minimum changes only for a corner below it. A
  // lowest corner at -30 turns the hand, and an offset of (20, -60) becomes (-20, 60).
  float bottom = 0;
  for (const engine::Vector3& c : picture->GetWorldCorners()) bottom = std::min(bottom, c.y);
  if (bottom < 0) {
    picture->SetAnchoredPosition({-handOffset_.x, -handOffset_.y});
    picture->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
  }
}

// Sends the three opponents off in random order, 0, 1.5 and 3 s from now. Each pick is removed
// from the list, so no track comes twice: index 1 of {1, 2, 3} takes track 2 and leaves {1, 3}.
void TutorialGameplay::MakeOpponentRandomMovement(const std::string& word, bool lastWord) {
  if (!isActiveAndEnabled()) return;
  std::vector<int> left{1, 2, 3};
  for (int k = 0; !left.empty(); ++k) {
    const int pick = engine::RandomOf(world()).Range(0, static_cast<int>(left.size()));
    const int track = left[static_cast<std::size_t>(pick)];
    left.erase(left.begin() + pick);
    StartRoutine(MoveOpponent(static_cast<float>(k) * 1.5f, track, word, lastWord));
  }
}

// Takes the word by value, because the caller's string may be gone before the delay is over. The
// tracks manager is looked up after the wait for the same reason.
engine::Routine TutorialGameplay::MoveOpponent(float delay, int track, std::string word, bool lastWord) {
  if (delay > 0) co_await engine::Seconds{delay};
  if (TracksManager* tracks = TracksManager::Existing()) tracks->MovePlayerInTrack(track, word, lastWord);
}
