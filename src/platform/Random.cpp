#include "platform/Random.h"

namespace platform {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator(0x1d10f4u);
  return generator;
}

int Random::Range(int pMin, int pMax) {
  if (pMax <= pMin) return pMin;
  std::uniform_int_distribution<int> dist(pMin, pMax - 1);
  return dist(Generator());
}

float Random::Value() {
  // 24 random bits give every float in [0, 1) on an even grid.
  return static_cast<float>(Generator()() >> 40) / 16777216.0f;
}

}  // namespace platform
