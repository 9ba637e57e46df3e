#include "play/GameUI.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "board/Block.h"
#include "board/BoardGrid.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "frame/LevelControl.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/FingerTip.h"
#include "play/LevelRound.h"
#include "play/NewUser.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "records/GameData.h"
#include "services/ABManager.h"
#include "services/SoundManager.h"
#include "toolkit/AddPart.h"
#include "toolkit/ZebCanvas.h"
#include "toolkit/ZebTipClick.h"

using platform::Object;
using platform::Vector3;

namespace {
const char* DifficultyPicture(GameDifficulty pDifficulty) {
  switch (pDifficulty) {
    case GameDifficulty::kSimply: return "M_Word01";
    case GameDifficulty::kMedium: return "M_Word02";
    case GameDifficulty::kHard: return "M_Word03";
  }
  return "M_Word01";
}

// Sets a caption picture and fits the width of its rectangle to the picture's shape, keeping
// the height: the captions of the three languages differ in length.
void SetPicture(Object* pObject, const std::string& pName) {
  if (!pObject) return;
  auto* image = pObject->GetComponent<platform::Image>();
  if (!image) return;
  const platform::Sprite* sprite = ABManager::GetInstance()->Load<platform::Sprite>(pName, GameDefine::GetSpritePath(pName));
  image->SetSprite(sprite);
  if (sprite && sprite->mHeight > 0) {
    float height = pObject->GetSize().y;
    pObject->SetSize({height * static_cast<float>(sprite->mWidth) / static_cast<float>(sprite->mHeight), height});
  }
}

// The top bar is laid out for a canvas of this width; its left pieces keep their distance to
// the left edge and its right pieces to the right edge on wider and narrower screens.
constexpr float kDesignCanvasWidth = 337.5f;
// Every screen keeps this gap above the bar; below a band the phone reports (status bar, notch)
// the gap is kept beneath the band.
constexpr float kTopGap = 6.0f;
// Screens taller than 16:9 have a notch or a camera in the status bar; where the platform
// reports no band, the bar keeps clear of this much (about 110 pixels on a 20:9 phone). The
// difficulty picture, 42 units down on such screens, then sits in the bar's row, and the slots
// below stay free.
constexpr float kTallScreenBand = 30.0f;

bool IsInTopBar(const std::string& pName) { return pName != "Hint" && pName != "FingerTip"; }

void AnchorTopBarToEdges(Object* pHud) {
  const float shift = (ZebCanvas::kCanvasSizeX - kDesignCanvasWidth) * 0.5f;
  for (int i = 0; i < pHud->GetChildCount(); ++i) {
    Object* child = pHud->GetChild(i);
    const std::string& name = child->GetName();
    if (!IsInTopBar(name) || name == "GameDifficulty") continue;
    Vector3 p = child->GetLocalPosition();
    if (p.x < 0.0f) child->SetLocalPosition({p.x - shift, p.y, p.z});
    if (p.x > 0.0f) child->SetLocalPosition({p.x + shift, p.y, p.z});
  }
}

// The difficulty picture is placed on its own (below), the other pieces here.
void MoveTopBarDown(Object* pHud, float pBy) {
  for (int i = 0; i < pHud->GetChildCount(); ++i) {
    Object* child = pHud->GetChild(i);
    if (!IsInTopBar(child->GetName()) || child->GetName() == "GameDifficulty") continue;
    Vector3 p = child->GetLocalPosition();
    child->SetLocalPosition({p.x, p.y - pBy, p.z});
  }
}

// The game's face sets every digit 0.555 em wide and the colon 0.278 em: the width of the
// level number is known without drawing it.
constexpr float kDigitAdvance = 0.555f;
constexpr float kColonAdvance = 0.278f;
constexpr float kPillPadding = 10.0f;

// "关卡" and ":12" read as one label: the number follows the caption's picture as its next
// letter would, and the pair sits centred in its pill, which grows for a long number.
void LayOutLevelLabel(Object* pHud, std::int32_t pLevel) {
  Object* pill = pHud->Find("LevelBk");
  Object* caption = pHud->Find("Level");
  Object* number = pHud->Find("LevelNum");
  auto* text = number ? number->GetComponent<platform::Text>() : nullptr;
  if (!pill || !caption || !text) return;
  const float numberWidth =
      text->GetFontSize() * (kColonAdvance + kDigitAdvance * static_cast<float>(std::to_string(pLevel).size()));
  const float group = caption->GetSize().x + numberWidth;
  const Vector3 at = pill->GetLocalPosition();
  const float left = at.x - pill->GetSize().x * 0.5f;  // the pill keeps its left edge
  const float width = std::max(pill->GetSize().x, group + 2.0f * kPillPadding);
  pill->SetSize({width, pill->GetSize().y});
  pill->SetLocalPosition({left + width * 0.5f, at.y, at.z});
  const float start = left + (width - group) * 0.5f;
  caption->SetLocalPosition({start + caption->GetSize().x * 0.5f, at.y, at.z});
  number->SetSize({std::max(number->GetSize().x, numberWidth + 2.0f), number->GetSize().y});
  number->SetLocalPosition({start + caption->GetSize().x + number->GetSize().x * 0.5f, at.y, at.z});
}
// Pieces of the bar keep at least this much room between them.
constexpr float kPieceGap = 8.0f;

// On a narrow screen the difficulty picture does not fit between the two pills of its row: it
// goes below them instead.
void KeepClearOfThePills(Object* pHud, Object* pDifficulty) {
  const Vector3 d = pDifficulty->GetLocalPosition();
  const float halfW = pDifficulty->GetSize().x * 0.5f, halfH = pDifficulty->GetSize().y * 0.5f;
  bool crowded = false;
  float below = d.y;  // the highest centre that clears both pills from beneath
  for (const char* name : {"LevelBk", "LifeBk"}) {
    Object* pill = pHud->Find(name);
    if (!pill) continue;
    const Vector3 at = pill->GetLocalPosition();
    const float pillW = pill->GetSize().x * 0.5f, pillH = pill->GetSize().y * 0.5f;
    crowded = crowded || (std::abs(at.y - d.y) < pillH + halfH + kPieceGap &&
                          std::abs(at.x - d.x) < pillW + halfW + kPieceGap);
    below = std::min(below, at.y - pillH - kPieceGap - halfH);
  }
  if (crowded) pDifficulty->SetLocalPosition({d.x, below, d.z});
}
}  // namespace

namespace {
LevelRound* BoardRound(Manager* pManager) {
  return pManager && pManager->mTargetManager ? &pManager->mTargetManager->mRound : nullptr;
}
}  // namespace

GameUI::GameUI(LevelControl* pLevel, Manager* pManager, std::function<void()> pOpenPause)
    : mOwnRound(BoardRound(pManager) ? nullptr : std::make_unique<LevelRound>()),
      mRound(mOwnRound ? *mOwnRound : *BoardRound(pManager)),
      mLifeNum(mRound.mLives),
      mLevel(pLevel),
      mManager(pManager),
      mOpenPause(std::move(pOpenPause)) {}

GameUI::~GameUI() = default;

void GameUI::OnStart() {
  Object* self = GetObject();
  const std::int32_t level = GameData::kCurrentLevel;
  AnchorTopBarToEdges(self);
  const float inset = TopBarInset();
  MoveTopBarDown(self, inset);

  if (Object* levelNum = self->Find("LevelNum")) {
    if (auto* text = levelNum->GetComponent<platform::Text>()) text->SetText(":" + std::to_string(level));
  }
  SetPicture(self->Find("Level"), GameDefine::GetPicNameByName("GL_Level"));
  LayOutLevelLabel(self, level);

  mHintObj = self->Find("Hint");
  if (mHintObj) {
    if (auto* button = mHintObj->GetComponent<platform::Button>()) button->AddListener([this] { Hint(); });
    if (Manager* manager = mManager) {
      mHintObj->SetSize({manager->mSizeDelta.x, manager->mSizeDelta.y});
      mHintObj->SetLocalPosition(manager->GetPoint(static_cast<float>(Manager::kMaxX) - 0.75f,
                                                   static_cast<float>(Manager::kMaxY) + 0.25f));
    }
  }
  if (Object* pause = self->Find("PauseButton")) {
    if (auto* button = pause->GetComponent<platform::Button>()) button->AddListener([this] { PauseGame(); });
  }
  if (Object* finger = self->Find("FingerTip")) finger->AddComponent<FingerTip>();
  if (level == 1) mNewUser = AddPart(*self, std::make_unique<NewUser>(this));

  if (Object* lifeNum = self->Find("LifeNum")) mLifeNumText = lifeNum->GetComponent<platform::Text>();
  UpdateLifeNum();

  if (Object* difficulty = self->Find("GameDifficulty")) {
    SetPicture(difficulty, GameDefine::GetPicNameByName(DifficultyPicture(GameDefine::kGameDifficulty)));
    const Vector3 laidOut = difficulty->GetLocalPosition();
    Vector3 p = laidOut;
    if (GameDefine::kPhoneType == PhoneType::kIPhoneX) p.y -= 42.0f;
    // Never higher than the rest of the bar: it stays in the bar's row below a status bar.
    p.y = std::min(p.y, laidOut.y - inset);
    difficulty->SetLocalPosition(p);
    KeepClearOfThePills(self, difficulty);
  }
  if (level == 2) StartRoutine(ShowTipClick());
}

float GameUI::TopBarInset() {
  const float band = static_cast<float>(platform::Screen::GetSafeTop()) / platform::Screen::PixelsPerUnit();
  const bool tall = platform::Screen::GetHeight() * 9 > platform::Screen::GetWidth() * 16;
  return std::max(band, tall ? kTallScreenBand : 0.0f) + kTopGap;
}

void GameUI::UpdateLifeNum() {
  if (mLifeNumText) mLifeNumText->SetText("x" + std::to_string(mLifeNum));
}

void GameUI::PlayerSelectWrongWord() {
  if (mRound.IsLost() && mLevel) mLevel->LoadGameOver(false);
  UpdateLifeNum();
}

void GameUI::PlayerHaveFound() {
  if (FingerTip::instance) FingerTip::instance->RemoveMoveTip();
  if (mNewUser) mNewUser->PlayerHaveFound();
}

void GameUI::Hint() {
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  if (GameDefine::kGameState != GameState::kInGamePlay) return;
  if (ZebTipClick* tip = ZebTipClick::GetInstance()) tip->Remove();
  if (FingerTip::instance && FingerTip::instance->IsInTip()) {
    platform::Log::Debug("正在提示...");
    return;
  }
  if (mHintObj) mHintObj->SetActive(false);
  AutoHint();
}

void GameUI::AutoHint() {
  if (FingerTip::instance && FingerTip::instance->IsInTip()) {
    platform::Log::Debug("正在提示...");
    return;
  }
  const std::optional<std::u16string> word = mRound.HintWord();
  if (!word) return;
  platform::Log::Debug("提示: " + platform::Utf::ToUtf8(*word));
  FindTipBeginAndEndPoint(*word);
}

void GameUI::FindTipBeginAndEndPoint(const std::u16string& pTargetWord) {
  Manager* manager = mManager;
  if (!manager || !manager->mSelectedArea || !FingerTip::instance) return;
  // The first occurrence column by column from the bottom left, directions in the
  // selection's order, reading the idiom forward.
  const int side = manager->mGrid.Side();
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      Block* begin = manager->BlockAt({x, y});
      for (const Vector3& direction : manager->mSelectedArea->mDirectionList) {
        if (Block* end = FindEndBlock(begin, direction, pTargetWord)) {
          FingerTip::instance->TipPlayerMove(begin->GetObject()->GetLocalPosition(), end->GetObject()->GetLocalPosition());
          return;
        }
      }
    }
  }
}

Block* GameUI::FindEndBlock(Block* pBeginBlock, const Vector3& pFindDirection, const std::u16string& pTargetWord) {
  Manager* manager = mManager;
  if (pTargetWord.empty() || !pBeginBlock || !manager) return nullptr;
  const BoardGrid::Step step{static_cast<int>(pFindDirection.x), static_cast<int>(pFindDirection.y)};
  const std::optional<BoardGrid::Direction> direction = BoardGrid::DirectionOf(step);
  const BoardGrid::Cell begin{pBeginBlock->mX, pBeginBlock->mY};
  if (!direction || !manager->mGrid.Reads(begin, *direction, pTargetWord)) return nullptr;
  const int last = static_cast<int>(pTargetWord.size()) - 1;
  return manager->BlockAt({begin.mX + last * step.mDx, begin.mY + last * step.mDy});
}

void GameUI::PauseGame() {
  if (GameDefine::kGameState != GameState::kInGamePlay) return;
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  if (mLevel) mLevel->SetGameIsPause(true);
  if (mOpenPause) mOpenPause();
}

void GameUI::PauseForInterruption() {
  // No click: the sound is stopped while away, and would sound on the way back.
  if (GameDefine::kGameState != GameState::kInGamePlay || !mLevel) return;
  mLevel->SetGameIsPause(true);
  if (mOpenPause) mOpenPause();
}

platform::Routine GameUI::ShowTipClick() {
  co_await platform::WaitForSeconds(0.1f);
  if (mHintObj && mHintObj->IsActiveInHierarchy()) {
    if (ZebTipClick* tip = ZebTipClick::GetInstance()) tip->ShowTipClick(mHintObj->GetLocalPosition());
  } else {
    platform::Log::Debug("没有按钮了...");
  }
}
