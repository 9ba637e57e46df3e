#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/AudioClip.h"
#include "platform/OggVorbis.h"
#include "support/GameProcess.h"

namespace platform {
namespace {

void PutLe32(std::string& pBytes, size_t pAt, std::uint32_t pValue) {
  for (int i = 0; i < 4; ++i) pBytes[pAt + static_cast<size_t>(i)] = static_cast<char>(pValue >> (8 * i));
}

// The decoder believes the lengths in a clip's comment header; a clip that lies about them is
// refused before it gets there (under the sanitizers these cases wrote outside memory or
// crashed), and the clip it was made from still reads.
TEST(OggVorbisTest, AClipWhoseCommentHeaderLiesIsRefused) {
  const std::string tone = ReadAll(std::filesystem::path(IDIOM_HUNT_TEST_DATA) / "Tone.ogg");
  const size_t header = tone.find("\x03vorbis", 0, 7);
  ASSERT_NE(header, std::string::npos);
  const size_t vendorLength = header + 7;
  const size_t commentCount = vendorLength + 4 + 52;  // after the encoder's 52-byte vendor text
  ASSERT_EQ(tone[commentCount], 0);

  AudioClip clip;
  ASSERT_TRUE(OggVorbis::Decode(tone, clip));
  EXPECT_EQ(clip.mSampleRate, 22050);

  struct Case {
    const char* mWhat;
    size_t mAt;
    std::uint32_t mValue;
  };
  const Case cases[] = {
      {"a vendor text past the packet", vendorLength, 0xffffffffu},
      {"more comments than the clip has bytes", commentCount, 0x10000000u},
      {"a comment longer than the packet", commentCount, 1},  // its length is read from the next packet
  };
  for (const Case& c : cases) {
    std::string bytes = tone;
    PutLe32(bytes, c.mAt, c.mValue);
    AudioClip broken;
    EXPECT_FALSE(OggVorbis::Decode(bytes, broken)) << c.mWhat;
    EXPECT_TRUE(broken.mSamples.empty()) << c.mWhat;
  }
  AudioClip empty;
  EXPECT_FALSE(OggVorbis::Decode("", empty));
  EXPECT_FALSE(OggVorbis::Decode(tone.substr(0, 200), empty));
}

}  // namespace
}  // namespace platform
