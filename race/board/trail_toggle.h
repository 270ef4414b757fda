#pragma once
// The trail behind a flying letter: it comes on at once and goes half a second after it is told
// to, so the letter's last stretch still shows it. "On" cancels a pending "off"; a second "off"
// while one waits changes nothing.
#include "engine/core/engine.h"

void ToggleDelayedTrail(engine::Component& owner, const engine::Ref<engine::GameObject>& trail,
                        engine::RoutineHandle& pending, bool on);
