#include "platform/OggVorbis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/AudioClip.h"

// The decoder's declarations only; its implementation is compiled at the end of this file.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform {

namespace {
// The most a stream's set-up may take; the game's clips need a fraction of it.
constexpr size_t kMaxArenaBytes = 16 * 1024 * 1024;

std::uint32_t Le32(std::string_view pBytes, size_t pAt) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(pBytes[pAt])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(pBytes[pAt + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(pBytes[pAt + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(pBytes[pAt + 3])) << 24;
}

// The Ogg page at pAt: where its body begins, where the body's first packet ends (the decoder
// reads each header as one packet) and where the page ends. False without a whole page header.
bool Page(std::string_view pBytes, size_t pAt, size_t& pBegin, size_t& pPacketEnd, size_t& pEnd) {
  if (pAt > pBytes.size() || pBytes.size() - pAt < 27 || pBytes.substr(pAt, 4) != "OggS") return false;
  const size_t segments = static_cast<unsigned char>(pBytes[pAt + 26]);
  if (pBytes.size() - pAt - 27 < segments) return false;
  size_t length = 0, packet = 0;
  bool packetDone = false;
  for (size_t i = 0; i < segments; ++i) {
    const size_t lacing = static_cast<unsigned char>(pBytes[pAt + 27 + i]);
    length += lacing;
    if (!packetDone) packet += lacing;
    packetDone = packetDone || lacing < 255;  // a lacing value below 255 ends a packet
  }
  pBegin = pAt + 27 + segments;
  pEnd = std::min(pBegin + length, pBytes.size());
  pPacketEnd = std::min(pBegin + packet, pEnd);
  return true;
}

// stb_vorbis trusts the lengths in the comment header: a count or a length that the packet
// cannot hold makes it write outside its memory or crash. The header is the first packet of
// the second page, and here every length in it must stay within that packet, on that page
// (as encoders write it).
bool CommentHeaderFits(std::string_view pBytes) {
  size_t begin = 0, end = 0, pageEnd = 0;
  if (!Page(pBytes, 0, begin, end, pageEnd) || !Page(pBytes, pageEnd, begin, end, pageEnd)) return false;
  if (end - begin < 7 || pBytes.substr(begin, 7) != std::string_view("\x03vorbis", 7)) return false;
  size_t at = begin + 7;
  // One length-prefixed text from at; false when it runs past the packet.
  auto text = [&]() {
    if (end - at < 4) return false;
    const std::uint32_t length = Le32(pBytes, at);
    at += 4;
    if (length > end - at) return false;
    at += length;
    return true;
  };
  if (!text() || end - at < 4) return false;  // the vendor
  const std::uint32_t count = Le32(pBytes, at);
  at += 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!text()) return false;
  }
  return true;
}

std::int16_t ToSample(float pValue) {
  if (std::isnan(pValue)) return 0;
  return static_cast<std::int16_t>(std::lrint(std::clamp(pValue * 32768.0f, -32768.0f, 32767.0f)));
}
}  // namespace

bool OggVorbis::Decode(std::string_view pBytes, AudioClip& pClip) {
  if (pBytes.empty() || pBytes.size() > kMaxArenaBytes / 4 || !CommentHeaderFits(pBytes)) return false;
  // The decoder works in memory of ours: it needs no more than a stream's set-up, and a
  // broken stream cannot leave allocations behind (stb_vorbis loses some on a few bad set-ups).
  std::vector<char> arena;
  stb_vorbis* stream = nullptr;
  // Enough from the start for the vendor text and the comment list the stream may hold.
  for (size_t size = 256 * 1024 + 4 * pBytes.size(); !stream && size <= kMaxArenaBytes; size *= 2) {
    arena.assign(size, 0);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int error = 0;
    stream = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(pBytes.data()),
                                    static_cast<int>(pBytes.size()), &error, &alloc);
    if (!stream && error != VORBIS_outofmem) return false;
  }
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
  // Floats, turned into samples here: a broken stream decodes to any float at all, which the
  // decoder's own conversion to 16 bits would overflow on.
  float buffer[4096];
  bool tooLong = false;
  for (;;) {
    int frames = stb_vorbis_get_samples_float_interleaved(stream, channels, buffer, 4096);
    if (frames <= 0) break;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    for (size_t i = 0; i < count; ++i) samples.push_back(ToSample(buffer[i]));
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
