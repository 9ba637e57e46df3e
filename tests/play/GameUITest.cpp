#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/sdl/PixelImage.h"
#include "play/Box.h"
#include "play/BoxGroup.h"
#include "play/BoxSmallGroup.h"
#include "play/GameUI.h"
#include "play/TargetManager.h"
#include "results/GamePause.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"
#include "toolkit/ZebCanvas.h"

using platform::Object;
using platform::Vector3;

namespace {

std::unique_ptr<TestGame> StartLevel(int pWidth, int pHeight, int pDifficulty, int pLevel,
                                     const std::string& pLanguage = "ChineseSimplified") {
  TestGame::Config config;
  config.mSeed = 3;
  config.mLanguage = pLanguage;
  config.mWidth = pWidth;
  config.mHeight = pHeight;
  config.mPlayDifficulty = pDifficulty;
  config.mPlayLevel = pLevel;
  auto game = std::make_unique<TestGame>(config);
  game->Step(2);
  return game;
}

GameUI* Hud() { return GameLayer::pInstance->mGameUI; }
Object* Part(const std::string& pName) { return Hud()->GetObject()->Find(pName); }
std::string SpriteOf(const std::string& pName) { return Part(pName)->GetComponent<platform::Image>()->GetSprite()->mPath; }
std::string TextOf(const std::string& pName) { return Part(pName)->GetComponent<platform::Text>()->GetText(); }

struct Rect {
  float mLeft, mBottom, mRight, mTop;
  bool Overlaps(const Rect& p) const { return mLeft < p.mRight && p.mLeft < mRight && mBottom < p.mTop && p.mBottom < mTop; }
  Rect Grown(float pBy) const { return {mLeft - pBy, mBottom - pBy, mRight + pBy, mTop + pBy}; }
};

Rect WorldRect(const Object* pObject) {
  Vector3 c = pObject->GetWorldPosition();
  Vector3 s = pObject->GetWorldScale();
  float w = pObject->GetSize().x * s.x, h = pObject->GetSize().y * s.y;
  float px = pObject->GetPivot().x, py = pObject->GetPivot().y;
  return {c.x - px * w, c.y - py * h, c.x + (1 - px) * w, c.y + (1 - py) * h};
}


int PauseScreens() {
  int count = 0;
  Object* canvas = GameLayer::pInstance->mGameLayerCanvas;
  for (int i = 0; i < canvas->GetChildCount(); ++i) {
    if (!canvas->GetChild(i)->IsDestroyed() && canvas->GetChild(i)->GetComponent<GamePause>()) ++count;
  }
  return count;
}

// Fills the slots of two idioms, the second still popping.
void FillSomeSlots(TestGame& pGame) {
  BoxGroup* boxes = GameLayer::pInstance->mManager->mTargetManager->mBoxGroup;
  for (const char16_t* idiom : {u"一马当先", u"画龙点睛"}) {
    BoxSmallGroup* group = BoxSmallGroup::Create();
    for (const char16_t* c = idiom; *c; ++c) {
      Box* box = boxes->GetBox();
      box->InitWord(GameDefine::CharToString(*c));
      group->Add(box);
    }
    group->BeginExcute();
    pGame.Step(idiom[0] == u'一' ? 60 : 20);
  }
}

}  // namespace

// The level number, its caption and the difficulty picture in the phone's language.
TEST(GameUITest, ShowsTheLevelTheDifficultyAndTenLivesInThePhonesLanguage) {
  struct Case {
    const char* mLanguage;
    int mDifficulty, mLevel;
    const char* mLevelPicture;
    const char* mDifficultyPicture;
  };
  const Case cases[] = {
      {"ChineseSimplified", 1, 7, "GL_Level_CN", "M_Word01_CN"},
      {"ChineseTraditional", 2, 12, "GL_Level_CTW", "M_Word02_CTW"},
      {"English", 3, 1, "GL_Level_EN", "M_Word03_EN"},
      {"French", 2, 305, "GL_Level_EN", "M_Word02_EN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mLanguage);
    auto game = StartLevel(1080, 1920, c.mDifficulty, c.mLevel, c.mLanguage);
    ASSERT_EQ(Hud(), GameLayer::pInstance->mGameUI);
    EXPECT_EQ(TextOf("LevelNum"), ":" + std::to_string(c.mLevel));
    EXPECT_EQ(SpriteOf("Level"), std::string("GameRes/Sprite/") + c.mLevelPicture);
    EXPECT_EQ(SpriteOf("GameDifficulty"), std::string("GameRes/Sprite/") + c.mDifficultyPicture);
    EXPECT_EQ(TextOf("LifeNum"), "x10");
    EXPECT_EQ(Hud()->mLifeNum, 10);
    // Captions keep their picture's shape.
    const platform::Sprite* sprite = Part("GameDifficulty")->GetComponent<platform::Image>()->GetSprite();
    EXPECT_NEAR(Part("GameDifficulty")->GetSize().x / Part("GameDifficulty")->GetSize().y,
                static_cast<float>(sprite->mWidth) / static_cast<float>(sprite->mHeight), 1e-3f);
  }
}

// One block square, at the top-right corner just above the board, on every board size.
TEST(GameUITest, TheHintButtonSitsAboveTheBoardsTopRightCorner) {
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    SCOPED_TRACE(difficulty);
    auto game = StartLevel(1080, 1920, difficulty, 3);
    Manager* board = GameLayer::pInstance->mManager;
    Object* hint = Part("Hint");
    EXPECT_EQ(hint->GetSize().x, board->mSizeDelta.x);
    EXPECT_EQ(hint->GetSize().y, board->mSizeDelta.x);
    Vector3 at = board->GetPoint(static_cast<float>(Manager::kMaxX) - 0.75f, static_cast<float>(Manager::kMaxY) + 0.25f);
    EXPECT_EQ(hint->GetLocalPosition(), at);
    EXPECT_NEAR(hint->GetWorldPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(hint->GetWorldPosition().y, at.y, 1e-3f);
  }
}

// On every common phone shape the top bar stays on screen, its pieces apart, and clear of the
// slots and the hint button.
TEST(GameUITest, TheTopBarFitsTheScreenAndLeavesTheSlotsFree) {
  struct Screen {
    int mWidth, mHeight;
  };
  const Screen screens[] = {{1536, 2048}, {1668, 2224}, {1200, 1920}, {1080, 1920}, {1440, 2560}, {1080, 2160},
                            {1080, 2340}, {1080, 2400}, {1080, 2520}, {720, 1600}};
  const char* const kBar[] = {"LevelBk", "GameDifficulty", "LifeBk", "PauseButton"};
  struct Language {
    const char* mName;
    int mDifficulty;  // the widest difficulty picture of the language
  };
  for (const Screen& s : screens) for (Language language : {Language{"ChineseSimplified", 3}, Language{"English", 2}}) {
    SCOPED_TRACE(std::to_string(s.mWidth) + "x" + std::to_string(s.mHeight) + " " + language.mName);
    auto game = StartLevel(s.mWidth, s.mHeight, language.mDifficulty, 4, language.mName);
    const float halfW = ZebCanvas::kCanvasSizeX * 0.5f;
    std::vector<Rect> taken;
    for (Box* box : GameLayer::pInstance->mManager->mTargetManager->mBoxGroup->mBoxList) {
      taken.push_back(WorldRect(box->GetObject()->Find("Box")));
    }
    taken.push_back(WorldRect(Part("Hint")));
    for (const char* name : {"LevelBk", "Level", "LevelNum", "GameDifficulty", "LifeBk", "LifeIcon", "LifeNum",
                             "PauseButton"}) {
      SCOPED_TRACE(name);
      Rect r = WorldRect(Part(name));
      EXPECT_GE(r.mLeft, -halfW);
      EXPECT_LE(r.mRight, halfW);
      EXPECT_LE(r.mTop, 300.0f);
      for (const Rect& t : taken) EXPECT_FALSE(r.Overlaps(t));
    }
    for (size_t i = 0; i < std::size(kBar); ++i) {
      for (size_t j = i + 1; j < std::size(kBar); ++j) {
        // At least 8 units apart, so no two pieces look glued together.
        EXPECT_FALSE(WorldRect(Part(kBar[i])).Grown(4).Overlaps(WorldRect(Part(kBar[j])).Grown(4))) << kBar[i] << " " << kBar[j];
      }
    }
    // The caption and the number stay inside their pill.
    Rect pill = WorldRect(Part("LevelBk"));
    EXPECT_GE(WorldRect(Part("Level")).mLeft, pill.mLeft);
    EXPECT_LE(WorldRect(Part("LifeNum")).mRight, WorldRect(Part("LifeBk")).mRight);
  }
}

// On tall phones the difficulty picture sits 42 units below where it is laid out, in the row
// of the bar, which comes down from under the notch with it.
TEST(GameUITest, OnTallPhonesTheDifficultyPictureMovesDownFromUnderTheNotch) {
  auto phone = StartLevel(1080, 1920, 1, 3);
  const float laidOut = Part("GameDifficulty")->GetLocalPosition().y + GameUI::TopBarInset();
  phone.reset();
  auto tall = StartLevel(1080, 2160, 1, 3);
  ASSERT_EQ(GameDefine::kPhoneType, PhoneType::kIPhoneX);
  const float y = Part("GameDifficulty")->GetLocalPosition().y;
  EXPECT_FLOAT_EQ(y, laidOut - 42.0f);
  EXPECT_NEAR(y, Part("LevelBk")->GetLocalPosition().y, Part("LevelBk")->GetSize().y * 0.5f);
}

// The bar keeps clear of the band a phone's status bar and notch cover: the band the platform
// reports (a browser's safe area), or on screens taller than 16:9 a band of its own; and a
// small gap on every screen.
TEST(GameUITest, TheTopBarStaysBelowTheStatusBarAndTheNotch) {
  struct Case {
    int mWidth, mHeight;
    int mSafeTopPixels;
    float mClearUnits;  // at least this far from the top edge
  };
  const Case cases[] = {
      {1080, 1920, 0, 6},     {1536, 2048, 0, 6},     {1080, 2400, 0, 36},
      {1080, 2520, 0, 36},    {1080, 1920, 96, 36},   {1170, 2532, 141, 600.0f * 141 / 2532 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mWidth) + "x" + std::to_string(c.mHeight) + " band " + std::to_string(c.mSafeTopPixels));
    auto game = StartLevel(c.mWidth, c.mHeight, 2, 3);
    platform::Screen::SetSafeInsets(c.mSafeTopPixels, 0);
    game->GetEngine().LoadScene("GameLayer");
    game->Step(2);
    for (const char* name : {"LevelBk", "Level", "LevelNum", "GameDifficulty", "LifeBk", "LifeIcon", "LifeNum",
                             "PauseButton"}) {
      EXPECT_LE(WorldRect(Part(name)).mTop, 300.0f - c.mClearUnits + 1e-3f) << name;
    }
    EXPECT_GT(WorldRect(Part("LevelBk")).mTop, 300.0f - c.mClearUnits - 8.0f) << "and not much further down";
    platform::Screen::SetSafeInsets(0, 0);
  }
}

// "关卡:12" is one label: the number starts where the caption's picture ends, on the same line,
// the picture keeps its proportions, and the pair sits in its pill, which grows for long numbers.
TEST(GameUITest, TheLevelCaptionAndItsNumberReadAsOneLabel) {
  struct Case {
    const char* mLanguage;
    int mLevel;
  };
  for (const Case& c : {Case{"ChineseSimplified", 3}, Case{"ChineseTraditional", 47}, Case{"English", 1234},
                        Case{"English", 123456}}) {
    SCOPED_TRACE(std::string(c.mLanguage) + " " + std::to_string(c.mLevel));
    auto game = StartLevel(1080, 1920, 1, c.mLevel, c.mLanguage);
    Rect caption = WorldRect(Part("Level")), number = WorldRect(Part("LevelNum")), pill = WorldRect(Part("LevelBk"));
    EXPECT_NEAR(number.mLeft, caption.mRight, 1e-3f);
    EXPECT_NEAR(number.mBottom + number.mTop, caption.mBottom + caption.mTop, 1e-3f) << "one line";
    const platform::Sprite* sprite = Part("Level")->GetComponent<platform::Image>()->GetSprite();
    EXPECT_NEAR((caption.mRight - caption.mLeft) / (caption.mTop - caption.mBottom),
                static_cast<float>(sprite->mWidth) / static_cast<float>(sprite->mHeight), 1e-3f);
    // The number's own width: a colon and tabular digits of the game's face.
    const float em = Part("LevelNum")->GetComponent<platform::Text>()->GetFontSize();
    const float numberWidth = em * (0.278f + 0.555f * static_cast<float>(std::to_string(c.mLevel).size()));
    EXPECT_GE(caption.mLeft - pill.mLeft, 8.0f);
    EXPECT_GE(pill.mRight - (caption.mRight + numberWidth), 8.0f);
    EXPECT_NEAR(caption.mLeft - pill.mLeft, pill.mRight - (caption.mRight + numberWidth), 1e-3f) << "centred";
    EXPECT_LE(pill.mRight, WorldRect(Part("GameDifficulty")).mLeft) << "clear of the difficulty";
  }
}

TEST(GameUITest, ThePauseButtonPausesThePlayingLevelOnly) {
  auto game = StartLevel(1080, 1920, 1, 3);
  game->StepSeconds(1.0f);
  game->GetAudio().ClearCalls();
  game->TapObject(Part("PauseButton"));
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
  EXPECT_EQ(platform::Time::GetTimeScale(), 0.0f);
  EXPECT_EQ(game->PlayCount(SoundType::Button01_Sound), 1);
  EXPECT_EQ(PauseScreens(), 1);

  // Already paused: nothing more.
  Hud()->PauseGame();
  EXPECT_EQ(game->PlayCount(SoundType::Button01_Sound), 1);
  EXPECT_EQ(PauseScreens(), 1);

  // While the level is being decided: nothing.
  game.reset();
  game = StartLevel(1080, 1920, 1, 3);
  GameLayer::pInstance->LoadGameOver(true);
  game->GetAudio().ClearCalls();
  Hud()->PauseGame();
  EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
  EXPECT_EQ(game->PlayCount(SoundType::Button01_Sound), 0);
  EXPECT_EQ(PauseScreens(), 0);
}

// A level paused in the middle of things (a selection's sound pause, its word shown above the
// board, a wrong run's broken heart) holds still: with its clock stopped nothing asks for
// frames, so the window and the page may sleep until the player touches them.
TEST(GameUITest, APausedLevelAsksForNoFramesWhateverItsClockStoppedIn) {
  auto game = StartLevel(1080, 1920, 1, 2);
  game->StepSeconds(1.0f);
  const auto& cells = GameLayer::pInstance->mManager->mBlocks;
  const Vector3 from = cells[0][0]->GetObject()->GetLocalPosition();
  const Vector3 to = cells[3][0]->GetObject()->GetLocalPosition();
  game->Drag(from, to, 6);
  EXPECT_EQ(game->GetEngine().GetQuietSeconds(), 0) << "the level in play runs its frames";
  Hud()->PauseForInterruption();
  game->StepSeconds(2.0f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
  EXPECT_TRUE(std::isinf(game->GetEngine().GetQuietSeconds()));
}

// The HUD over popped slots on a tablet and on a tall phone, as the player sees it.
TEST(GameUITest, ScreenshotsShowTheHudOnATabletAndATallPhone) {
  struct Shot {
    int mWidth, mHeight;
  };
  for (Shot s : {Shot{1536, 2048}, Shot{1080, 2160}}) {
    std::string name = "hud_" + std::to_string(s.mWidth) + "x" + std::to_string(s.mHeight) + ".png";
    SCOPED_TRACE(name);
    auto game = StartLevel(s.mWidth, s.mHeight, 2, 12);
    FillSomeSlots(*game);
    std::filesystem::path file = ShotPath(name);
    ASSERT_TRUE(game->Screenshot(file.string()));
    platform::PixelImage shot;
    ASSERT_TRUE(platform::PixelImage::Load(file.string(), shot));
    // Each piece of the top bar shows its own colours: the white letters of the difficulty, the
    // red heart, the green pause button, the dark level caption.
    auto count = [&](const char* pPart, auto pColourTest) {
      Rect r = WorldRect(Part(pPart));
      Vector3 a = TestGame::CanvasToScreen({r.mLeft, r.mTop, 0}), b = TestGame::CanvasToScreen({r.mRight, r.mBottom, 0});
      int n = 0;
      for (int y = s.mHeight - static_cast<int>(a.y); y < s.mHeight - static_cast<int>(b.y); ++y) {
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) n += pColourTest(shot.At(x, y)) ? 1 : 0;
      }
      return n;
    };
    EXPECT_GT(count("GameDifficulty", [](platform::Color c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; }), 100);
    EXPECT_GT(count("LifeIcon", [](platform::Color c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.45f; }), 200);
    EXPECT_GT(count("PauseButton", [](platform::Color c) { return c.g > 0.5f && c.r < 0.35f; }), 400);
    EXPECT_GT(count("Level", [](platform::Color c) { return c.r < 0.35f && c.g < 0.3f && c.b < 0.3f; }), 100);
    // Popped slots are a warm walnut brown, never near-black; waiting ones light warm paper.
    // Both are read near a slot's upper-left corner, clear of its character.
    BoxGroup* boxes = GameLayer::pInstance->mManager->mTargetManager->mBoxGroup;
    auto corner = [&](const Box* pBox) {
      const Object* face = pBox->GetObject()->Find("Box");
      const float off = 0.38f * face->GetSize().x;
      Vector3 at = TestGame::CanvasToScreen(face->GetWorldPosition() + Vector3{-off, off, 0});
      return shot.At(static_cast<int>(at.x), s.mHeight - static_cast<int>(at.y));
    };
    const platform::Color done = corner(boxes->mBoxList[0]);
    EXPECT_TRUE(done.r > done.g && done.g > done.b && done.r - done.b > 0.15f) << done.r << " " << done.g << " " << done.b;
    EXPECT_GT(done.r, 0.3f);
    EXPECT_LT(done.r, 0.6f);
    const platform::Color waiting = corner(boxes->mBoxList[20]);
    EXPECT_GT(waiting.g, 0.78f);
    EXPECT_GE(waiting.r, waiting.b);
  }
}
