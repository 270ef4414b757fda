/*
 * Plays a bot's race as a chain of routines, one per word. SetTrack stores the description and
 * starts the clock and the first routine; each routine draws a behaviour, waits, moves the runner
 * and starts the next until the level's words are done. The manager supplies the player's times
 * and is looked up again after each wait, since it may be gone by then.
 */
#include "race/bots/bot.h"

#include <algorithm>
#include <cmath>

#include "race/bots/bot_manager.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"

void Bot::Update() {
  if (runTimer) totalTimeTaken += engine::Time::deltaTime();
}

void Bot::SetTrack(const BotInfo& info, int track, BotManager* manager) {
  botInfo = info;
  trackIndex = track;
  botManager = manager;
  // Comes after the fields above, because the routine it starts reads them.
  GameStarted();
  if (TracksManager* tracks = TracksManager::Existing())
    if (track >= 0 && static_cast<std::size_t>(track) < tracks->tracks.size())
      if (Track* t = tracks->tracks[static_cast<std::size_t>(track)].get()) t->bot = this;
}

void Bot::GameStarted() {
  runTimer = true;
  StartRoutine(BotBehaviourRoutine());
}

float Bot::PlayerCompleted() {
  runTimer = false;
  return totalTimeTaken;
}

float Bot::GetValue(const std::vector<float>& values) {
  if (values.empty()) return 0;
  if (values.size() == 1) return values.front();
  return engine::RandomOf(world()).Range(values[0], values[1]);
}

const BotProbabilityInfo& Bot::ChooseBehaviour(const std::vector<BotProbabilityInfo>& choices, engine::Random& random) {
  static const BotProbabilityInfo none;
  if (choices.empty()) return none;
  if (choices.size() == 1 || choices.front().probability.size() < 2) return choices.front();
  // With [30, 100] the draw is 1 to 100, and the 30 draws up to 30 take the first entry.
  const float chance = choices.front().probability[0];
  // Held within a whole number's range; the data's check refuses a total below 1.
  const float total = std::clamp(std::trunc(choices.front().probability[1]), 1.f, 1e9f);
  const int a = random.Range(1, static_cast<int>(total) + 1);
  return chance >= static_cast<float>(a) ? choices[0] : choices[1];
}

float Bot::PlayerTime(int word) const {
  const BotManager* manager = botManager.get();
  return manager ? manager->GetAverage(word, botInfo.maxWaitTime) : botInfo.maxWaitTime;
}

engine::Routine Bot::BotBehaviourRoutine() {
  const int w = wordsCompleted;
  if (w >= 1) co_await engine::Seconds{2.5f};
  // Kept as a copy, so the choice doesn't depend on botInfo staying unchanged during the waits.
  const BotProbabilityInfo chosen =
      ChooseBehaviour(w >= 1 ? botInfo.normalBehaviour : botInfo.firstLetterBehaviour, engine::RandomOf(world()));
  const float v = GetValue(chosen.value);
  if (chosen.Kind() == BotProbabilityValueType::seconds) {
    co_await engine::Seconds{v};
  } else if (v <= 100) {
    // At 80 percent, a word the player solved in 10 seconds takes 8.
    co_await engine::Seconds{PlayerTime(w) * v / 100};
  } else {
    // Slower than the player: wait for the player's word (at most maxWaitTime), then the extra share.
    float waited = 0;
    for (;;) {
      const BotManager* manager = botManager.get();
      if (!manager || manager->playerCompletedWords > w) break;
      waited += engine::Time::deltaTime();
      if (waited >= botInfo.maxWaitTime) break;
      co_await engine::NextFrame{};
    }
    // At 150 percent and a player's time of 10 seconds, this adds 5 after the wait above.
    co_await engine::Seconds{(v - 100) / 100 * PlayerTime(w)};
  }
  if (GamePlayController* race = GamePlayController::Existing())
    if (GamePlay* play = race->gameplay.get()) play->MoveBot(trackIndex, w);
  // Raised only after the move, so the next routine starts on the following word.
  ++wordsCompleted;
  const BotManager* manager = botManager.get();
  if (manager && wordsCompleted < manager->totalLevelWords) StartRoutine(BotBehaviourRoutine());
}
