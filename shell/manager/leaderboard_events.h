#pragma once
// The game's side of the leaderboard screen's events: the loading overlay it asks for, and the
// board reward it claimed, which is credited here once (the coins the claim reply lists, counted
// as the pending-reward summary counts them) with the coin-fly effect, and forgotten by the
// bridge so nothing offers it again. The game manager connects them while it is enabled.
namespace engine {
class Object;
}

void ConnectLeaderboardEvents(const engine::Object* owner);
void DisconnectLeaderboardEvents(const engine::Object* owner);
