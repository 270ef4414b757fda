#pragma once
// A small countdown that reports its finish exactly once per duration.

class SplashTimer {
 public:
  float mTimer = 0;
  float mDuration = 0;
  float mOverhead = 0;
  bool mIsDone = true;  // a new timer reports nothing until a duration is set

  void SetDuration(float time) {
    mTimer = mDuration = time;
    mOverhead = 0;
    mIsDone = false;
  }
  void SetTime(float time) { mTimer = time; }
  void SetTimerDone() {
    mTimer = 0;
    mOverhead = -mDuration;
  }
  void Reset() {
    mOverhead = 0;
    mIsDone = false;
    mTimer = mDuration;
  }
  void Update(float deltaTime) {
    if (mTimer != 0) {
      mTimer -= deltaTime;
      if (mTimer < 0) {
        mOverhead = -mTimer;
        mTimer = 0;
      }
    }
  }
  bool IsDone() const { return mTimer == 0; }
  bool JustFinished() {
    if (mTimer > 0 || mIsDone) return false;
    mIsDone = true;
    return true;
  }
  float GetTime() const { return mTimer; }
  float GetDuration() const { return mDuration; }
  float GetOverhead() const { return mOverhead; }
};
