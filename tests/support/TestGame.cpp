/*
 * Runs a whole game in-process for tests and measures what it draws. The constructor builds and
 * starts the app over a data directory; gestures turn canvas points into queued touches and step
 * frames, so the game handles them as it runs. The drawing checks share one method, which renders
 * the same moment with and without an object and marks the pixels that differ; contrast and bounds
 * are worked out from that mask. The asset folder travels through a process-wide environment
 * variable, so it belongs to the process rather than to one game.
 */
#include "support/TestGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "board/Block.h"
#include "board/Manager.h"
#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Drawer.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/PixelImage.h"
#include "toolkit/ZebCanvas.h"

std::filesystem::path MakeTempDir(const std::string& pPrefix) {
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // create_directory returns true only when this call made the directory, so a name already
    // taken leads to another random number rather than a shared folder.
    auto dir = std::filesystem::temp_directory_path() / (pPrefix + "-" + std::to_string(device()));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  return std::filesystem::temp_directory_path() / pPrefix;
}

std::filesystem::path ShotPath(const std::string& pName) {
  const char* dir = std::getenv("IDIOM_HUNT_SHOT_DIR");
  // Each test process keeps its own folder, so parallel runs never write over each other's pictures.
  std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir)
                                             : std::filesystem::temp_directory_path() /
                                                   ("idiom-hunt-shots-" + std::to_string(getpid()));
  // With the error code nothing is thrown here; a folder that can't be made shows up only when the
  // picture is saved.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder / pName;
}

TestGame::TestGame() : TestGame(Config{}) {}

TestGame::TestGame(const Config& pConfig) {
  mDataDir = pConfig.mDataDir;
  if (mDataDir.empty()) {
    mDataDir = MakeTempDir("idiom-hunt-test");
    mOwnsDataDir = true;
  }
  // Set before GameApp exists, so that its start already sees it. The else branch clears a value
  // inherited from the shell.
  if (!pConfig.mResourceRoot.empty()) setenv("IDIOM_HUNT_ASSETS_DIR", pConfig.mResourceRoot.c_str(), 1);
  else unsetenv("IDIOM_HUNT_ASSETS_DIR");
  AppOptions options;
  options.mHeadless = true;
  options.mRecordSoundCalls = true;
  options.mScreenWidth = pConfig.mWidth;
  options.mScreenHeight = pConfig.mHeight;
  options.mLanguage = pConfig.mLanguage;
  options.mNetwork = pConfig.mNetwork;
  options.mSeed = pConfig.mSeed;
  options.mDataDir = mDataDir.string();
  options.mPlayDifficulty = pConfig.mPlayDifficulty;
  options.mPlayLevel = pConfig.mPlayLevel;
  options.mDeveloper = pConfig.mDeveloper;
  options.mAdverts = pConfig.mAdverts;
  options.mStoreLink = pConfig.mStoreLink;
  mApp = std::make_unique<GameApp>(options);
  mStarted = mApp->Start(pConfig.mScene);
}

TestGame::~TestGame() {
  // The app goes first, so nothing in it still uses the data directory when that is removed. A
  // directory given through Config stays, which lets a later game start over the same data.
  mApp.reset();
  unsetenv("IDIOM_HUNT_ASSETS_DIR");
  if (mOwnsDataDir) {
    std::error_code ec;
    std::filesystem::remove_all(mDataDir, ec);
  }
}

void TestGame::Step(int pFrames) {
  for (int i = 0; i < pFrames; ++i) mApp->StepFrame(false);
}

// Counts 60 frames to the second and rounds to the nearest: 0.7 s is 42 frames, and 2.75 s (165
// plus the half) is 165.
void TestGame::StepSeconds(float pSeconds) { Step(static_cast<int>(pSeconds * 60.0f + 0.5f)); }

platform::RecordingAudioDevice& TestGame::GetAudio() {
  // The static cast relies on the constructor always setting mHeadless.
  return static_cast<platform::HeadlessBackend&>(mApp->GetBackend()).GetRecordingAudio();
}

std::vector<platform::AudioCall> TestGame::PlaysOf(SoundType pType) {
  std::vector<platform::AudioCall> plays;
  platform::AudioSource* source = SoundManager::GetIntance()->GetSource(pType);
  if (!source || !source->GetClip()) return plays;
  for (const platform::AudioCall& call : GetAudio().GetCalls()) {
    // Calls are matched by the buffer of the clip the source holds now, so types that share a
    // buffer are counted together.
    if (call.mKind == platform::AudioCall::Kind::kPlay && call.mBuffer == source->GetClip()->mBuffer) plays.push_back(call);
  }
  return plays;
}

platform::Object* TestGame::Find(const std::string& pName) {
  // Tries pName as a path first, then as a plain object name.
  if (platform::Object* o = GetEngine().FindPath(pName)) return o;
  return GetEngine().FindObject(pName);
}

void TestGame::Tap(float pX, float pY) {
  platform::Vector3 screen = platform::Camera::WorldToScreenPoint({pX, pY, 0});
  platform::Input::QueueTouch(platform::TouchPhase::kBegan, screen.x, screen.y);
  // Press and release are queued in separate frames, so the game sees the finger down for a frame.
  // A tap therefore advances the game by two frames.
  Step();
  platform::Input::QueueTouch(platform::TouchPhase::kEnded, screen.x, screen.y);
  Step();
}

void TestGame::TapObject(const platform::Object* pObject) {
  platform::Vector3 at = pObject->GetWorldPosition();
  Tap(at.x, at.y);
}

platform::Vector3 TestGame::CanvasToScreen(const platform::Vector3& pCanvas) {
  return ZebCanvas::GetScreenPointByUIPoint(pCanvas);
}

void TestGame::Touch(platform::TouchPhase pPhase, const platform::Vector3& pCanvas) {
  platform::Vector3 screen = CanvasToScreen(pCanvas);
  platform::Input::QueueTouch(pPhase, screen.x, screen.y);
  Step();
}

void TestGame::Drag(const platform::Vector3& pFrom, const platform::Vector3& pTo, int pFrames) {
  Touch(platform::TouchPhase::kBegan, pFrom);
  // Starts at 1 because the press already reported pFrom; the last move has a fraction of 1 and
  // lands on pTo. With the default 6 moves the gesture takes 8 frames.
  for (int i = 1; i <= pFrames; ++i) {
    Touch(platform::TouchPhase::kMoved, platform::Vector3::Lerp(pFrom, pTo, static_cast<float>(i) / pFrames));
  }
  Touch(platform::TouchPhase::kEnded, pTo);
}

platform::Object* TestGame::ShowResult(bool pIsWin) {
  if (!GameLayer::pInstance) return nullptr;
  GameLayer::pInstance->LoadGameOver(pIsWin);
  StepSeconds(2.75f);
  if (platform::Object* close = Find("HouseAd/Creative/CloseButton")) {
    TapObject(close);
    StepSeconds(0.5f);
  }
  return Find("Prefab_GameOver(Clone)");
}

bool TestGame::Screenshot(const std::string& pFile) {
  GetEngine().Draw();
  return mApp->GetBackend().GetRenderer().SaveScreenshot(pFile);
}

bool TestGame::ReadFrame(platform::PixelImage& pOut) {
  GetEngine().Draw();
  auto* headless = dynamic_cast<platform::HeadlessBackend*>(&mApp->GetBackend());
  return headless && headless->GetSdlRenderer().ReadFrame(pOut);
}

std::vector<std::string> TestGame::WrappedLines(const platform::Object* pText) {
  auto* headless = dynamic_cast<platform::HeadlessBackend*>(&mApp->GetBackend());
  auto* text = pText ? pText->GetComponent<platform::Text>() : nullptr;
  if (!headless || !text) return {};
  // Font size times world scale and pixels per unit: 30 at scale 2 and 1.5 pixels per unit is 90
  // pixels. fabs keeps a mirrored object's size positive.
  float pixels = text->GetFontSize() * std::fabs(pText->GetWorldScale().y) * platform::Drawer::PixelsPerUnit();
  return headless->GetSdlRenderer().WrapLines(text->GetText(), pixels, std::fabs(platform::Drawer::QuadOf(*pText).mWidth));
}

namespace {
// Turns an sRGB channel into linear light, the form in which the luminance weights apply.
double Channel(float pValue) {
  return pValue <= 0.04045f ? pValue / 12.92 : std::pow((pValue + 0.055) / 1.055, 2.4);
}
double Luminance(const platform::Color& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
}  // namespace

bool TestGame::ReadOwnPixels(platform::Object* pObject, platform::PixelImage& pWith, platform::PixelImage& pWithout,
                             std::vector<bool>& pDrawn) {
  // The renderer swaps a picture for a ready-scaled copy once it is drawn at one size for a
  // few frames, which shifts its pixels by a shade: a few frames first, and only clear
  // differences count.
  for (int i = 0; i < 3; ++i) ReadFrame(pWith);
  if (!pObject || !ReadFrame(pWith)) return false;
  pObject->SetActive(false);
  bool read = ReadFrame(pWithout);
  // Switched back on before the result is checked, so a failed read doesn't leave the object
  // hidden. It ends active whatever it was before.
  pObject->SetActive(true);
  if (!read || pWithout.mPixels.size() != pWith.mPixels.size()) return false;
  pDrawn.assign(pWith.mPixels.size(), false);
  for (size_t i = 0; i < pWith.mPixels.size(); ++i) {
    std::uint32_t a = pWith.mPixels[i], b = pWithout.mPixels[i];
    int difference = 0;
    for (int shift : {0, 8, 16}) difference += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    // Sums the differences of three colour bytes, leaving out the top byte. A change of 8 in each
    // gives 24 and is ignored; 9, 8 and 8 give 25 and count.
    pDrawn[i] = difference > 24;
  }
  return true;
}

double TestGame::DrawnTextContrast(platform::Object* pText) {
  auto* text = pText ? pText->GetComponent<platform::Text>() : nullptr;
  return text ? DrawnContrast(pText, text->GetColor()) : 0.0;
}

double TestGame::DrawnContrast(platform::Object* pObject, const platform::Color& pInk) {
  platform::PixelImage with, without;
  std::vector<bool> drawn;
  if (!ReadOwnPixels(pObject, with, without, drawn)) return 0.0;
  const platform::Color& ink = pInk;
  double r = 0, g = 0, b = 0;
  long count = 0;
  for (int y = 0; y < with.mHeight; ++y) {
    for (int x = 0; x < with.mWidth; ++x) {
      if (!drawn[static_cast<size_t>(y * with.mWidth + x)]) continue;
      // Only the letters' solid cores: their antialiased edges are part text, part background.
      platform::Color drawn = with.At(x, y);
      // Channels run from 0 to 1: a pixel off by 0.03 in each (0.09) is kept, one off by 0.05 in
      // each (0.15) is skipped.
      if (std::fabs(drawn.r - ink.r) + std::fabs(drawn.g - ink.g) + std::fabs(drawn.b - ink.b) > 0.12f) continue;
      platform::Color under = without.At(x, y);
      r += under.r;
      g += under.g;
      b += under.b;
      ++count;
    }
  }
  // Too few solid pixels give no reliable mean; this also keeps the division below from a zero
  // count.
  if (count < 20) return 0.0;
  platform::Color mean{static_cast<float>(r / count), static_cast<float>(g / count), static_cast<float>(b / count), 1};
  double a = Luminance(ink) + 0.05, c = Luminance(mean) + 0.05;
  // Lighter over darker, so the order of ink and background doesn't matter. White on black gives
  // 1.05 / 0.05 = 21, equal colours give 1.
  return std::max(a, c) / std::min(a, c);
}

bool TestGame::DrawnBounds(platform::Object* pObject, float pBounds[4]) {
  platform::PixelImage with, without;
  std::vector<bool> drawn;
  if (!ReadOwnPixels(pObject, with, without, drawn)) return false;
  int left = with.mWidth, right = -1, top = with.mHeight, bottom = -1;
  for (int y = 0; y < with.mHeight; ++y) {
    for (int x = 0; x < with.mWidth; ++x) {
      if (!drawn[static_cast<size_t>(y * with.mWidth + x)]) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // right keeps its starting -1 only if no pixel was marked; pBounds is then left untouched.
  if (right < 0) return false;
  // Frame rows run from the top; the screen's y and the canvas's from the bottom.
  platform::Vector3 low = platform::Camera::ScreenToWorldPoint({static_cast<float>(left), static_cast<float>(with.mHeight - 1 - bottom), 0});
  // Takes the outer edges of the last pixels. In a frame 1920 high, rows 100 to 109 run from y
  // 1810 to 1820, the full 10 pixels.
  platform::Vector3 high = platform::Camera::ScreenToWorldPoint({static_cast<float>(right + 1), static_cast<float>(with.mHeight - top), 0});
  pBounds[0] = low.x, pBounds[1] = low.y, pBounds[2] = high.x, pBounds[3] = high.y;
  return true;
}

float TestGame::MeanBrightness() {
  platform::PixelImage frame;
  // -1 lies outside the 0 to 1 range, so a failed read can't pass for a black frame.
  if (!ReadFrame(frame) || frame.mPixels.empty()) return -1.0f;
  double sum = 0;
  for (std::uint32_t pixel : frame.mPixels) sum += ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
  return static_cast<float>(sum / (3.0 * 255.0 * static_cast<double>(frame.mPixels.size())));
}

void TestGame::WinLevel() {
  StepSeconds(0.5f);  // the board takes touches from 0.4 s on
  // Needs a level in play. The targets come from this one snapshot, while block positions are
  // looked up anew for each drag.
  const nlohmann::json state = nlohmann::json::parse(StateDump::ToJson());
  const Manager* board = GameLayer::pInstance->mManager;
  auto at = [&](const nlohmann::json& pCell) {
    // A cell is a pair of indices into mBlocks, and the block's local position serves as the
    // canvas point for the drag.
    return board->mBlocks[pCell[0].get<size_t>()][pCell[1].get<size_t>()]->GetObject()->GetLocalPosition();
  };
  for (const auto& target : state["targets"]) {
    if (GameLayer::pInstance->mIsWin) break;
    // The first and last cells are enough, since the drag's even moves pass over those between.
    Drag(at(target["cells"].front()), at(target["cells"].back()));
    StepSeconds(0.2f);
  }
}
