/*
 * Derives game and real time from one frame duration: at scale 0.5, 0.02 real seconds add 0.01
 * game seconds.
 */
#include "platform/Time.h"

namespace platform {

void Time::Reset() {
  sTimeScale = 1.0f;
  sDeltaTime = 0.0f;
  sUnscaledDeltaTime = 0.0f;
  sTime = 0.0;
  sRealTime = 0.0;
  sFrameCount = 0;
}

void Time::Advance(float pRealSeconds) {
  sUnscaledDeltaTime = pRealSeconds;
  sDeltaTime = pRealSeconds * sTimeScale;
  sRealTime += pRealSeconds;
  sTime += sDeltaTime;
  ++sFrameCount;
}

}  // namespace platform
