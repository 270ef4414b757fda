#pragma once
// Video player stand-in: behaves in time, shows nothing. A clip is a name with a length
// (registered by the template that uses it); it prepares in one frame, plays on the unscaled
// clock and reaches its loop point after its length.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world_extension.h"
#include "engine/media/clip_registry.h"

namespace engine {

struct VideoClip {
  std::string name;
  float length = 0;
  bool playable = true;  // false: the player reports an error instead of playing
};

using VideoClips = ClipRegistry<VideoClip>;

class VideoPlayer : public Component {
 public:
  std::string clip;
  bool playOnAwake = true;
  bool isLooping = false;

  Event<VideoPlayer&> prepareCompleted;
  Event<VideoPlayer&> started;
  Event<VideoPlayer&> loopPointReached;
  Event<VideoPlayer&, const std::string&> errorReceived;

  void Prepare();
  void Play();
  void Pause();
  void Stop();
  bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused; }
  bool isPlaying() const { return state_ == State::Playing; }
  double time() const { return time_; }
  // The clip's length, 0 when the clip is unknown.
  double length() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Idle, Preparing, Prepared, Playing, Paused, Failed };
  State state_ = State::Idle;
  bool playRequested_ = false;
  double time_ = 0;
};

}  // namespace engine
