/*
 * Checks how templates, sprites and audio clips are found by path under a resource root, and how
 * the game behaves when some of them are gone. The fixture tests build a small tree of files and
 * links in a temporary folder and call the static loaders while an engine on that tree is alive.
 * The later tests copy the game's real assets, remove or replace files, and start the level scene
 * on the copy. Results are judged by returned pointers, log text and recorded audio calls. In both
 * kinds the engine or game is destroyed before its folder is deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "services/SoundManager.h"
#include "support/GameProcess.h"
#include "support/TestGame.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Folders are made first because an output stream does not create them. Binary mode keeps the PNG
// and WAV bytes unchanged, and the temporary stream closes at the end of its statement, so the
// file is complete on return.
void WriteFile(const fs::path& pFile, const std::string& pText) {
  fs::create_directories(pFile.parent_path());
  std::ofstream(pFile, std::ios::binary) << pText;
}

// A tiny valid PNG header is all the loader reads without a renderer.
std::string PngHeader() {
  // The length is given because the literal holds zero bytes, at the first of which a plain C
  // string would end. It counts 8 signature bytes, 4 of chunk length, 4 of chunk type, then width
  // 8 and height 4 as big-endian 32-bit numbers: 24 in all.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x04", 24);
  return png + std::string(40, '\0');
}

// One second of silence as 16-bit mono PCM.
std::string Wav() {
  // WAV numbers are stored low byte first: 16036, which is 0x3EA4, becomes A4 3E 00 00.
  auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string data(8000 * 2, '\0');
  // The 36 counts what follows the RIFF size field before the samples: 4 for "WAVE", 24 for the
  // format chunk and 8 for the data chunk's header. With 16000 data bytes the field holds 16036.
  // At 8000 samples a second of 2 bytes each, those bytes last exactly one second.
  return "RIFF" + le32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
         le32(8000) + le32(16000) + le16(2) + le16(16) + "data" + le32(static_cast<std::uint32_t>(data.size())) + data;
}

// Gives each test a root with one valid file of each kind, and a sibling folder with equally valid
// ones. As the outside files are well formed, a null result for them comes from the path and not
// from bad content.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mBase = MakeTempDir("resources-test");
    mRoot = mBase / "root";
    mOutside = mBase / "outside";
    WriteFile(mRoot / "Inside.json", R"({"name": "Inside"})");
    WriteFile(mRoot / "Pics/Inside.png", PngHeader());
    WriteFile(mRoot / "Sounds/Inside.wav", Wav());
    WriteFile(mOutside / "Secret.json", R"({"name": "Secret"})");
    WriteFile(mOutside / "Secret.png", PngHeader());
    WriteFile(mOutside / "Secret.wav", Wav());
    // One link stays within the root and must work. The next three lead out of it, two to single
    // files and one to a whole folder, and must not.
    fs::create_symlink(mRoot / "Inside.json", mRoot / "Alias.json");
    fs::create_symlink(mOutside / "Secret.json", mRoot / "Escape.json");
    fs::create_symlink(mOutside / "Secret.png", mRoot / "Pics/Escape.png");
    fs::create_symlink(mOutside, mRoot / "Linked");
    // The loaders take no root argument, so the engine has to exist before a test calls them. It
    // is made last, when the tree is already on disk.
    mEngine = std::make_unique<Engine>(EngineConfig{mRoot, nullptr});
  }
  void TearDown() override {
    // The engine goes first, while its files still exist. Removing the tree deletes the links
    // themselves and does not follow them.
    mEngine.reset();
    fs::remove_all(mBase);
  }

  fs::path mBase, mRoot, mOutside;
  std::unique_ptr<Engine> mEngine;
};

TEST_F(ResourcesTest, EveryKindLoadsFromTheRootAndMissingOnesGiveNothingSilently) {
  Log::Capture log;
  auto inside = Resources::LoadTemplate("Inside");
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->GetName(), "Inside");
  EXPECT_EQ(Resources::LoadTemplate("Alias")->GetName(), "Inside");  // a link that stays inside is fine
  const Sprite* sprite = Resources::LoadSprite("Pics/Inside");
  ASSERT_NE(sprite, nullptr);
  // The 8 and 4 are the sizes written into the header by PngHeader.
  EXPECT_EQ(sprite->mWidth, 8);
  EXPECT_EQ(sprite->mHeight, 4);
  const AudioClip* clip = Resources::LoadAudioClip("Sounds/Inside");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Seconds(), 1.0f);
  // Loaded once, then served from the cache.
  int loads = Resources::LoadCount();
  // Comparing pointers shows that the very same object comes back, and the unchanged load count
  // shows that nothing was read again.
  EXPECT_EQ(Resources::LoadTemplate("Inside"), inside);
  EXPECT_EQ(Resources::LoadSprite("Pics/Inside"), sprite);
  EXPECT_EQ(Resources::LoadCount(), loads);

  EXPECT_EQ(Resources::LoadTemplate("Nothing"), nullptr);
  EXPECT_EQ(Resources::LoadScene("Nothing"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("Pics/Nothing"), nullptr);
  EXPECT_EQ(Resources::LoadAudioClip("Sounds/Nothing"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("Inside"), nullptr);  // a template is no sprite
  // The capture has been open since the start of the test, so this covers the lookups that failed
  // as well as the loads that worked. A missing file is left to the caller to report, unlike a
  // refused path.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithAnError) {
  ErrorLogGuard::Expect("resource path refused");
  using Loader = std::function<bool(const std::string&)>;
  // The loaders return different pointer types. Reducing each result to a bool lets one table hold
  // them all.
  const Loader templateLoader = [](const std::string& p) { return Resources::LoadTemplate(p) != nullptr; };
  const Loader spriteLoader = [](const std::string& p) { return Resources::LoadSprite(p) != nullptr; };
  const Loader clipLoader = [](const std::string& p) { return Resources::LoadAudioClip(p) != nullptr; };
  struct Case {
    std::string mPath;
    const Loader* mLoader;
  };
  // Leaving the root is not the only ground for refusal. "./Inside" and "Pics//Inside" would lead
  // to existing files inside it, yet only the plain spelling of a path is accepted.
  const Case cases[] = {
      {"../outside/Secret", &templateLoader},
      {"Pics/../../outside/Secret", &spriteLoader},
      {"Sounds/../../outside/Secret", &clipLoader},
      {"..", &templateLoader},
      {(mOutside / "Secret").string(), &templateLoader},  // absolute
      {(mOutside / "Secret").string(), &clipLoader},
      {"Escape", &templateLoader},                       // a link to a file outside
      {"Pics/Escape", &spriteLoader},
      {"Linked/Secret", &templateLoader},                // through a linked folder
      {"Linked/Secret", &clipLoader},
      {"./Inside", &templateLoader},
      {"Pics//Inside", &spriteLoader},
      {"Pics\\Inside", &spriteLoader},
      {"C:/Inside", &templateLoader},
      {"", &templateLoader},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a message from an earlier path cannot satisfy the check
    // for this one.
    Log::Capture log;
    EXPECT_FALSE((*c.mLoader)(c.mPath)) << c.mPath;
    EXPECT_TRUE(log.Contains("resource path refused (it must stay inside the resources): " + c.mPath, LogLevel::kError))
        << c.mPath;
  }
}

// The committed clip: a quarter second of a 440 Hz tone at half scale, mono, 22050 Hz.
const fs::path kToneOgg = fs::path(IDIOM_HUNT_TEST_DATA) / "Tone.ogg";

TEST_F(ResourcesTest, AnOggClipIsReadWhereThereIsNoWaveAndABrokenOneIsNamed) {
  ErrorLogGuard::Expect("not an Ogg Vorbis clip");
  fs::copy_file(kToneOgg, mRoot / "Sounds/Tone.ogg");
  // This text could not be decoded as a clip, so a successful load without any error shows that
  // the Ogg file was never used.
  WriteFile(mRoot / "Sounds/Inside.ogg", "not a clip");  // the wave beside it wins
  // Only the first 200 bytes of a real clip are kept, so the file begins correctly but is cut
  // short.
  WriteFile(mRoot / "Sounds/Broken.ogg", ReadAll(kToneOgg).substr(0, 200));
  Log::Capture log;
  const AudioClip* tone = Resources::LoadAudioClip("Sounds/Tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->mChannels, 1);
  EXPECT_EQ(tone->mSampleRate, 22050);
  EXPECT_NEAR(tone->Seconds(), 0.25f, 0.005f);
  // Still the tone: its peak near half scale, and 2 x 440 x 0.25 zero crossings.
  int peak = 0, crossings = 0;
  for (size_t i = 0; i < tone->mSamples.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(tone->mSamples[i])));
    // Zero counts as positive here, so a wave that passes down through a zero sample is counted
    // once and not twice.
    if (i > 0 && (tone->mSamples[i - 1] < 0) != (tone->mSamples[i] < 0)) ++crossings;
  }
  // Half of the 16-bit full scale of 32768 is 16384. The margin is there because Vorbis is lossy
  // and does not give back the exact samples.
  EXPECT_NEAR(peak, 16384, 2000);
  EXPECT_NEAR(crossings, 220, 6);
  ASSERT_NE(Resources::LoadAudioClip("Sounds/Inside"), nullptr);
  EXPECT_FLOAT_EQ(Resources::LoadAudioClip("Sounds/Inside")->Seconds(), 1.0f);
  // This must come before the broken clip is loaded, since the same capture then receives its
  // error.
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(Resources::LoadAudioClip("Sounds/Broken"), nullptr);
  EXPECT_TRUE(log.Contains("not an Ogg Vorbis clip of one or two channels: " + (mRoot / "Sounds/Broken.ogg").string(),
                           LogLevel::kError));
}

TEST_F(ResourcesTest, ABrokenTemplateIsLoggedAndGivesNothing) {
  ErrorLogGuard::Expect("bad template Broken");
  // The text ends inside the children array, so the name can be read but the document as a whole
  // is not valid JSON.
  WriteFile(mRoot / "Broken.json", R"({"name": "Broken", "children": [ )");
  Log::Capture log;
  EXPECT_EQ(Resources::LoadTemplate("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("bad template Broken: not valid JSON", LogLevel::kError));
}

// The game's resources with some files taken away.
fs::path CopyOfTheAssetsWithout(const fs::path& pDir, std::initializer_list<const char*> pRemoved) {
  // The copy lets a test delete files without touching the real assets. Names in pRemoved are
  // relative to the copied root and need their extension; one that matches no file is passed over
  // without an error.
  fs::path root = pDir / "assets";
  fs::copy(IDIOM_HUNT_ASSETS, root, fs::copy_options::recursive);
  for (const char* file : pRemoved) fs::remove(root / file);
  return root;
}

TEST(MissingResourcesTest, TheGameSaysWhatIsMissingAndKeepsRunning) {
  ErrorLogGuard::Expect("sprite missing: ");
  ErrorLogGuard::Expect("未包含该音乐: ");
  ErrorLogGuard::Expect(" 音效!!!");
  ErrorLogGuard::Expect("未找到资源,路径为: ");
  fs::path dir = MakeTempDir("missing-resources");
  fs::path root = CopyOfTheAssetsWithout(
      dir, {"GameRes/Sound/Exp04_Sound.wav", "GameRes/Sound/Bk01_Sound.wav", "GameRes/Sprite/BG_Game.png",
            "ZebDlg.json", "GameRes/Prefabs/Prefab_GameOver.json"});
  {
    TestGame::Config config;
    config.mNetwork = "offline";
    config.mScene = "GameLayer";
    config.mResourceRoot = root;
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.mLog.Contains("未发现 Exp04_Sound 音效!!!", LogLevel::kError));
    EXPECT_TRUE(game.mLog.Contains("未发现 Bk01_Sound 音效!!!", LogLevel::kError));
    EXPECT_TRUE(game.mLog.Contains("未包含该音乐: Bk01_Sound", LogLevel::kError));
    // The counterpart to the checks above: a sound whose file is still there must not be reported.
    EXPECT_FALSE(game.mLog.Contains("未发现 Exp01_Sound 音效!!!"));
    EXPECT_EQ(game.mLog.Count("sprite missing: GameRes/Sprite/BG_Game"), 1);
    SoundManager* sound = SoundManager::GetIntance();
    EXPECT_EQ(sound->GetSource(SoundType::Exp04_Sound), nullptr);
    EXPECT_NE(sound->GetSource(SoundType::Exp01_Sound), nullptr);

    // The missing sound and music stay silent.
    game.GetAudio().ClearCalls();
    sound->PlaySound(SoundType::Exp04_Sound, false, 1.0f);
    sound->PauseBkMusic();
    sound->ResumeBkMusic();
    // Startup calls were cleared just before, so an empty list means that none of these three
    // requests reached the audio device.
    EXPECT_TRUE(game.GetAudio().GetCalls().empty());

    // Offline, the no-network dialog is asked for 1 s in: without its template nothing opens
    // and the level goes on.
    game.StepSeconds(1.5f);
    EXPECT_EQ(game.Find("ZebDlg(Clone)"), nullptr);
    // With no dialog on the screen the flag must stay false, and the state must still be that of
    // normal play.
    EXPECT_FALSE(GameDefine::kIsShowDlg);
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);

    // An assertion rather than an expectation, because the next line uses the pointer.
    ASSERT_NE(GameLayer::pInstance, nullptr);
    GameLayer::pInstance->LoadGameOver(true);
    game.StepSeconds(1.5f);
    EXPECT_TRUE(game.mLog.Contains("未找到资源,路径为: GameRes/Prefabs/Prefab_GameOver", LogLevel::kError));
    // The state moves on to game over although the template for its screen could not be loaded.
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
    game.Step(10);
    // The background sprite is missing as well, so this shows that a frame can still be drawn and
    // saved without it.
    EXPECT_TRUE(game.Screenshot((dir / "shot.png").string()));
    EXPECT_GT(fs::file_size(dir / "shot.png"), 0u);
  }
  fs::remove_all(dir);
}

// The web's packs keep every sound as Ogg Vorbis and no wave: the game finds them all.
TEST(OggSoundsTest, TheGamePlaysEverySoundFromOggClips) {
  fs::path dir = MakeTempDir("ogg-sounds");
  fs::path root = CopyOfTheAssetsWithout(dir, {});
  for (const auto& entry : fs::directory_iterator(root / "GameRes/Sound")) {
    // Files are added to the folder while it is being walked, and the new ones may or may not turn
    // up in the loop. This test skips them either way.
    if (entry.path().extension() != ".wav") continue;
    fs::copy_file(kToneOgg, fs::path(entry.path()).replace_extension(".ogg"));
    fs::remove(entry.path());
  }
  {
    TestGame::Config config;
    config.mResourceRoot = root;
    config.mScene = "GameLayer";
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(game.mLog.Contains("音效!!!"));
    EXPECT_FALSE(game.mLog.Contains("not an Ogg Vorbis clip"));
    SoundManager* sound = SoundManager::GetIntance();
    // The sound types are used as indexes from 0 up to End, which is itself not a sound.
    for (int i = 0; i < static_cast<int>(SoundType::End); ++i) {
      const AudioSource* source = sound->GetSource(static_cast<SoundType>(i));
      ASSERT_NE(source, nullptr) << i;
      ASSERT_NE(source->GetClip(), nullptr) << i;
      // Every sound was replaced by the same tone, so a length of a quarter second shows that the
      // clip came from the Ogg copy.
      EXPECT_NEAR(source->GetClip()->Seconds(), 0.25f, 0.005f) << i;
    }
    game.GetAudio().ClearCalls();
    sound->PlaySound(SoundType::Exp04_Sound, false, 1.0f);
    const auto& calls = game.GetAudio().GetCalls();
    // Playing a sound may record other calls too, so the play call is searched for. Its buffer
    // then leads to the length of what was really played.
    auto play = std::find_if(calls.begin(), calls.end(), [](const AudioCall& c) { return c.mKind == AudioCall::Kind::kPlay; });
    ASSERT_NE(play, calls.end());
    EXPECT_NEAR(game.GetAudio().GetBufferSeconds(play->mBuffer), 0.25f, 0.005f);
  }
  fs::remove_all(dir);
}

// Without the root templates of the services each one says what is missing, a level still
// starts, and every sound stays silent.
TEST(MissingResourcesTest, MissingRootTemplatesAreNamedAndALevelStillStarts) {
  ErrorLogGuard::Expect("root template missing: ");
  ErrorLogGuard::Expect("未包含该音乐: ");
  fs::path dir = MakeTempDir("missing-roots");
  // The log names templates without their extension, while the removal below needs file names, so
  // the two lists must be kept in step.
  const std::vector<std::string> roots = {"ABManager", "GameRes", "SoundManager", "SoundObj"};
  fs::path root = CopyOfTheAssetsWithout(dir, {"ABManager.json", "GameRes.json", "SoundManager.json", "SoundObj.json"});
  {
    TestGame::Config config;
    config.mResourceRoot = root;
    config.mScene = "GameLayer";
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    for (const std::string& name : roots) {
      EXPECT_TRUE(game.mLog.Contains("root template missing: " + name, LogLevel::kError)) << name;
    }
    game.Step(30);
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
    EXPECT_NE(GameLayer::pInstance, nullptr);
    // The sound manager itself can still be reached without its template; it just has no source to
    // offer, and a request to play must then leave the device untouched.
    EXPECT_EQ(SoundManager::GetIntance()->GetSource(SoundType::Exp01_Sound), nullptr);
    game.GetAudio().ClearCalls();
    SoundManager::GetIntance()->PlaySound(SoundType::Exp01_Sound, false, 1.0f);
    EXPECT_TRUE(game.GetAudio().GetCalls().empty());
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
