#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// Decoded 16-bit PCM from the resources; owned by the resource cache.
struct AudioClip {
  std::string mPath;
  std::vector<std::int16_t> mSamples;  // interleaved
  int mChannels = 1;
  int mSampleRate = 44100;
  BufferId mBuffer = 0;
  float Seconds() const {
    return mSamples.empty() ? 0.0f
                            : static_cast<float>(mSamples.size()) / static_cast<float>(mChannels * mSampleRate);
  }
};

}  // namespace platform
