#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The one random generator shared by the whole game, so that a seed reproduces a run.
// std::mt19937_64's sequence is fixed by the standard, but the standard library's
// distributions are not: libstdc++ and libc++ turn the same raw numbers into different
// integers and floats. Every draw here is our own arithmetic on the raw 64-bit output, so a
// seed gives the same boards on the desktop, headless and in the browser.
class Random {
 public:
  static void Seed(std::uint64_t pSeed) { Generator().seed(pSeed); }
  // A uniform integer from pMin inclusive to pMax exclusive; pMin when the range is empty.
  static int Range(int pMin, int pMax);
  // A uniform float from 0 inclusive to 1 exclusive.
  static float Value() { return Unit(Generator()); }
  // A uniform float from pMin to pMax.
  static float Range(float pMin, float pMax) { return pMin + (pMax - pMin) * Value(); }
  static std::mt19937_64& Generator();

  // The same draws from any other generator of this kind (a bot's, an emitter's own).
  // A uniform integer from 0 inclusive to pBound exclusive (pBound from 1 to 2^32); 0 when
  // pBound is 0.
  static std::uint32_t Below(std::mt19937_64& pGenerator, std::uint64_t pBound);
  // A uniform float from 0 inclusive to 1 exclusive, on an even grid of 2^24 steps.
  static float Unit(std::mt19937_64& pGenerator);
  // A uniform double from 0 inclusive to 1 exclusive, on an even grid of 2^53 steps.
  static double UnitDouble(std::mt19937_64& pGenerator);
};

}  // namespace platform
