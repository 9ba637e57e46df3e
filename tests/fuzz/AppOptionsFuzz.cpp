// Fuzzes the command line: the bytes, split at each zero byte, are the arguments. Any of them
// are taken or refused without a crash; a refusal is one line and leaves the options as they
// were, and the numbers taken lie within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {
void Require(bool pCondition) {
  if (!pCondition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < pSize; ++i) {
    if (pData[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(pData[i]);
  }
  AppOptions options;
  std::string error;
  if (!ParseAppOptions(args, options, error)) {
    Require(!error.empty());
    Require(options.mSeed == std::nullopt && options.mFrames == std::nullopt && options.mAutoplay == std::nullopt);
    return 0;
  }
  Require(options.mScreenWidth >= 100 && options.mScreenWidth <= 8192);
  Require(options.mScreenHeight >= 100 && options.mScreenHeight <= 8192);
  Require(options.mWindowScale == 0.0f || (options.mWindowScale >= 0.05f && options.mWindowScale <= 4.0f));
  Require(std::isfinite(options.mAdDelay) && options.mAdDelay >= 0.0f && options.mAdDelay <= 600.0f);
  Require(!options.mFrames || (*options.mFrames >= 1 && *options.mFrames <= 1000000000));
  Require(!options.mAutoplay || (*options.mAutoplay >= 1 && *options.mAutoplay <= 100000000));
  Require(!options.mPlayDifficulty || (*options.mPlayDifficulty >= 1 && *options.mPlayDifficulty <= 3));
  Require(options.mPlayLevel >= 1 && options.mPlayLevel <= 1000000);
  return 0;
}
