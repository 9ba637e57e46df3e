/*
 * Tests the sound manager at two depths. The first group runs a TestGame, whose audio device
 * records calls, and checks which sounds are played, at what pitch and on which voice. The
 * OpenAlGameTest group builds the engine by hand over an OpenAL device and either measures the
 * rendered samples or runs with no device at all. The switches for effects and music are stored
 * numbers read at start-up into static flags, so tests that change the stored values start a
 * second game to see them used.
 */
#include "services/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "frame/GameDefine.h"
#include "level/GameStartup.h"
#include "platform/Application.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Screen.h"
#include "platform/sdl/OpenAlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestGame.h"

using platform::AudioCall;
using platform::OpenAlAudioDevice;

namespace {

constexpr int kRate = 44100;

platform::AudioSource* Source(SoundType pType) { return SoundManager::GetIntance()->GetSource(pType); }

std::vector<AudioCall> PlaysOf(TestGame& pGame, SoundType pType) { return pGame.PlaysOf(pType); }

TEST(SoundManagerTest, AFirstRunSwitchesSoundOnAndStoresIt) {
  TestGame game;
  EXPECT_EQ(GameDefine::GetEncryNum("HadPlay"), 888);
  EXPECT_EQ(GameDefine::GetEncryNum("AbleMusic"), 888);
  EXPECT_EQ(GameDefine::GetEncryNum("AbleEffect"), 888);
  EXPECT_TRUE(SoundManager::mIsAblePlayEffect);
  EXPECT_TRUE(SoundManager::mIsAblePlayMusic);
  // Every sound has its own source, named after it, under the manager that survives scenes.
  for (int i = 0; i < static_cast<int>(SoundType::End); ++i) {
    // Walks the enum up to End, so a newly added sound is covered without changing the test.
    platform::AudioSource* source = Source(static_cast<SoundType>(i));
    ASSERT_NE(source, nullptr) << i;
    EXPECT_EQ(source->GetObject()->GetName(), SoundTypeName(static_cast<SoundType>(i)));
    EXPECT_EQ(source->GetObject()->GetParent(), SoundManager::GetIntance()->GetObject());
  }
  EXPECT_EQ(SoundManager::GetIntance()->GetObject()->GetParent(), game.GetEngine().GetPersistentRoot());
  game.Step();
  EXPECT_TRUE(Source(SoundType::Bk01_Sound)->IsPlaying());
  EXPECT_TRUE(Source(SoundType::Bk01_Sound)->GetLoop());
}

TEST(SoundManagerTest, PlayingASoundAgainRestartsItsOneSourceAtThePitchAsked) {
  TestGame game;
  game.Step();
  SoundManager* sound = SoundManager::GetIntance();
  // Drops the calls made during start-up, so the counts below hold only this test's plays.
  game.GetAudio().ClearCalls();
  sound->PlaySound(SoundType::Exp04_Sound, false, 1.0f);
  game.Step(3);
  sound->PlaySound(SoundType::Exp04_Sound, false, 1.05f);
  game.Step(3);
  sound->PlaySound(SoundType::Exp04_Sound, false, 1.1f);
  std::vector<AudioCall> plays = PlaysOf(game, SoundType::Exp04_Sound);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_FLOAT_EQ(plays[0].mPitch, 1.0f);
  EXPECT_FLOAT_EQ(plays[1].mPitch, 1.05f);
  EXPECT_FLOAT_EQ(plays[2].mPitch, 1.1f);
  // The same voice in the first and third play shows that a repeat reuses the source instead of
  // layering a second one.
  EXPECT_EQ(plays[0].mVoice, plays[2].mVoice);
  // Holds only because no frame is stepped after the third play.
  EXPECT_EQ(game.GetAudio().GetPosition(plays[2].mVoice), 0.0f);  // from the start again
  EXPECT_TRUE(Source(SoundType::Exp04_Sound)->IsPlaying());

  // A looped request leaves a playing sound alone, and loops one that is not playing.
  sound->PlaySound(SoundType::Exp04_Sound, true, 2.0f);
  // The whole request is dropped: there is no fourth play, and the loop flag stays off.
  EXPECT_EQ(PlaysOf(game, SoundType::Exp04_Sound).size(), 3u);
  EXPECT_FALSE(Source(SoundType::Exp04_Sound)->GetLoop());
  // Long enough for the 0.71 s clip to end, as it lasts about 0.65 s at pitch 1.1.
  game.StepSeconds(1.0f);
  EXPECT_FALSE(Source(SoundType::Exp04_Sound)->IsPlaying());
  sound->PlaySound(SoundType::Exp04_Sound, true, 2.0f);
  EXPECT_EQ(PlaysOf(game, SoundType::Exp04_Sound).size(), 4u);
  EXPECT_TRUE(Source(SoundType::Exp04_Sound)->GetLoop());
  sound->StopPlaySound(SoundType::Exp04_Sound);
  EXPECT_FALSE(Source(SoundType::Exp04_Sound)->IsPlaying());
  // Effects never touch the music.
  EXPECT_TRUE(Source(SoundType::Bk01_Sound)->IsPlaying());
}

TEST(SoundManagerTest, TheStoredSwitchesDecideWhatIsHeard) {
  struct Case {
    int mAbleEffect;
    int mAbleMusic;
    bool mEffects;
    bool mMusic;
  };
  // Of the values tried only 888 means on; 1 is read as off just as 0 is. The two switches are
  // independent, as the mixed rows show.
  const Case cases[] = {{888, 888, true, true}, {0, 888, false, true}, {1, 888, false, true}, {0, 0, false, false},
                        {888, 0, true, false}};
  // The game starts in the menu, or straight in a level as --play D:L starts it.
  for (const Case& c : cases) {
    for (bool inLevel : {false, true}) {
      SCOPED_TRACE(inLevel ? "started in a level" : "started in the menu");
      std::filesystem::path data = MakeTempDir("sound-switches");
      TestGame::Config config;
      config.mDataDir = data;
      {
        // A first run stores 888 in both switches itself, so the case's values are written after
        // it has started. The second game then finds them in the same data directory and is no
        // longer a first run.
        TestGame first(config);
        GameDefine::SetEncryNum("AbleEffect", c.mAbleEffect);
        GameDefine::SetEncryNum("AbleMusic", c.mAbleMusic);
      }
      if (inLevel) config.mPlayDifficulty = 1;
      {
        TestGame game(config);
        game.Step();
        EXPECT_EQ(SoundManager::mIsAblePlayEffect, c.mEffects);
        EXPECT_EQ(SoundManager::mIsAblePlayMusic, c.mMusic);
        EXPECT_EQ(Source(SoundType::Bk01_Sound)->IsPlaying(), c.mMusic) << c.mAbleEffect << "/" << c.mAbleMusic;
        game.GetAudio().ClearCalls();
        SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
        SoundManager::GetIntance()->PlayButtonSound();
        // Two plays are expected because PlaySound and PlayButtonSound both end at the Button01
        // source.
        EXPECT_EQ(PlaysOf(game, SoundType::Button01_Sound).size(), c.mEffects ? 2u : 0u)
            << c.mAbleEffect << "/" << c.mAbleMusic;
        // Resuming the music does not override the switch.
        SoundManager::GetIntance()->PauseBkMusic();
        SoundManager::GetIntance()->ResumeBkMusic();
        EXPECT_EQ(Source(SoundType::Bk01_Sound)->IsPlaying(), c.mMusic);
        EXPECT_EQ(GameDefine::GetEncryNum("AbleEffect"), c.mAbleEffect);  // reading stores nothing
      }
      std::filesystem::remove_all(data);
    }
  }
}

TEST(SoundManagerTest, TheMusicPlaysOnAcrossAChangeOfScene) {
  TestGame game;
  game.StepSeconds(1.0f);
  SoundManager* manager = SoundManager::GetIntance();
  platform::AudioSource* music = Source(SoundType::Bk01_Sound);
  ASSERT_TRUE(music->IsPlaying());
  // From here on the recorded calls cover just the change of scene.
  game.GetAudio().ClearCalls();
  platform::Object* easy = game.Find("Canvas/Group/1");
  ASSERT_NE(easy, nullptr);
  game.TapObject(easy);
  game.StepSeconds(1.5f);  // the curtain closes, then the level loads
  ASSERT_EQ(game.GetEngine().GetSceneName(), "GameLayer");
  // The same pointers as before show that the manager and its source were carried over and not
  // built again.
  EXPECT_EQ(SoundManager::GetIntance(), manager);
  EXPECT_EQ(Source(SoundType::Bk01_Sound), music);
  EXPECT_TRUE(music->IsPlaying());
  for (const AudioCall& call : game.GetAudio().GetCalls()) {
    // Calls are matched by the music's buffer, since other sounds may play during the change. A
    // stop and restart would leave the music playing afterwards, so only the calls can reveal it.
    bool musicCall = call.mBuffer == music->GetClip()->mBuffer;
    EXPECT_FALSE(musicCall && (call.mKind == AudioCall::Kind::kPlay || call.mKind == AudioCall::Kind::kStop));
  }
}

// The game's start-up over a real OpenAL device: off-screen drawing, the given audio.
class AudioBackend : public platform::Backend {
 public:
  // Takes ownership of the device; the renderer is made here and lives as long as the backend.
  explicit AudioBackend(std::unique_ptr<OpenAlAudioDevice> pAudio)
      : mRenderer(platform::SdlRenderer::CreateOffscreen(1080, 1920)), mAudio(std::move(pAudio)) {}
  platform::Renderer& GetRenderer() override { return *mRenderer; }
  platform::AudioDevice& GetAudio() override { return *mAudio; }
  bool PumpEvents() override { return true; }
  float NextFrameSeconds() override { return 1.0f / 60.0f; }
  void Present() override {}
  bool IsHeadless() const override { return true; }
  // Gives the concrete type, which the tests need for RenderSamples and IsSilent.
  OpenAlAudioDevice& GetOpenAl() { return *mAudio; }

 private:
  std::unique_ptr<platform::SdlRenderer> mRenderer;
  std::unique_ptr<OpenAlAudioDevice> mAudio;
};

class OpenAlGameTest : public ::testing::Test {
 protected:
  // A failed ASSERT in here ends only this function, so the calling test would carry on with an
  // engine that may not exist.
  void StartGame(std::unique_ptr<OpenAlAudioDevice> pAudio, const std::string& pScene) {
    ASSERT_NE(pAudio, nullptr);
    // Sizes, preferences and switches are process-wide, so whatever an earlier test left is
    // cleared before anything is set up.
    ResetProcessState();
    RegisterGameComponents();
    platform::Screen::SetSize(1080, 1920);
    platform::Application::SetSystemLanguage("ChineseSimplified");
    mData = MakeTempDir("openal-game");
    platform::Prefs::Open(mData);
    // The backend comes before the engine because the engine is handed a plain pointer to it.
    mBackend = std::make_unique<AudioBackend>(std::move(pAudio));
    mEngine = std::make_unique<platform::Engine>(platform::EngineConfig{IDIOM_HUNT_ASSETS, mBackend.get()});
    GameStartup::Start();
    ASSERT_TRUE(mEngine->LoadSceneNow(pScene));
  }
  void TearDown() override {
    // The engine goes first, while the backend it points to is still alive. The data directory is
    // removed last, after the preferences in it are closed.
    mEngine.reset();
    platform::Prefs::Close();
    mBackend.reset();
    ResetProcessState();
    if (!mData.empty()) std::filesystem::remove_all(mData);
  }
  void Step(int pFrames) {
    for (int i = 0; i < pFrames; ++i) mEngine->Step(1.0f / 60.0f);
  }

  // The left channel of the next pSeconds of the mix.
  std::vector<float> Render(float pSeconds) {
    // Rendering also moves the sound forward, so tests call this and drop the result to let audio
    // time pass without stepping frames.
    std::vector<std::int16_t> stereo = mBackend->GetOpenAl().RenderSamples(static_cast<int>(pSeconds * kRate));
    std::vector<float> left;
    // Left and right samples alternate, so a step of two keeps the left ones. Dividing by 32768
    // maps the 16-bit range to -1 up to just under 1.
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i] / 32768.0f);
    return left;
  }

  // The strongest frequency between 200 and 5000 Hz, by a fine scan of the Hann-windowed
  // spectrum.
  static float DominantFrequency(const std::vector<float>& pSamples) {
    const size_t n = pSamples.size();
    std::vector<double> windowed(n);
    for (size_t i = 0; i < n; ++i) {
      // Fades both ends of the excerpt to zero. Abrupt edges would spread power into neighbouring
      // frequencies and blur the peak.
      windowed[i] = pSamples[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1)));
    }
    float best = 0;
    // Starts below zero so that even silence, with a power of 0, picks a frequency: the result is
    // then 200 and not 0.
    double bestPower = -1;
    // Compares every whole frequency with all samples, so the cost grows with the length: 0.1 s is
    // 4410 samples times 4801 frequencies, about 21 million steps. Keep the excerpts short.
    for (float f = 200; f <= 5000; f += 1.0f) {
      double w = 2 * std::numbers::pi * f / kRate, re = 0, im = 0;
      for (size_t i = 0; i < n; ++i) {
        re += windowed[i] * std::cos(w * i);
        im -= windowed[i] * std::sin(w * i);
      }
      // Adding the squares of both parts makes the result independent of where in its cycle the
      // wave starts.
      double power = re * re + im * im;
      if (power > bestPower) {
        bestPower = power;
        best = f;
      }
    }
    return best;
  }

  static float Rms(const std::vector<float>& pSamples) {
    double sum = 0;
    for (float s : pSamples) sum += s * s;
    // The empty case is handled apart because the mean would divide by zero.
    return pSamples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / pSamples.size()));
  }

  std::filesystem::path mData;
  std::unique_ptr<AudioBackend> mBackend;
  std::unique_ptr<platform::Engine> mEngine;
};

TEST_F(OpenAlGameTest, APitchOfOnePointOneFiveReallySoundsHigher) {
  StartGame(OpenAlAudioDevice::CreateLoopback(kRate), "GameLayer");
  SoundManager* sound = SoundManager::GetIntance();
  EXPECT_GT(Rms(Render(0.2f)), 0.01f);  // the music plays from the start
  sound->PauseBkMusic();
  // Thrown away so that the measurement after it starts a little after the pause.
  Render(0.05f);
  EXPECT_LT(Rms(Render(0.1f)), 0.001f);

  sound->PlaySound(SoundType::Exp04_Sound, false, 1.0f);
  std::vector<float> normal = Render(0.1f);
  Render(0.3f);
  // The level of the sound's tail, 0.4 s after it began.
  float faded = Rms(Render(0.05f));
  sound->PlaySound(SoundType::Exp04_Sound, false, 1.15f);  // restarts the same source
  std::vector<float> raised = Render(0.1f);
  // The new request came while the tail was fading. Being over four times as loud shows that the
  // sound began again from its start.
  EXPECT_GT(Rms(raised), 4 * faded);

  float f1 = DominantFrequency(normal);
  float f2 = DominantFrequency(raised);
  EXPECT_GT(f1, 900.0f);
  EXPECT_LT(f1, 1600.0f);
  // Compares the ratio, so the clip's exact pitch does not matter: a tone at 1000 Hz must come out
  // between 1140 and 1160 Hz. The scan's 1 Hz steps are far finer than that.
  EXPECT_NEAR(f2 / f1, 1.15f, 0.01f) << f1 << " Hz and " << f2 << " Hz";

  // Switched off, nothing more is heard.
  Render(1.0f);
  // The second just rendered outlasts the raised sound (0.71 s / 1.15 = 0.62 s), so anything heard
  // below could come only from the new request.
  SoundManager::mIsAblePlayEffect = false;
  sound->PlaySound(SoundType::Exp04_Sound, false, 1.0f);
  EXPECT_LT(Rms(Render(0.1f)), 0.001f);
}

TEST_F(OpenAlGameTest, TheGameRunsWithoutASoundCard) {
  // Announced before the start because opening the missing device logs at error level.
  ErrorLogGuard::Expect("no audio device could be opened");
  platform::Log::Capture log;
  StartGame(OpenAlAudioDevice::Open("no such sound card"), "Menu");
  EXPECT_TRUE(mBackend->GetOpenAl().IsSilent());
  EXPECT_TRUE(log.Contains("no audio device could be opened; the game runs without sound", platform::LogLevel::kError));
  Step(30);
  // Sounds keep their play state by time, so the game behaves as with sound.
  SoundManager* sound = SoundManager::GetIntance();
  EXPECT_TRUE(Source(SoundType::Bk01_Sound)->IsPlaying());
  sound->PlaySound(SoundType::Exp04_Sound, false, 2.0f);  // 0.71 s at double speed
  EXPECT_TRUE(Source(SoundType::Exp04_Sound)->IsPlaying());
  // At pitch 2 the 0.71 s clip lasts 0.355 s. These 18 frames reach 0.3 s, still inside it; the
  // six after them reach 0.4 s, past its end.
  Step(18);
  EXPECT_TRUE(Source(SoundType::Exp04_Sound)->IsPlaying());
  Step(6);
  EXPECT_FALSE(Source(SoundType::Exp04_Sound)->IsPlaying());
  Step(120);
  mEngine->Draw();
  EXPECT_EQ(mEngine->GetSceneName(), "Menu");
}

}  // namespace
