#pragma once
// The game's side of the tournament SDK's events: what the SDK asks of the game (a new duel list,
// the analytics of its duel progression, hiding the loading overlay on a server error, the way
// home from its dialogue, the opponents' playback) is done here, for handlers tied to `owner`.
// The game manager connects them while it is enabled; a test without the main scene connects them
// itself.
namespace engine {
class Object;
}

void ConnectTourneyEvents(const engine::Object* owner);
void DisconnectTourneyEvents(const engine::Object* owner);
