#pragma once

// One straight-line interpolation.
class ZebMaths {
 public:
  // The y of x on the line through (x1, y1) and (x2, y2), extrapolated beyond them; 0 with an
  // error when x1 and x2 are too close to define a line.
  static float GetYByX_Bias(float x, float x1, float y1, float x2, float y2);
};
