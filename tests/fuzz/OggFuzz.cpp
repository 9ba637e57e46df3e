// Fuzzes the reader of Ogg Vorbis clips: any bytes are read without a crash, hang or runaway
// memory, and a clip read as good has whole frames of one or two channels at a sample rate the
// reader accepts, and no more than its longest length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/AudioClip.h"
#include "platform/OggVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  platform::AudioClip clip;
  if (!platform::OggVorbis::Decode(std::string_view(reinterpret_cast<const char*>(pData), pSize), clip)) return 0;
  const size_t channels = static_cast<size_t>(clip.mChannels);
  if (clip.mChannels < 1 || clip.mChannels > 2 || clip.mSampleRate < 8000 || clip.mSampleRate > 192000 ||
      clip.mSamples.empty() || clip.mSamples.size() % channels != 0 ||
      clip.mSamples.size() > static_cast<size_t>(platform::OggVorbis::kMaxSeconds) *
                                 static_cast<size_t>(clip.mSampleRate) * channels)
    std::abort();
  return 0;
}
