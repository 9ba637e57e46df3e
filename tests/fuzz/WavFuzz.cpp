// Fuzzes the reader of audio clips: any bytes are read without a crash, and a clip read as
// good has whole frames of one or two channels at a sample rate the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/AudioClip.h"
#include "platform/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  platform::AudioClip clip;
  if (!platform::Resources::DecodeWav(std::string_view(reinterpret_cast<const char*>(pData), pSize), clip)) return 0;
  if (clip.mChannels < 1 || clip.mChannels > 2 || clip.mSampleRate < 8000 || clip.mSampleRate > 192000 ||
      clip.mSamples.size() % static_cast<size_t>(clip.mChannels) != 0 || clip.mSamples.size() * 2 > pSize)
    std::abort();
  return 0;
}
