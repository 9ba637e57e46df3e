#pragma once
#include <random>
#include <vector>

#include "platform/Color.h"
#include "platform/Graphic.h"
#include "platform/Vector3.h"

namespace platform {

struct Sprite;

// A small particle system driven by its template's settings: a burst of particles at start
// (and an optional steady rate), each flying out with a random speed and direction under
// gravity, growing or shrinking and fading over its life. The object destroys itself when the
// last particle has died, unless it loops. Runs on game time. Uses its own random numbers so
// effects never disturb the game's shared generator.
class ParticleEmitter : public Graphic {
 public:
  void ReadSettings(const Settings& pSettings) override;
  void OnStart() override;
  void OnUpdate() override;
  bool WantsGameFrames() const override { return !mParticles.empty() || (mRate > 0 && (mLoop || mElapsed < mDuration)); }
  void Draw(Drawer& pDrawer) const override;
  int GetLiveCount() const { return static_cast<int>(mParticles.size()); }
  void Emit(int pCount);

 private:
  struct Particle {
    Vector3 mOffset;
    Vector3 mVelocity;
    float mAge = 0;
    float mLife = 1;
    float mSpin = 0;
    float mAngle = 0;
    Color mColor;
  };
  const Sprite* mSprite = nullptr;
  int mBurst = 20;
  float mRate = 0;  // particles per second after the burst
  float mDuration = 0;
  bool mLoop = false;
  bool mAutoDestroy = true;
  float mLifeMin = 0.5f, mLifeMax = 1.0f;
  float mSpeedMin = 60, mSpeedMax = 140;
  float mDirection = 90, mSpread = 360;  // degrees
  float mGravity = -200;
  float mStartSize = 10, mEndSize = 2;
  float mSpinMax = 0;
  float mStartAlpha = 1, mEndAlpha = 0;
  std::vector<Color> mColors{Color::White()};
  std::vector<Particle> mParticles;
  float mElapsed = 0, mRateCarry = 0;
  std::mt19937_64 mRandom;  // drawn through Random's portable draws
};

}  // namespace platform
