#include "race/world/tracks_manager.h"

void TracksManager::ResetTracks() {}
