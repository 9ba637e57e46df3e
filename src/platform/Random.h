#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The one random generator shared by the whole game, so that a seed reproduces a run.
class Random {
 public:
  static void Seed(std::uint64_t pSeed) { Generator().seed(pSeed); }
  // A uniform integer from pMin inclusive to pMax exclusive; pMin when the range is empty.
  static int Range(int pMin, int pMax);
  // A uniform float from 0 inclusive to 1 exclusive.
  static float Value();
  // A uniform float from pMin to pMax.
  static float Range(float pMin, float pMax) { return pMin + (pMax - pMin) * Value(); }
  static std::mt19937_64& Generator();
};

}  // namespace platform
