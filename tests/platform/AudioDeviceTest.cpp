#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Log.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/sdl/OpenAlAudioDevice.h"
#include "support/ErrorLogGuard.h"

namespace platform {
namespace {

constexpr int kRate = 44100;

// pSeconds of a sine at pFrequency, loud for the first pToneSeconds and silent after.
std::vector<std::int16_t> Tone(float pFrequency, float pSeconds, float pToneSeconds) {
  // The samples start at zero, so whatever the loop skips after pToneSeconds is silence. The peak
  // of 12000 stays inside the 16-bit limit of 32767.
  std::vector<std::int16_t> samples(static_cast<size_t>(pSeconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    if (t < pToneSeconds) samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * pFrequency * t));
  }
  return samples;
}

using AudioCallKind = AudioCall::Kind;

TEST(RecordingAudioDeviceTest, RecordsCallsWithTheirPitchAndRestarts) {
  RecordingAudioDevice device;
  BufferId buffer = device.CreateBuffer(std::vector<std::int16_t>(kRate), 1, kRate);  // one second
  VoiceId voice = device.CreateVoice();
  device.SetBuffer(voice, buffer);
  device.SetPitch(voice, 1.15f);
  device.Play(voice);
  device.Update(0.5f);
  // Half a second at pitch 1.15 covers 0.5 * 1.15 = 0.575 seconds of the buffer: the position
  // counts sound, not elapsed time.
  EXPECT_NEAR(device.GetPosition(voice), 0.575f, 1e-5f);
  device.SetPitch(voice, 0.8f);
  device.Play(voice);  // again while playing: from the start
  EXPECT_EQ(device.GetPosition(voice), 0.0f);
  device.SetLooping(voice, true);
  device.Pause(voice);
  device.Resume(voice);
  device.Stop(voice);

  const std::vector<AudioCall>& calls = device.GetCalls();
  // Two plays, looping, pause, resume and stop make six. Setting the buffer or the pitch adds no
  // entry of its own; the values show up in the entries that follow.
  ASSERT_EQ(calls.size(), 6u);
  const AudioCallKind kinds[] = {AudioCallKind::kPlay,  AudioCallKind::kPlay,   AudioCallKind::kSetLooping,
                                 AudioCallKind::kPause, AudioCallKind::kResume, AudioCallKind::kStop};
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].mKind, kinds[i]) << i;
    EXPECT_EQ(calls[i].mVoice, voice);
    EXPECT_EQ(calls[i].mBuffer, buffer);
  }
  EXPECT_FLOAT_EQ(calls[0].mPitch, 1.15f);
  EXPECT_FLOAT_EQ(calls[1].mPitch, 0.8f);
  // An entry keeps the voice's state at the time of the call, so turning looping on later does not
  // change the second play.
  EXPECT_FALSE(calls[1].mLooping);
  EXPECT_TRUE(calls[2].mLooping);
}

TEST(RecordingAudioDeviceTest, AVoicePlaysForItsDurationOverItsPitch) {
  RecordingAudioDevice device(false);
  BufferId buffer = device.CreateBuffer(std::vector<std::int16_t>(2 * kRate), 2, kRate);  // one second stereo
  EXPECT_FLOAT_EQ(device.GetBufferSeconds(buffer), 1.0f);
  VoiceId voice = device.CreateVoice();
  device.SetBuffer(voice, buffer);
  device.SetPitch(voice, 2.0f);
  device.Play(voice);
  device.Update(0.4f);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Pause(voice);
  device.Update(10.0f);  // paused time does not count
  EXPECT_FALSE(device.IsPlaying(voice));
  device.Resume(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  // 0.4 seconds at pitch 2 used 0.8 of the sound, so 0.1 seconds are left and 0.11 runs past the
  // end.
  device.Update(0.11f);
  EXPECT_FALSE(device.IsPlaying(voice));
  device.Resume(voice);  // a finished voice does not resume
  EXPECT_FALSE(device.IsPlaying(voice));

  device.SetLooping(voice, true);
  device.Play(voice);
  // 5.3 seconds at pitch 2 is 10.6 seconds of sound; ten full rounds of the one-second buffer
  // leave 0.6.
  device.Update(5.3f);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_NEAR(device.GetPosition(voice), 0.6f, 1e-4f);
  EXPECT_TRUE(device.GetCalls().empty());

  VoiceId empty = device.CreateVoice();
  device.Play(empty);  // nothing to play
  EXPECT_FALSE(device.IsPlaying(empty));
}

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDevice = OpenAlAudioDevice::CreateLoopback(kRate);
    ASSERT_NE(mDevice, nullptr);
    EXPECT_FALSE(mDevice->IsSilent());
  }

  VoiceId Voice(const std::vector<std::int16_t>& pSamples, bool pLoop) {
    BufferId buffer = mDevice->CreateBuffer(pSamples, 1, kRate);
    VoiceId voice = mDevice->CreateVoice();
    mDevice->SetBuffer(voice, buffer);
    mDevice->SetLooping(voice, pLoop);
    return voice;
  }

  // The left channel of the next pSeconds of the mix.
  std::vector<float> Render(float pSeconds) {
    // The mix interleaves left and right, so the loop takes every second value; dividing by 32768
    // brings it into -1 to 1. Voices advance by the time rendered here even when a test throws the
    // result away.
    std::vector<std::int16_t> stereo = mDevice->RenderSamples(static_cast<int>(pSeconds * kRate));
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i] / 32768.0f);
    return left;
  }

  static float Rms(const std::vector<float>& pSamples) {
    double sum = 0;
    for (float s : pSamples) sum += s * s;
    return pSamples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / pSamples.size()));
  }

  // Frequency from the time between the first and the last upward zero crossing. A crossing
  // counts only after the wave went clearly negative, so dither noise around silence does not.
  static float Frequency(const std::vector<float>& pSamples) {
    int first = -1, last = -1, crossings = 0;
    bool below = false;
    for (size_t i = 0; i < pSamples.size(); ++i) {
      if (pSamples[i] < -0.05f) below = true;
      if (below && pSamples[i] >= 0) {
        below = false;
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
        ++crossings;
      }
    }
    // n crossings enclose n - 1 whole waves: 11 crossings over 1000 samples give 10 * 44100 / 1000
    // = 441 Hz. With fewer than two there is no wave to measure and the result is 0.
    return crossings < 2 ? 0.0f : static_cast<float>(crossings - 1) * kRate / static_cast<float>(last - first);
  }

  std::unique_ptr<OpenAlAudioDevice> mDevice;
};

TEST_F(LoopbackTest, PitchRaisesTheFrequency) {
  VoiceId voice = Voice(Tone(440, 1.0f, 1.0f), true);
  mDevice->Play(voice);
  float normal = Frequency(Render(0.5f));
  mDevice->SetPitch(voice, 1.15f);
  mDevice->Play(voice);
  float raised = Frequency(Render(0.5f));
  EXPECT_NEAR(normal, 440, 2);
  EXPECT_NEAR(raised / normal, 1.15f, 0.005f);
}

TEST_F(LoopbackTest, PlayingAgainStartsFromTheBeginning) {
  // A short beep at the start of a second of silence.
  VoiceId voice = Voice(Tone(440, 1.0f, 0.1f), false);
  mDevice->Play(voice);
  EXPECT_GT(Rms(Render(0.05f)), 0.1f);
  Render(0.1f);
  // 0.15 seconds have been rendered, so this window runs from 0.15 to 0.35: after the beep's end
  // at 0.1 but still inside the one-second buffer.
  EXPECT_LT(Rms(Render(0.2f)), 0.001f);  // past the beep
  EXPECT_TRUE(mDevice->IsPlaying(voice));
  mDevice->Play(voice);
  EXPECT_GT(Rms(Render(0.05f)), 0.1f);
  // Left alone it ends after its second.
  Render(1.0f);
  EXPECT_FALSE(mDevice->IsPlaying(voice));
}

TEST_F(LoopbackTest, PauseResumeAndVolumeAreHeard) {
  VoiceId voice = Voice(Tone(440, 1.0f, 1.0f), true);
  mDevice->Play(voice);
  float full = Rms(Render(0.1f));
  EXPECT_GT(full, 0.1f);
  mDevice->Pause(voice);
  Render(0.01f);  // the mixer fades out over a few samples
  EXPECT_LT(Rms(Render(0.1f)), 0.001f);
  EXPECT_FALSE(mDevice->IsPlaying(voice));
  mDevice->Resume(voice);
  EXPECT_TRUE(mDevice->IsPlaying(voice));
  EXPECT_GT(Rms(Render(0.1f)), 0.1f);
  mDevice->SetVolume(voice, 0.5f);
  Render(0.05f);
  EXPECT_NEAR(Rms(Render(0.1f)) / full, 0.5f, 0.05f);
  mDevice->Stop(voice);
  EXPECT_FALSE(mDevice->IsPlaying(voice));
}

// A device that opens only when asked (a browser's audio context waits for a touch) keeps its
// voices' time until then, and the sound goes on from there.
TEST_F(LoopbackTest, ADeviceOpenedOnStartTakesItsVoicesOverWhereTheyAre) {
  mDevice = OpenAlAudioDevice::CreateLoopbackOnStart(kRate);
  ASSERT_NE(mDevice, nullptr);
  EXPECT_TRUE(mDevice->IsSilent());
  // A second of tone and a second of silence, looped, 1.2 s in when the device opens.
  VoiceId music = Voice(Tone(440, 2.0f, 1.0f), true);
  mDevice->Play(music);
  mDevice->Update(1.2f);
  VoiceId waiting = Voice(Tone(440, 1.0f, 1.0f), false);
  mDevice->SetPitch(waiting, 1.15f);

  ASSERT_TRUE(mDevice->Start());
  EXPECT_FALSE(mDevice->IsSilent());
  EXPECT_TRUE(mDevice->IsPlaying(music));
  EXPECT_LT(Rms(Render(0.6f)), 0.001f) << "still in the silent second";
  Render(0.1f);
  EXPECT_GT(Rms(Render(0.2f)), 0.1f) << "looped round to the tone";
  EXPECT_FALSE(mDevice->IsPlaying(waiting));
  mDevice->Stop(music);
  mDevice->Play(waiting);
  EXPECT_NEAR(Frequency(Render(0.5f)), 440 * 1.15f, 3) << "its pitch came along";
  EXPECT_TRUE(mDevice->Start()) << "a second start changes nothing";
}

TEST(OpenAlAudioDeviceTest, WithoutADeviceItKeepsTimeSilently) {
  ErrorLogGuard::Expect("no audio device could be opened");
  Log::Capture log;
  auto device = OpenAlAudioDevice::Open("no such sound card");
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->IsSilent());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].mLevel, LogLevel::kError);

  BufferId buffer = device->CreateBuffer(Tone(440, 1.0f, 1.0f), 1, kRate);
  VoiceId voice = device->CreateVoice();
  device->SetBuffer(voice, buffer);
  device->SetPitch(voice, 2.0f);
  device->Play(voice);
  device->Update(0.45f);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Update(0.1f);
  EXPECT_FALSE(device->IsPlaying(voice));
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace platform
