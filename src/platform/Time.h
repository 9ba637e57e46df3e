#pragma once
#include <cstdint>

namespace platform {

// The one clock of the game. Only the engine advances it; everything else reads it.
class Time {
 public:
  static float GetTimeScale() { return sTimeScale; }
  static void SetTimeScale(float pScale) { sTimeScale = pScale < 0.0f ? 0.0f : pScale; }
  // This frame's duration in game time (scaled) and in real time.
  static float GetDeltaTime() { return sDeltaTime; }
  static float GetUnscaledDeltaTime() { return sUnscaledDeltaTime; }
  // Game time and real time since the engine started.
  static double GetTime() { return sTime; }
  static double GetRealTime() { return sRealTime; }
  static std::uint64_t GetFrameCount() { return sFrameCount; }

  static void Reset();
  // Starts a frame of pRealSeconds.
  static void Advance(float pRealSeconds);

 private:
  static inline float sTimeScale = 1.0f;
  static inline float sDeltaTime = 0.0f;
  static inline float sUnscaledDeltaTime = 0.0f;
  static inline double sTime = 0.0;
  static inline double sRealTime = 0.0;
  static inline std::uint64_t sFrameCount = 0;
};

}  // namespace platform
