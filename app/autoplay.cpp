/*
 * Runs a scripted session as a state machine over the live game objects. On each call BeforeFrame
 * counts a frame, checks the stage's deadline and runs that stage's step, which either waits,
 * makes at most one tap, or moves on. Enter starts a stage with a new deadline and a clean tap
 * state; Fail ends the run with a reason. Steps fetch the current game and screens again on each
 * call, because these come and go between frames. Both kinds of game share CountAnswered and
 * PlayBoard, and pointer input goes through TapWhenSteady; only StepLeaveRace can also drive the
 * game manager directly.
 */
#include "app/autoplay.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "menus/home/main_screen.h"
#include "menus/home/single_player_end_screen.h"
#include "menus/profile/player_profile.h"
#include "menus/profile/update_profile.h"
#include "menus/results/player_result_screen.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/data/letters.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/extra_life_offer.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "shell/manager/game_manager.h"

namespace app {

namespace {

constexpr int kSteadyLooks = 3;  // looks a target must stand still before it is tapped
constexpr int kTapGap = 6;       // frames between two taps, about a tenth of a second
constexpr int kHomeButtonWait = 5;  // seconds a result screen's home button may come after its next-race one

// A null root gives null, so a screen that does not exist yet can be passed straight in. The first
// match wins, and it may be hidden: whether it is shown is left to TapWhenSteady or the caller.
engine::ui::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::ui::Button* b : root->GetComponentsInChildren<engine::ui::Button>(true))
    if (b->gameObject()->name() == name) return b;
  return nullptr;
}

// "12.345 s" from milliseconds.
std::string Seconds(std::int64_t ms) {
  char text[48];
  // The remainder of a negative number is negative in C++, so it is negated to keep a second minus
  // sign out of the fraction. 83005 prints as "83.005 s", -1500 as "-1.500 s".
  std::snprintf(text, sizeof text, "%" PRId64 ".%03" PRId64 " s", ms / 1000, (ms < 0 ? -ms : ms) % 1000);
  return text;
}

}  // namespace

// The game manager is not looked up here; BeforeFrame searches until one exists. The boot stage
// has 60 s, which is 3600 frames.
Autoplay::Autoplay(engine::World& world, std::ostream& out) : world_(world), out_(out) {
  Enter(Stage::Boot, 60, "the first screen after the start-up");
}

std::string Autoplay::failure() const {
  if (stage_ == Stage::Failed) return failure_;
  if (stage_ == Stage::Done) return "";
  return "stopped after " + std::to_string(frame_) + " frames while waiting for " + waitingFor_;
}

// Time is counted in frames, not by the wall clock: a 30 s limit entered at frame 1000 gives
// deadline 2800. lastTap_ is deliberately left out of the reset, so the gap between taps also
// holds across a change of stage.
void Autoplay::Enter(Stage stage, float limitSeconds, const std::string& waitingFor) {
  stage_ = stage;
  waitingFor_ = waitingFor;
  stageStart_ = frame_;
  deadline_ = frame_ + static_cast<std::int64_t>(limitSeconds * kFps);
  steadyTarget_ = nullptr;
  steadyLooks_ = 0;
  tapped_ = false;
}

void Autoplay::Fail(const std::string& why) {
  failure_ = why;
  stage_ = Stage::Failed;
}

bool Autoplay::BeforeFrame() {
  ++frame_;
  if (stage_ == Stage::Done || stage_ == Stage::Failed) return false;
  // The frame equal to the deadline still gets its step; only the one after it fails. The message
  // turns the frame span back into the limit's seconds.
  if (frame_ > deadline_) {
    Fail("gave up after " + std::to_string((deadline_ - stageStart_) / kFps) + " s of game time waiting for " +
         waitingFor_);
    return false;
  }
  // Kept once found. StepBoot is the only step that must cope with null here, since the run cannot
  // leave Boot without a manager; the later steps use gm_ unchecked.
  if (!gm_) gm_ = world_.FindObjectOfType<GameManager>(true);
  switch (stage_) {
    case Stage::Boot: StepBoot(); break;
    case Stage::Profile: StepProfile(); break;
    case Stage::HomeForRace: StepHomeForRace(); break;
    case Stage::Tutorial: StepTutorial(); break;
    case Stage::TutorialResult: StepTutorialResult(); break;
    case Stage::LeaveRace: StepLeaveRace(); break;
    case Stage::HomeForEndless: StepHomeForEndless(); break;
    case Stage::Endless: StepEndless(); break;
    case Stage::EndlessEnd: StepEndlessEnd(); break;
    case Stage::Done:
    case Stage::Failed: break;
  }
  // Flushed after each step, so the lines printed so far are out even if the process is stopped
  // from outside.
  out_.flush();
  return stage_ != Stage::Done && stage_ != Stage::Failed;
}

// ---------------------------------------------------------------- looking and tapping

engine::Vector2 Autoplay::Centre(engine::GameObject* go) {
  // The middle comes from two opposite corners because the position of a UI object is its pivot. A
  // letter tile has its pivot at the lower left, so its position would be a point on its very
  // edge.
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform());
  if (!rt) return {go->transform()->position().x, go->transform()->position().y};
  const auto corners = rt->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool Autoplay::Reaches(engine::GameObject* go, engine::Vector2 at) {
  // The hit object may be a child of the target, such as a label on a button, so the walk goes up
  // the parents. A hit on something outside the target's subtree means the target is covered.
  for (engine::GameObject* g = engine::ui::Pointer::Raycast(at); g; g = g->parentObject())
    if (g == go) return true;
  return false;
}

// Must be called on successive frames with the same target to build up its count; another target
// or a moved middle starts again at 0. True means a tap was sent, not that the game has acted on
// it.
bool Autoplay::TapWhenSteady(engine::GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  const engine::Vector2 at = Centre(go);
  // Standing still is enough: a blinking or scaling button keeps its middle.
  const bool same = steadyTarget_.get() == go && steadyAt_ == at;
  // The first look counts 0, so with three looks required a target first seen at frame 100 and
  // unmoved is tapped at frame 103 at the earliest.
  steadyLooks_ = same ? steadyLooks_ + 1 : 0;
  steadyTarget_ = go;
  steadyAt_ = at;
  const float w = static_cast<float>(engine::ui::Screen::width());
  const float h = static_cast<float>(engine::ui::Screen::height());
  const bool onScreen = at.x >= 0 && at.x <= w && at.y >= 0 && at.y <= h;
  // A target that is covered or too soon after the last tap keeps its count, so it is tapped as
  // soon as the obstacle is gone.
  if (steadyLooks_ < kSteadyLooks || !onScreen || frame_ - lastTap_ < kTapGap || !Reaches(go, at)) return false;
  // A disabled button reports no tap, so callers that set tapped_ from the result do not wait for
  // an effect that never comes.
  if (auto* button = go->GetComponent<engine::ui::Button>(); button && !button->IsInteractable()) return false;
  engine::ui::Pointer::Tap(at);
  lastTap_ = frame_;
  steadyTarget_ = nullptr;
  steadyLooks_ = 0;
  return true;
}

engine::GameObject* Autoplay::HomeScreen() const {
  MainScreen* home = gm_ ? gm_->mainMenu.get() : nullptr;
  return home ? home->gameObject() : nullptr;
}

bool Autoplay::HomeShown() const {
  engine::GameObject* home = HomeScreen();
  return home && home->activeInHierarchy();
}

// ---------------------------------------------------------------- the stages

void Autoplay::StepBoot() {
  if (!gm_) return;
  // Home without an editor means there is nothing to fill in, so the profile stage is skipped.
  // Until one of the two shows, the stage just waits.
  if (HomeShown()) {
    Enter(Stage::HomeForRace, 30, "the home screen's race button");
  } else if (UpdateProfile* editor = gm_->currentProfileEditor(); editor && editor->gameObject()->activeInHierarchy()) {
    Enter(Stage::Profile, 30, "the first-run profile editor's save button");
  }
}

void Autoplay::StepProfile() {
  // Home may already be active while the editor is still there, so both conditions are needed
  // before going on.
  if (HomeShown() && !gm_->currentProfileEditor()) {
    Enter(Stage::HomeForRace, 30, "the home screen's race button");
    return;
  }
  UpdateProfile* editor = gm_->currentProfileEditor();
  if (!editor || tapped_) return;
  engine::ui::Button* save = editor->updateButton.get();
  if (save && TapWhenSteady(save->gameObject())) tapped_ = true;
}

void Autoplay::StepHomeForRace() {
  // Two phases share this stage: before the tap it looks for the button, after it waits for the
  // game that the tap should start. Enter clears tapped_, so the next stage begins in its first
  // phase.
  if (!tapped_) {
    if (!HomeShown()) return;
    if (PlayerProfile::Instance()->IsTutorialDone) {
      out_ << "Player: " << PlayerProfile::Instance()->username << "\n";
      out_ << "Tutorial race: played before in this data folder; skipped\n";
      Enter(Stage::HomeForEndless, 30, "the home screen's endless button");
      return;
    }
    engine::ui::Button* race = ButtonNamed(HomeScreen(), "Race");
    if (!race) return Fail("the home screen has no race button");
    if (!TapWhenSteady(race->gameObject())) return;
    out_ << "Player: " << PlayerProfile::Instance()->username << "\n";
    tapped_ = true;
    return;
  }
  GamePlayController* controller = gm_->currentGameplay();
  if (controller && controller->IsTutorial && controller->gameplay) {
    out_ << "Tutorial race started\n";
    // Forgetting the old game makes the first CountAnswered start from zero and keeps StepTutorial
    // from reporting a lost race on its first look.
    watched_ = nullptr;
    Enter(Stage::Tutorial, 240, "the end of the tutorial race");
  }
}

// judged_ belongs to one controller, while the counter runs on across restarts: if a race is lost
// after three words, the first word of the next one prints as word 4. Needs calling every frame,
// because the word's text is read from the question still on the board.
void Autoplay::CountAnswered(GamePlayController* controller, const char* label, int& counter) {
  if (watched_.get() != controller) {
    watched_ = controller;
    judged_ = 0;
  }
  GamePlay* game = controller ? controller->gameplay.get() : nullptr;
  if (!game) return;
  // The question stays on the board until the next one loads, well after the word is judged.
  for (; judged_ < game->correctAnswers; ++judged_)
    out_ << label << " word " << ++counter << ": " << letters::ToUpper(game->wordData.correct) << "\n";
}

void Autoplay::PlayBoard(GamePlay* game, bool wrong) {
  OptionsContainer* board = game->options.get();
  if (!board) return;
  // While the tutorial waits for a tap, its hand points at the one control raised above its
  // overlay: a power-up or a tile. The hand stays where it was put while the tiles settle, so
  // the player taps the raised control itself.
  if (TutorialGameplay* overlay = game->tutorial.get(); overlay && overlay->waitingForInput) {
    engine::GameObject* hand = overlay->hand.get();
    // No hand means the overlay is not ready to point at anything yet, so nothing is tapped.
    if (!hand || !hand->activeInHierarchy()) return;
    std::vector<engine::GameObject*> raised;
    if (PowerUpsUI* bar = game->powerUps.get()) {
      if (bar->bullsEyePower) raised.push_back(bar->bullsEyePower->gameObject());
      if (bar->hintPower) raised.push_back(bar->hintPower->gameObject());
    }
    for (const auto& tile : board->options)
      if (tile) raised.push_back(tile->gameObject());
    const engine::Vector3 p = hand->transform()->position();
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (engine::GameObject* go : raised) {
      const auto* button = go->GetComponent<engine::ui::Button>();
      // The raycast test is what tells the raised control from the others: those beneath the
      // overlay are not reached and drop out.
      if (!go->activeInHierarchy() || (button && !button->IsInteractable()) || !Reaches(go, Centre(go))) continue;
      const engine::Vector2 c = Centre(go);
      // Squared distance is enough to compare, so no root is taken.
      const float d = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
      if (!best || d < bestDistance) {
        best = go;
        bestDistance = d;
      }
    }
    if (best) TapWhenSteady(best);
    return;
  }
  engine::GameObject* blocker = game->inputBlocker.get();
  // Checked only after the tutorial branch, which has returned by now if the overlay is waiting
  // for a tap.
  if ((blocker && blocker->activeInHierarchy()) || game->gameEnded() || game->extraLifeOfferOpen()) return;

  const std::string& correct = game->wordData.correct;
  // The mark makes a right and a wrong try at one word differ: "4=CAT" and "4!CAT" are separate
  // keys, so switching to wrong answers forces a new plan.
  const std::string question = std::to_string(game->wordIndex) + (wrong ? "!" : "=") + correct;
  const std::vector<std::string> placed = letters::Split(game->answer);
  const std::size_t length = letters::Count(correct);
  // A full row is left to be judged; placing more would only disturb it.
  if (placed.size() >= length) {
    // With the go button the player confirms the word.
    if (engine::ui::Button* submit = game->submitButton.get(); submit && submit->interactable)
      TapWhenSteady(submit->gameObject());
    return;
  }
  // An empty row also renews the plan, so each new try is made from the tiles the board has at
  // that moment.
  if (placed.empty() || planFor_ != question) {
    planFor_ = question;
    plan_ = correct;
    if (wrong) {
      // A word of the right length from the board's tiles that is not the answer: its first tile
      // bears another letter than the word's first.
      const std::vector<std::string> want = letters::Split(correct);
      std::string first;
      std::vector<std::string> rest;
      // For CAT with tiles C, T, A, R: C equals the first letter and goes to the rest, T becomes
      // the first, A and R join the rest, and the plan is T, C, A. A different first letter is
      // enough to make the word wrong, whatever follows.
      for (const auto& tile : board->options) {
        const Option* o = tile.get();
        if (!o) continue;
        if (first.empty() && !want.empty() && !letters::EqualsIgnoreCase(o->letter, want[0]))
          first = o->letter;
        else
          rest.push_back(o->letter);
      }
      if (first.empty() || rest.size() + 1 < length) return Fail("no wrong word can be made from the board");
      plan_ = first;
      for (std::size_t i = 0; i + 1 < length; ++i) plan_ += rest[i];
    }
  }
  const std::vector<std::string> want = letters::Split(plan_);
  // Nothing is placed unless the row so far is a prefix of the plan. The return for a full row
  // above keeps the next index inside the word.
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (!letters::EqualsIgnoreCase(placed[i], want[i])) return;  // being judged or taken back
  Option* tile = board->GetOption(want[placed.size()]);
  if (tile) TapWhenSteady(tile->gameObject());
}

void Autoplay::StepTutorial() {
  GamePlayController* controller = gm_->currentGameplay();
  if (!controller || !controller->IsTutorial) return;
  GamePlay* game = controller->gameplay.get();
  if (!game) return;
  // Has to come before CountAnswered, which makes the new controller the watched one and so would
  // hide the change.
  if (watched_ && watched_.get() != controller) out_ << "Tutorial race lost by time; it starts again\n";
  CountAnswered(controller, "Tutorial", tutorialWords_);
  // A tutorial race lost by time starts again by itself; only a won one has results.
  if (controller->levelEnded() && game->correctAnswers >= static_cast<int>(game->levelData.word_list.size())) {
    Enter(Stage::TutorialResult, 20, "the tutorial race's result rows on the result screen");
    return;
  }
  PlayBoard(game, false);
}

void Autoplay::StepTutorialResult() {
  PlayerResultScreen* screen = gm_->_resultScreen.get();
  // The rows may arrive after the screen does, so an empty list means wait. They print once, as
  // this step leaves the stage in the same call.
  if (!screen || screen->tempResultData.empty()) return;
  const std::string& me = PlayerProfile::Instance()->username;
  std::int64_t raceMs = -1;
  for (const LeaderResult& row : screen->tempResultData) {
    out_ << "Result: rank " << row._rank << ", " << row._name << ", " << Seconds(row._score) << ", reward "
         << row._reward << "\n";
    // -1 stands for not found; the first row with the player's name is taken if the name occurs
    // twice.
    if (raceMs < 0 && row._name == me) raceMs = row._score;
  }
  if (raceMs < 0) return Fail("the result rows have no row of the player " + me);
  out_ << "Race time: " << Seconds(raceMs) << "\n";
  Enter(Stage::LeaveRace, 30, "the home screen after the tutorial race");
}

void Autoplay::StepLeaveRace() {
  // Requiring the game to be gone as well keeps the endless stage from starting while the old race
  // still exists.
  if (HomeShown() && !gm_->currentGameplay()) {
    Enter(Stage::HomeForEndless, 30, "the home screen's endless button");
    return;
  }
  if (tapped_) return;
  PlayerResultScreen* screen = gm_->_resultScreen.get();
  engine::GameObject* root = screen ? screen->gameObject() : nullptr;
  engine::ui::Button* home = ButtonNamed(root, "Back");
  engine::ui::Button* next = ButtonNamed(root, "NextRace");
  const auto shown = [](engine::ui::Button* b) {
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
  };
  if (home) {
    // The reward first while the screen offers it, then home, each once it has come in. The
    // tutorial's screen offers only the next race, which asks the tournament service for a duel:
    // what follows would depend on the network, so the run goes home as the home button does.
    if (engine::ui::Button* claim = ButtonNamed(root, "Close"); shown(claim)) {
      TapWhenSteady(claim->gameObject());
      return;
    }
    if (shown(home)) {
      if (TapWhenSteady(home->gameObject())) tapped_ = true;
      return;
    }
    if (!shown(next)) return;
    // Set once, when the button is first seen: from frame 1000 the home button has until frame
    // 1300 to appear. A screen with no home button at all skips this wait.
    if (nextShownAt_ < 0) nextShownAt_ = frame_;
    if (frame_ - nextShownAt_ < kHomeButtonWait * kFps) return;
  }
  // No way home on the screen: leave as its home button does.
  if (GamePlayController* controller = gm_->currentGameplay()) controller->StopGameplay();
  // The controller has been stopped before its game is deactivated, and home comes up last.
  // tapped_ then keeps this sequence from running twice while the check at the top waits for its
  // effect.
  gm_->EnableResultScreen(false);
  gm_->DeactivateGameplay();
  gm_->UpdateHomeScreen(true);
  tapped_ = true;
}

void Autoplay::StepHomeForEndless() {
  if (!tapped_) {
    if (!HomeShown()) return;
    engine::ui::Button* endless = ButtonNamed(HomeScreen(), "Torvelin");
    if (!endless) return Fail("the home screen has no endless button");
    if (TapWhenSteady(endless->gameObject())) tapped_ = true;
    return;
  }
  GamePlayController* controller = gm_->currentGameplay();
  // The mode is checked so that only an endless game ends the wait, not some other game that is
  // still current.
  if (controller && controller->gameMode == GameMode::singleplayer && controller->gameplay) {
    out_ << "Endless game started\n";
    watched_ = nullptr;
    Enter(Stage::Endless, 300, "the end screen of the endless game");
  }
}

void Autoplay::StepEndless() {
  GamePlayController* controller = gm_->currentGameplay();
  // Unlike the tutorial, where a missing controller is waited out, this counts as a failure: the
  // score can only be read from this controller's end screen.
  if (!controller) return Fail("the endless game went away before its end screen");
  GamePlay* game = controller->gameplay.get();
  if (!game) return;
  // Counted before the end screen is looked at, so a word judged in the last frame is still
  // printed.
  CountAnswered(controller, "Endless", endlessWords_);
  if (SinglePlayerEndScreen* end = controller->singlePlayerEndScreen.get(); end && end->gameObject()->activeInHierarchy()) {
    out_ << "Endless score: " << std::string(end->scoreText->text) << "\n";
    Enter(Stage::EndlessEnd, 60, "the reward claim and the home button of the endless end screen");
    return;
  }
  // Its how-to pop-up covers the board until its pages are read.
  if (auto* popup = controller->GetComponentInChildren<CommonTutorialPopUp>(); popup && !popup->closed()) {
    // A missing button is passed on as null, which TapWhenSteady takes as nothing to tap.
    TapWhenSteady(ButtonNamed(popup->gameObject(), "Next") ? ButtonNamed(popup->gameObject(), "Next")->gameObject()
                                                           : nullptr);
    return;
  }
  if (game->extraLifeOfferOpen()) {
    if (engine::ui::Button* no = ButtonNamed(game->extraLife->extraLivesPopup.get(), "Close")) TapWhenSteady(no->gameObject());
    return;
  }
  // Once the tenth word is counted this turns true in the same frame, and from then on each try is
  // planned wrong until the lives run out.
  PlayBoard(game, endlessWords_ >= kEndlessWords);
}

void Autoplay::StepEndlessEnd() {
  if (HomeShown() && !gm_->currentGameplay()) {
    out_ << "Home screen shown again\n";
    // Done is final: BeforeFrame returns before it looks at the deadline, so the limit and the
    // text given here have no effect.
    Enter(Stage::Done, 1, "nothing");
    return;
  }
  GamePlayController* controller = gm_->currentGameplay();
  SinglePlayerEndScreen* end = controller ? controller->singlePlayerEndScreen.get() : nullptr;
  if (!end) return;
  // Progress is read from the end screen itself instead of tapped_, so the claim is tapped again
  // until the screen reports it claimed. The home button below is retried in the same way until
  // home shows.
  if (!end->claimed()) {
    if (engine::ui::Button* claim = end->claimButton.get(); claim && claim->gameObject()->activeInHierarchy())
      TapWhenSteady(claim->gameObject());
    return;
  }
  if (engine::ui::Button* home = end->homeButton.get(); home && home->gameObject()->activeInHierarchy())
    TapWhenSteady(home->gameObject());
}

}  // namespace app
