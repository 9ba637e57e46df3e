#include "platform/Random.h"

namespace platform {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator(0x1d10f4u);
  return generator;
}

int Random::Range(int pMin, int pMax) {
  if (pMax <= pMin) return pMin;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(pMax) - pMin);
  return static_cast<int>(static_cast<std::int64_t>(pMin) + Below(Generator(), span));
}

std::uint32_t Random::Below(std::mt19937_64& pGenerator, std::uint64_t pBound) {
  if (pBound == 0) return 0;
  if (pBound > (std::uint64_t{1} << 32)) pBound = std::uint64_t{1} << 32;
  // Lemire's multiply-and-shift on the upper 32 bits: the product's high half is the draw;
  // products whose low half falls below 2^32 mod pBound would favour some values and are
  // drawn again, so every value is equally likely.
  std::uint64_t product = (pGenerator() >> 32) * pBound;
  if ((product & 0xffffffffu) < pBound) {
    const std::uint64_t threshold = ((std::uint64_t{1} << 32) - pBound) % pBound;
    while ((product & 0xffffffffu) < threshold) product = (pGenerator() >> 32) * pBound;
  }
  return static_cast<std::uint32_t>(product >> 32);
}

float Random::Unit(std::mt19937_64& pGenerator) {
  return static_cast<float>(pGenerator() >> 40) / 16777216.0f;
}

double Random::UnitDouble(std::mt19937_64& pGenerator) {
  return static_cast<double>(pGenerator() >> 11) / 9007199254740992.0;
}

}  // namespace platform
