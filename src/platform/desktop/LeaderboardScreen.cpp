/*
 * Lays out a leaderboard panel from texts and sprite paths prepared by the caller and shows it
 * over the scene. Create makes a surviving root object and Build fills it once; nothing refreshes
 * it afterwards, so newer scores need a newly opened screen. The close button and the back key
 * both end in Close, which destroys the root. The opening animation runs on real time, so it plays
 * even while game time stands still.
 */
#include "platform/desktop/LeaderboardScreen.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace platform {

namespace {
constexpr float kPanelW = 300.0f;
constexpr float kPanelH = 414.0f;
constexpr float kRowH = 50.0f;
constexpr float kRowGap = 12.0f;

// An image of the sprite at the path, or of the colour alone when there is none.
Image* AddImage(Object* pObject, const std::string& pSprite, const Color& pFallback) {
  auto* image = pObject->AddComponent<Image>();
  const Sprite* sprite = pSprite.empty() ? nullptr : Resources::LoadSprite(pSprite);
  image->SetSprite(sprite);
  // The fallback is set only without a sprite, so a loaded one keeps the image's own colour.
  if (!sprite) image->SetColor(pFallback);
  return image;
}

Text* AddText(Object* pParent, const char* pName, const std::string& pText, float pFontSize, const Color& pColor,
              TextAlign pAlign, Vector2 pSize, Vector3 pAt) {
  Object* object = pParent->CreateChild(pName);
  object->SetSize(pSize);
  object->SetLocalPosition(pAt);
  auto* text = object->AddComponent<Text>();
  text->SetText(pText);
  text->SetFontSize(pFontSize);
  text->SetColor(pColor);
  text->SetAlign(pAlign);
  return text;
}
}  // namespace

LeaderboardScreen* LeaderboardScreen::Create(const Content& pContent) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  // The fixed name lets a caller look for an open screen first; Create itself does not check for
  // one.
  Object* root = engine->CreateObject(kObjectName);
  engine->DontDestroyOnLoad(root);
  root->SetAsLastSibling();
  auto* screen = root->AddComponent<LeaderboardScreen>();
  screen->Build(pContent);
  screen->mBack = BackKey::Handler("leaderboards", [screen] {
    screen->Close();
    return true;
  });
  return screen;
}

void LeaderboardScreen::Close() {
  // Given up before the object goes, because the handler holds a bare pointer to this screen.
  mBack.Release();
  GetObject()->Destroy();
}

void LeaderboardScreen::Build(const Content& pContent) {
  Object* root = GetObject();
  root->SetSize({Screen::CanvasWidth() + 4, Screen::kCanvasHeight + 4});
  auto* backdrop = root->AddComponent<Image>();
  const Palette& palette = pContent.mPalette;
  backdrop->SetColor(palette.mBackdrop.WithAlpha(0));

  Object* panel = root->CreateChild("Panel");
  panel->SetSize({kPanelW, kPanelH});
  panel->SetLocalPosition({0, -12, 0});
  AddImage(panel, pContent.mPanelSprite, palette.mPanel);

  // The trophy badge sits on the panel's top edge.
  Object* badge = panel->CreateChild("Badge");
  badge->SetSize({64, 64});
  // The centre is at 203 and the panel's edge at 207, so the 64-unit badge stands 28 units above
  // the edge.
  badge->SetLocalPosition({0, kPanelH / 2 - 4, 0});
  AddImage(badge, pContent.mBadgeSprite, palette.mTitleInk)->SetRaycastTarget(false);

  AddText(panel, "Title", pContent.mTitle, 30, palette.mTitleInk, TextAlign::kCenter, {260, 40}, {0, 136, 0});
  AddText(panel, "Player", pContent.mPlayerLine, 15, palette.mInk.WithAlpha(0.75f), TextAlign::kCenter, {260, 24},
          {0, 103, 0});

  // Rows are 62 units apart: 50, -12, -74, -136. The fourth ends at -161, inside the panel's lower
  // edge at -207; a fifth would reach -223.
  float y = 50;
  for (size_t i = 0; i < pContent.mRows.size(); ++i, y -= kRowH + kRowGap) {
    Object* row = panel->CreateChild("Row" + std::to_string(i));
    row->SetSize({252, kRowH});
    row->SetLocalPosition({0, y, 0});
    AddImage(row, pContent.mRowSprite, palette.mRowFill)->SetRaycastTarget(false);
    // Inside the row's 252 units the title spans -113 to 37 and the score 21 to 111, each aligned
    // towards its own end.
    AddText(row, "Title", pContent.mRows[i].mTitle, 17, palette.mInk, TextAlign::kLeft, {150, kRowH}, {-38, 0, 0});
    AddText(row, "Score", pContent.mRows[i].mScore, 24, palette.mTitleInk, TextAlign::kRight, {90, kRowH}, {66, 0, 0});
  }

  Object* close = panel->CreateChild("CloseButton");
  close->SetSize({40, 40});
  // The button's centre is 14 units inside the corner and its half size is 20, so it overhangs
  // both edges by 6.
  close->SetLocalPosition({kPanelW / 2 - 14, kPanelH / 2 - 14, 0});
  AddImage(close, pContent.mCloseSprite, palette.mTitleInk);
  close->AddComponent<Button>()->AddListener([this] { Close(); });

  // Narrow phones: the panel shrinks to keep a margin on both sides.
  float fit = std::min(1.0f, (Screen::CanvasWidth() - 20) / kPanelW);
  Tween::Fade(backdrop, palette.mBackdrop.a, 0.2f).SetRealTime();
  // Each stage is multiplied by fit, so the pop ends at the fitted size. On a canvas 270 units
  // wide fit is 250 / 300 = 0.83, and the scale goes from 0.72 through 0.86 to 0.83.
  panel->SetLocalScale({fit * 0.86f, fit * 0.86f, 1});
  Sequence::Create(panel)
      .Append(Tween::Scale(panel, {fit * 1.03f, fit * 1.03f, 1}, 0.16f).SetEase(Ease::kLinear))
      .Append(Tween::Scale(panel, {fit, fit, 1}, 0.08f).SetEase(Ease::kLinear))
      .SetRealTime();
}

}  // namespace platform
