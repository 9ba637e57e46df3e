/*
 * Evaluates a line from its slope and intercept: through (0, 0) and (10, 20), x 5 gives 10.
 */
#include "toolkit/ZebMaths.h"

#include <cmath>

#include "platform/Log.h"

float ZebMaths::GetYByX_Bias(float x, float x1, float y1, float x2, float y2) {
  if (std::fabs(x1 - x2) < 0.0001f) {
    platform::Log::Error("x1,x2相等了");
    return 0.0f;
  }
  float k = (y1 - y2) / (x1 - x2);
  return k * x + (y1 - k * x1);
}
