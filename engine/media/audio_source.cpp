/*
 * Derives a clip's position from the unscaled clock instead of counting frames: Play stores the
 * start time, and Elapsed subtracts it from now. Pausing freezes the position and resuming moves
 * the start time, so the position needs no step in Update. A sound that runs out and a disabled
 * source both end in Stop.
 */
#include "engine/media/audio_source.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/world.h"

namespace engine {

AudioClip AudioClips::Get(const std::string& name) const {
  if (const AudioClip* c = Find(name)) return *c;
  Console::Warning("Audio: no clip named '" + name + "'");
  return {};
}

double AudioSource::Elapsed() const {
  if (paused_) return pausedAt_;
  if (!playing_) return 0;
  return world().unscaledTime() - startedAt_;
}

void AudioSource::Play() {
  paused_ = false;
  if (!clip) {
    playing_ = false;
    return;
  }
  playing_ = true;
  startedAt_ = world().unscaledTime();
  ++playCount_;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  // Read before paused_ is set, as Elapsed would then return the old pausedAt_.
  pausedAt_ = Elapsed();
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  // Paused at 3 s and resumed at clock 10, the start becomes 7, so Elapsed goes on from 3.
  startedAt_ = world().unscaledTime() - pausedAt_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_) return false;
  return loop || Elapsed() < clip.length;
}

float AudioSource::time() const {
  double t = Elapsed();
  if (!playing_) return 0;
  if (loop && clip.length > 0) t = std::fmod(t, static_cast<double>(clip.length));
  return static_cast<float>(std::min(t, static_cast<double>(clip.length)));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // A sound that ran out stops for good, so a later UnPause does not bring it back.
  if (playing_ && !paused_ && !loop && Elapsed() >= clip.length) Stop();
}

}  // namespace engine
