#pragma once
#include <string_view>

namespace platform {

struct AudioClip;

// Reads Ogg Vorbis clips (the compressed form of the game's sounds) into 16-bit PCM with
// stb_vorbis, the same decoder on every platform.
class OggVorbis {
 public:
  // Decodes a whole Ogg Vorbis stream of one or two channels; false for anything else, for a
  // stream that yields no sound, one longer than kMaxSeconds or a file over 4 MB.
  static bool Decode(std::string_view pBytes, AudioClip& pClip);
  static constexpr int kMaxSeconds = 600;
};

}  // namespace platform
