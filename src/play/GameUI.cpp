#include "play/GameUI.h"

#include <string>

#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/FingerTip.h"
#include "play/NewUser.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "results/GameData.h"
#include "results/GamePause.h"
#include "services/ABManager.h"
#include "services/SoundManager.h"
#include "toolkit/ZebCanvas.h"
#include "toolkit/ZebTipClick.h"

using platform::Object;
using platform::Vector3;

namespace {
Manager* CurrentManager() { return GameLayer::pInstance ? GameLayer::pInstance->mManager : nullptr; }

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

void AnchorTopBarToEdges(Object* pHud) {
  const float shift = (ZebCanvas::kCanvasSizeX - kDesignCanvasWidth) * 0.5f;
  for (int i = 0; i < pHud->GetChildCount(); ++i) {
    Object* child = pHud->GetChild(i);
    const std::string& name = child->GetName();
    if (name == "Hint" || name == "FingerTip" || name == "GameDifficulty") continue;
    Vector3 p = child->GetLocalPosition();
    if (p.x < 0.0f) child->SetLocalPosition({p.x - shift, p.y, p.z});
    if (p.x > 0.0f) child->SetLocalPosition({p.x + shift, p.y, p.z});
  }
}
}  // namespace

void GameUI::OnStart() {
  if (GameLayer::pInstance) GameLayer::pInstance->mGameUI = this;
  Object* self = GetObject();
  const std::int32_t level = GameData::kCurrentLevel;
  AnchorTopBarToEdges(self);

  if (Object* levelNum = self->Find("LevelNum")) {
    if (auto* text = levelNum->GetComponent<platform::Text>()) text->SetText(":" + std::to_string(level));
  }
  SetPicture(self->Find("Level"), GameDefine::GetPicNameByName("GL_Level"));

  mHintObj = self->Find("Hint");
  if (mHintObj) {
    if (auto* button = mHintObj->GetComponent<platform::Button>()) button->AddListener([this] { Hint(); });
    if (Manager* manager = CurrentManager()) {
      mHintObj->SetSize({manager->mSizeDelta.x, manager->mSizeDelta.y});
      mHintObj->SetLocalPosition(manager->GetPoint(static_cast<float>(Manager::kMaxX) - 0.75f,
                                                   static_cast<float>(Manager::kMaxY) + 0.25f));
    }
  }
  if (Object* pause = self->Find("PauseButton")) {
    if (auto* button = pause->GetComponent<platform::Button>()) button->AddListener([this] { PauseGame(); });
  }
  if (Object* finger = self->Find("FingerTip")) finger->AddComponent<FingerTip>();
  if (level == 1) mNewUser = self->AddComponent<NewUser>();

  if (Object* lifeNum = self->Find("LifeNum")) mLifeNumText = lifeNum->GetComponent<platform::Text>();
  UpdateLifeNum();

  if (Object* difficulty = self->Find("GameDifficulty")) {
    SetPicture(difficulty, GameDefine::GetPicNameByName(DifficultyPicture(GameDefine::kGameDifficulty)));
    if (GameDefine::kPhoneType == PhoneType::kIPhoneX) {
      Vector3 p = difficulty->GetLocalPosition();
      difficulty->SetLocalPosition({p.x, p.y - 42.0f, p.z});
    }
  }
  if (level == 2) StartRoutine(ShowTipClick());
}

void GameUI::UpdateLifeNum() {
  if (mLifeNumText) mLifeNumText->SetText("x" + std::to_string(mLifeNum));
}

void GameUI::PlayerSelectWrongWord() {
  mLifeNum -= 1;
  if (mLifeNum <= 0) {
    mLifeNum = 0;
    if (GameLayer::pInstance) GameLayer::pInstance->LoadGameOver(false);
  }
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
  Manager* manager = CurrentManager();
  if (!manager || !manager->mTargetManager) return;
  std::u16string word = manager->mTargetManager->GetNotFoundWord();
  if (word == Block::kNULLWord) return;
  platform::Log::Debug("提示: " + platform::Utf::ToUtf8(word));
  FindTipBeginAndEndPoint(word);
}

void GameUI::FindTipBeginAndEndPoint(const std::u16string& pTargetWord) {
  Manager* manager = CurrentManager();
  if (!manager || !manager->mSelectedArea || !FingerTip::instance) return;
  // The first occurrence column by column from the bottom left, directions in the
  // selection's order, reading the idiom forward.
  for (int x = 0; x < Manager::kMaxX; ++x) {
    for (int y = 0; y < Manager::kMaxY; ++y) {
      Block* begin = manager->mBlocks[static_cast<size_t>(x)][static_cast<size_t>(y)];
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
  Manager* manager = CurrentManager();
  if (pTargetWord.empty() || !pBeginBlock || !manager) return nullptr;
  const int dx = static_cast<int>(pFindDirection.x);
  const int dy = static_cast<int>(pFindDirection.y);
  int x = pBeginBlock->mX;
  int y = pBeginBlock->mY;
  size_t i = 0;
  while (Manager::IsXYLegal(x, y)) {
    Block* block = manager->mBlocks[static_cast<size_t>(x)][static_cast<size_t>(y)];
    if (!block || block->mWord != GameDefine::CharToString(pTargetWord[i])) return nullptr;
    if (i == pTargetWord.size() - 1) return block;
    ++i;
    x += dx;
    y += dy;
  }
  return nullptr;
}

void GameUI::PauseGame() {
  if (GameDefine::kGameState != GameState::kInGamePlay) return;
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  if (GameLayer::pInstance) GameLayer::pInstance->SetGameIsPause(true);
  GamePause::Create();
}

platform::Routine GameUI::ShowTipClick() {
  co_await platform::WaitForSeconds(0.1f);
  if (mHintObj && mHintObj->IsActiveInHierarchy()) {
    if (ZebTipClick* tip = ZebTipClick::GetInstance()) tip->ShowTipClick(mHintObj->GetLocalPosition());
  } else {
    platform::Log::Debug("没有按钮了...");
  }
}
