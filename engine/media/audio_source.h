#pragma once
// Audio stand-in: behaves in time, makes no sound. A clip is a name with a length, registered by
// the template that uses it; a source plays it on the unscaled clock and, unless it loops, stops
// after the clip's length.
#include <string>

#include "engine/core/component.h"
#include "engine/core/world_extension.h"
#include "engine/media/clip_registry.h"

namespace engine {

struct AudioClip {
  std::string name;  // empty: no clip
  float length = 0;  // seconds
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

class AudioClips : public ClipRegistry<AudioClip> {
 public:
  using ClipRegistry::ClipRegistry;
  // The clip of that name; an empty clip (logged) when none is registered.
  AudioClip Get(const std::string& name) const;
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;  // 0 to 1
  bool playOnAwake = false;

  // Plays the clip from its start (cutting off what was playing).
  void Play();
  // Keeps the position; UnPause goes on from it.
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  // Plays since the source was made (tests tell a restart from a sound that went on).
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  double Elapsed() const;
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;  // unscaled time at which position 0 would have played
  double pausedAt_ = 0;   // position when paused
  int playCount_ = 0;
};

}  // namespace engine
