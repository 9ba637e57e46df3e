// Fuzzes the reader of numbers in texts: any bytes read without a crash, and the result is
// what a strict parse gives: digits with one optional leading sign, within the range of
// int32, read as that value; anything else reads as 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/GameDefine.h"

namespace {

std::int32_t StrictParse(const std::string& pText) {
  size_t at = 0;
  bool negative = false;
  if (!pText.empty() && (pText[0] == '+' || pText[0] == '-')) {
    negative = pText[0] == '-';
    at = 1;
  }
  if (at == pText.size()) return 0;
  // The magnitude, capped just past the largest one allowed.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (; at < pText.size(); ++at) {
    char c = pText[at];
    if (c < '0' || c > '9') return 0;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return 0;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  std::string text(reinterpret_cast<const char*>(pData), pSize);
  if (GameDefine::GetIntByString(text) != StrictParse(text)) std::abort();
  return 0;
}
