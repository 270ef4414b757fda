/*
 * Runs a clip through a small state machine: Play only records the request while the clip is not
 * ready, and Update prepares the clip and then starts it. Update also adds up the unscaled time
 * and handles the clip's end, while Stop returns to Idle from any state.
 */
#include "engine/media/video_player.h"

#include "engine/core/world.h"

namespace engine {

double VideoPlayer::length() const {
  const VideoClip* c = ExtensionOf<VideoClips>(world()).Find(clip);
  return c ? c->length : 0.0;
}

void VideoPlayer::Prepare() {
  if (state_ == State::Idle || state_ == State::Failed) state_ = State::Preparing;
}

void VideoPlayer::Play() {
  playRequested_ = true;
  if (state_ == State::Prepared || state_ == State::Paused) {
    state_ = State::Playing;
    started.Invoke(*this);
  } else {
    Prepare();
  }
}

void VideoPlayer::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Stop() {
  state_ = State::Idle;
  playRequested_ = false;
  time_ = 0;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
  switch (state_) {
    case State::Preparing: {
      const VideoClip* c = ExtensionOf<VideoClips>(world()).Find(clip);
      if (!c || !c->playable) {
        state_ = State::Failed;
        errorReceived.Invoke(*this, c ? "the clip '" + clip + "' cannot be decoded" : "no clip named '" + clip + "'");
        return;
      }
      state_ = State::Prepared;
      prepareCompleted.Invoke(*this);
      // Checked again because a prepareCompleted handler may have called Stop, or Play, which has
      // already raised started.
      if (playRequested_ && state_ == State::Prepared) {
        state_ = State::Playing;
        started.Invoke(*this);
      }
      return;
    }
    case State::Playing: {
      time_ += world().unscaledDeltaTime();
      double len = length();
      if (time_ + 1e-6 >= len) {
        if (isLooping && len > 0) {
          // Keeps the overshoot: at length 2, a time of 2.01 goes on from 0.01.
          time_ -= len;
        } else {
          time_ = len;
          state_ = State::Prepared;
          playRequested_ = false;
        }
        // Raised last, so a handler's Stop or Play is not overwritten.
        loopPointReached.Invoke(*this);
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
