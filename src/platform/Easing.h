#pragma once

namespace platform {

// The easing curves of the tweens. kDefault is out-quad, the curve used where none is named.
enum class Ease { kDefault, kLinear, kInOutSine, kOutQuad, kInQuad, kOutBack, kInOutQuad };

// The eased progress for a linear progress pT. pT is clamped to [0, 1]; every curve gives
// exactly 0 at 0 and exactly 1 at 1 (out-back overshoots above 1 in between).
float Evaluate(Ease pEase, float pT);

}  // namespace platform
