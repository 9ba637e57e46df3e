/*
 * Maps linear progress to eased progress, one formula per curve.
 */
#include "platform/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {

float Evaluate(Ease pEase, float pT) {
  // The ends are returned directly, so rounding in a formula cannot miss 0 or 1.
  if (pT <= 0.0f) return 0.0f;
  if (pT >= 1.0f) return 1.0f;
  switch (pEase) {
    case Ease::kLinear:
      return pT;
    case Ease::kInOutSine:
      return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * pT);
    case Ease::kInQuad:
      return pT * pT;
    case Ease::kInOutQuad: {
      // Both halves meet at 0.5, where each formula gives 0.5.
      if (pT < 0.5f) return 2.0f * pT * pT;
      float u = 1.0f - pT;
      return 1.0f - 2.0f * u * u;
    }
    case Ease::kOutBack: {
      // The usual overshoot constant: about 10 % past the target before settling.
      constexpr float kOvershoot = 1.70158f;
      float u = pT - 1.0f;
      // At pT = 0.5, u is -0.5 and the result about 1.09, already past the target.
      return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
    }
    // These leave the switch for the out-quad formula below, which gives 0.75 at 0.5.
    case Ease::kDefault:
    case Ease::kOutQuad:
      break;
  }
  float u = 1.0f - pT;
  return 1.0f - u * u;
}

}  // namespace platform
