#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "support/ScreenStates.h"
#include "platform/Screen.h"

using platform::Object;
using platform::Vector3;

// Where the screens put their panels, buttons and pictures, on every phone shape from a 4:3
// tablet to a 21:9 phone.
namespace {

struct Shape {
  int mWidth, mHeight;
};
const Shape kShapes[] = {{1536, 2048}, {1080, 1920}, {1080, 2400}, {1080, 2520}};
const char* const kLanguages[] = {"ChineseSimplified", "ChineseTraditional", "English"};
// Nothing a player reads or presses comes nearer to the screen's edge than this (canvas units).
constexpr float kMargin = 8.0f;
// The transparent band around a panel's card that its shadow takes, in the picture's units.
constexpr float kPanelShadow = 10.0f;

using Box = CanvasBox;

bool IsPanel(const platform::Sprite* pSprite) {
  return pSprite && pSprite->mPath.find("UI_Panel") != std::string::npos;
}

// Every picture and text shown under pRoot (full-screen dims and backgrounds left out), with
// the panels' shadow bands taken off.
void CollectShown(const Object* pRoot, std::vector<std::pair<std::string, Box>>& pOut) {
  if (!pRoot->IsActiveSelf()) return;
  bool fullScreen = pRoot->GetSize().x >= 440.0f;
  if (!fullScreen) {
    if (auto* image = pRoot->GetComponent<platform::Image>(); image && image->GetSprite()) {
      float inset = IsPanel(image->GetSprite()) ? kPanelShadow * pRoot->GetSize().x / (image->GetSprite()->mWidth / 4.0f) : 0.0f;
      pOut.emplace_back(pRoot->GetName(), CanvasBoxOf(pRoot, inset));
    }
    if (auto* text = pRoot->GetComponent<platform::Text>(); text && !text->GetText().empty()) {
      pOut.emplace_back(pRoot->GetName() + " \"" + text->GetText() + "\"", CanvasBoxOf(pRoot));
    }
  }
  for (int i = 0; i < pRoot->GetChildCount(); ++i) CollectShown(pRoot->GetChild(i), pOut);
}

struct ScreenCase {
  const char* mState;
  std::vector<const char*> mRoots;  // what the state shows over the scene below it
};
const ScreenCase kScreens[] = {
    {"menu_developer", {"Canvas/Group", "Canvas/TESTButton"}},
    {"rating_dialog", {"Canvas/ZebDlg(Clone)"}},
    {"no_network", {"Canvas/ZebDlg(Clone)"}},
    {"pause", {"Prefab_GamePause(Clone)"}},
    {"lost", {"Prefab_GameOver(Clone)"}},
    {"won", {"Prefab_GameOver(Clone)"}},
    {"player_info", {"Prefab_PlayerInfo(Clone)"}},
    {"house_advert", {"HouseAd"}},
    {"checking_tool", {"Canvas/Content"}},
};

}  // namespace

TEST(ScreenLayoutTest, EveryPanelButtonAndCloseButtonKeepsAMarginFromTheScreenEdge) {
  for (const Shape& shape : kShapes) {
    for (const char* language : kLanguages) {
      for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(std::string(screen.mState) + " " + language + " " + std::to_string(shape.mWidth) + "x" +
                     std::to_string(shape.mHeight));
        StateGame state(*FindScreenState(screen.mState), language, shape.mWidth, shape.mHeight);
        ASSERT_TRUE(state.mReached);
        const Box inside{-platform::Screen::CanvasWidth() / 2 + kMargin, -300 + kMargin, platform::Screen::CanvasWidth() / 2 - kMargin,
                         300 - kMargin};
        std::vector<std::pair<std::string, Box>> shown;
        for (const char* root : screen.mRoots) {
          Object* object = state.mGame.Find(root);
          ASSERT_NE(object, nullptr) << root;
          CollectShown(object, shown);
        }
        ASSERT_FALSE(shown.empty());
        for (const auto& [name, box] : shown) {
          EXPECT_TRUE(box.Inside(inside))
              << name << " at " << box.Describe() << " outside " << inside.Describe();
        }
      }
    }
  }
}

namespace {
// Pictures of words and the logo: drawn in any other proportions than their file's, their
// letters look squashed.
bool IsCaption(const platform::Sprite* pSprite) {
  if (!pSprite) return false;
  for (const char* prefix : {"M_Word", "GL_Level", "GO_Win", "GO_Lose", "P_Word", "M_Logo", "AD_House"}) {
    if (pSprite->mPath.find(std::string("/") + prefix) != std::string::npos) return true;
  }
  return false;
}

void CollectCaptions(const Object* pRoot, std::vector<const Object*>& pOut) {
  if (!pRoot->IsActiveSelf()) return;
  if (auto* image = pRoot->GetComponent<platform::Image>(); image && IsCaption(image->GetSprite())) pOut.push_back(pRoot);
  for (int i = 0; i < pRoot->GetChildCount(); ++i) CollectCaptions(pRoot->GetChild(i), pOut);
}
}  // namespace

TEST(ScreenLayoutTest, EveryCaptionPictureKeepsItsProportionsInEveryLanguage) {
  for (const char* language : kLanguages) {
    for (const char* stateName : {"menu", "start_easy", "start_medium", "start_hard", "pause", "won", "lost",
                                  "house_advert"}) {
      SCOPED_TRACE(std::string(stateName) + " " + language);
      StateGame state(*FindScreenState(stateName), language, 1080, 1920);
      ASSERT_TRUE(state.mReached);
      std::vector<const Object*> captions;
      for (const char* root : {"Canvas", "Prefab_GameOver(Clone)", "Prefab_GamePause(Clone)", "HouseAd"}) {
        if (Object* object = state.mGame.Find(root)) CollectCaptions(object, captions);
      }
      ASSERT_FALSE(captions.empty());
      for (const Object* caption : captions) {
        const platform::Sprite* sprite = caption->GetComponent<platform::Image>()->GetSprite();
        // The picture's own rectangle and scale: a button's bounce may stretch it for a moment.
        Vector3 scale = caption->GetLocalScale();
        float drawn = caption->GetSize().x * std::fabs(scale.x) / (caption->GetSize().y * std::fabs(scale.y));
        float file = static_cast<float>(sprite->mWidth) / static_cast<float>(sprite->mHeight);
        EXPECT_NEAR(drawn / file, 1.0f, 0.01f) << sprite->mPath << " drawn at " << caption->GetSize().x << " x "
                                               << caption->GetSize().y;
      }
    }
  }
}

// The checking tool's page keeps its three columns inside the panel's inner line, clear of
// the corner ornaments, on every shape.
TEST(ScreenLayoutTest, TheCheckingToolsColumnsStandInsideThePanelsInnerLine) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.mWidth) + "x" + std::to_string(shape.mHeight));
    StateGame state(*FindScreenState("checking_tool"), "ChineseTraditional", shape.mWidth, shape.mHeight);
    ASSERT_TRUE(state.mReached);
    Object* panel = state.mGame.Find("Canvas/Content/Panel");
    Object* tool = state.mGame.Find("Canvas/Content/CheckWord");
    ASSERT_TRUE(panel && tool);
    // The card's inner line: 11 units inside the card, itself inside a 10-unit shadow band (14
    // at the bottom).
    platform::Vector2 half{panel->GetSize().x / 2, panel->GetSize().y / 2};
    Vector3 low = panel->TransformPoint({-half.x + 21, -half.y + 25, 0});
    Vector3 high = panel->TransformPoint({half.x - 21, half.y - 21, 0});
    int cells = 0;
    for (int i = 0; i < tool->GetChildCount(); ++i) {
      Object* cell = tool->GetChild(i);
      if (cell->GetName().rfind("Word", 0) != 0 || !cell->IsActiveSelf()) continue;
      ++cells;
      Box box = CanvasBoxOf(cell);
      EXPECT_TRUE(box.Inside({low.x, low.y, high.x, high.y}))
          << cell->GetComponent<platform::Text>()->GetText() << " at " << box.Describe();
    }
    EXPECT_EQ(cells, 39);
  }
}
