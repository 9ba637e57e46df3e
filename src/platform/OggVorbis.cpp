#include "platform/OggVorbis.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/AudioClip.h"

// The decoder's declarations only; its implementation is compiled at the end of this file.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform {

bool OggVorbis::Decode(std::string_view pBytes, AudioClip& pClip) {
  if (pBytes.empty() || pBytes.size() > static_cast<size_t>(INT_MAX)) return false;
  int error = 0;
  stb_vorbis* stream = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(pBytes.data()),
                                              static_cast<int>(pBytes.size()), &error, nullptr);
  if (!stream) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(stream);
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  if (channels < 1 || channels > 2 || rate < 8000 || rate > 192000) {
    stb_vorbis_close(stream);
    return false;
  }
  const size_t limit = static_cast<size_t>(kMaxSeconds) * static_cast<size_t>(rate) * static_cast<size_t>(channels);
  std::vector<std::int16_t> samples;
  short buffer[4096];
  bool tooLong = false;
  for (;;) {
    int frames = stb_vorbis_get_samples_short_interleaved(stream, channels, buffer, 4096);
    if (frames <= 0) break;
    samples.insert(samples.end(), buffer, buffer + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    if (samples.size() > limit) {
      tooLong = true;
      break;
    }
  }
  stb_vorbis_close(stream);
  if (samples.empty() || tooLong) return false;
  pClip.mSamples = std::move(samples);
  pClip.mChannels = channels;
  pClip.mSampleRate = rate;
  return true;
}

}  // namespace platform

// stb_vorbis's implementation, kept apart from the code above: it defines short macros of
// its own and is written as C, so its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#undef STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#pragma GCC diagnostic pop
