/*
 * Simulates and draws short-lived sprites around an object. OnStart seeds the generator and emits
 * the burst; OnUpdate then ages and moves the live particles, drops the expired ones, emits at the
 * steady rate and may destroy the object once none are left. Draw changes no state and works out
 * size and alpha from a particle's age. Settings have to be read before OnStart, which already
 * uses the burst, ranges and colours.
 */
#include "platform/ParticleEmitter.h"

#include <cmath>

#include "platform/Drawer.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace platform {

namespace {
std::uint32_t sEmitterCount = 0;

void ReadRange(const Settings& pSettings, const char* pKey, float& pMin, float& pMax) {
  Vector2 range = pSettings.GetVector2(pKey, {pMin, pMax});
  pMin = range.x;
  pMax = range.y;
}
}  // namespace

void ParticleEmitter::ReadSettings(const Settings& pSettings) {
  std::string sprite = pSettings.GetString("sprite");
  if (!sprite.empty()) mSprite = Resources::LoadNamedSprite(sprite);
  mBurst = pSettings.GetInt("burst", mBurst);
  mRate = pSettings.GetFloat("rate", mRate);
  mDuration = pSettings.GetFloat("duration", mDuration);
  mLoop = pSettings.GetBool("loop", mLoop);
  mAutoDestroy = pSettings.GetBool("autoDestroy", mAutoDestroy);
  ReadRange(pSettings, "life", mLifeMin, mLifeMax);
  ReadRange(pSettings, "speed", mSpeedMin, mSpeedMax);
  mDirection = pSettings.GetFloat("direction", mDirection);
  mSpread = pSettings.GetFloat("spread", mSpread);
  mGravity = pSettings.GetFloat("gravity", mGravity);
  mStartSize = pSettings.GetFloat("startSize", mStartSize);
  mEndSize = pSettings.GetFloat("endSize", mEndSize);
  mSpinMax = pSettings.GetFloat("spin", mSpinMax);
  mStartAlpha = pSettings.GetFloat("startAlpha", mStartAlpha);
  mEndAlpha = pSettings.GetFloat("endAlpha", mEndAlpha);
  std::vector<Color> colors = pSettings.GetColors("colors");
  // An empty list keeps the current colours, because Emit takes a remainder by the list's size.
  if (!colors.empty()) mColors = colors;
}

void ParticleEmitter::OnStart() {
  // The counter rises with each start, so emitters started together get different seeds.
  mRandom.seed(0x9e3779b9u + ++sEmitterCount);
  Emit(mBurst);
}

void ParticleEmitter::Emit(int pCount) {
  for (int i = 0; i < pCount; ++i) {
    Particle p;
    // With the default settings a draw of 0.75 gives 90 + 0.25 * 360 = 180 degrees, along negative
    // x.
    float degrees = mDirection + (Random::Unit(mRandom) - 0.5f) * mSpread;
    float speed = mSpeedMin + (mSpeedMax - mSpeedMin) * Random::Unit(mRandom);
    float radians = degrees * 3.14159265f / 180.0f;
    p.mVelocity = {std::cos(radians) * speed, std::sin(radians) * speed, 0};
    p.mLife = mLifeMin + (mLifeMax - mLifeMin) * Random::Unit(mRandom);
    p.mSpin = (Random::Unit(mRandom) * 2.0f - 1.0f) * mSpinMax;
    p.mAngle = Random::Unit(mRandom) * 360.0f;
    p.mColor = mColors[static_cast<size_t>(Random::Unit(mRandom) * static_cast<float>(mColors.size())) % mColors.size()];
    mParticles.push_back(p);
  }
}

void ParticleEmitter::OnUpdate() {
  float dt = Time::GetDeltaTime();
  mElapsed += dt;
  for (Particle& p : mParticles) {
    p.mAge += dt;
    // Velocity changes before the offset, so the move already includes this step's gravity.
    p.mVelocity.y += mGravity * dt;
    p.mOffset += p.mVelocity * dt;
    p.mAngle += p.mSpin * dt;
  }
  std::erase_if(mParticles, [](const Particle& p) { return p.mAge >= p.mLife; });
  // A duration of 0 without looping has run out by the first update, which leaves only the burst.
  bool emitting = mLoop || mElapsed < mDuration;
  if (mRate > 0 && emitting) {
    // The carry keeps fractions between frames: at 0.32 particles a frame it reaches 1.28 on the
    // fourth, emits one and keeps 0.28.
    mRateCarry += mRate * dt;
    int count = static_cast<int>(mRateCarry);
    mRateCarry -= static_cast<float>(count);
    Emit(count);
  }
  if (mAutoDestroy && !emitting && mParticles.empty()) GetObject()->Destroy();
}

void ParticleEmitter::Draw(Drawer& pDrawer) const {
  Vector3 origin = GetObject()->GetWorldPosition();
  // The absolute value keeps sizes positive on a mirrored object.
  float scale = std::fabs(GetObject()->GetWorldScale().x);
  for (const Particle& p : mParticles) {
    float t = p.mAge / p.mLife;
    float size = (mStartSize + (mEndSize - mStartSize) * t) * scale;
    Color color = p.mColor;
    color.a *= mStartAlpha + (mEndAlpha - mStartAlpha) * t;
    ScreenQuad quad = Drawer::QuadAt(origin + p.mOffset * scale, {size, size}, p.mAngle);
    pDrawer.GetRenderer().DrawTexture(mSprite ? mSprite->mTexture : 0, quad, color);
  }
}

}  // namespace platform
