/*
 * Builds the result screen from its template and runs its entrance before letting the player
 * leave. OnStart fills in pictures, texts and stars, then starts a chain in which each animation's
 * completion starts the next: the board pops in, the yellow stars land one at a time, and the
 * verdict ribbon drops. A short routine then shows the ad, opens the click gate and wires the
 * buttons. mTween holds the running link of the chain so that OnDestroy can stop it, and
 * mIsAbleClickButton gates the button presses.
 */
#include "results/GameOver.h"

#include <string>

#include "frame/GameDefine.h"
#include "frame/LevelControl.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "records/GameData.h"
#include "results/PlayerInfoUI.h"
#include "results/ResultIdiomPage.h"
#include "services/ABManager.h"
#include "services/AdmobManager.h"
#include "services/GameRes.h"
#include "services/SoundManager.h"
#include "shell/ZebPullCurtain.h"
#include "toolkit/AddPart.h"
#include "toolkit/ZebActionUI.h"
#include "toolkit/ZebCanvas.h"
#include "toolkit/ZebTipClick.h"

using platform::Ease;
using platform::Object;
using platform::Sequence;
using platform::Tween;

namespace {
// Key of the stored count of presses on the info button: InfoButton raises it and TipClick reads
// it to decide whether the hint is still needed.
const char* const kClickInfoKey = "ClickInfo";
// The verdict ribbon keeps its picture's shape at this height, whatever the language's width.
constexpr float kWordHeight = 72.0f;
// The verdict ribbon stays inside the card on the narrowest phones.
constexpr float kWordMaxWidth = 228.0f;

bool IsSimplified() { return GameDefine::kLauguage == GameLauguage::kChineseSimplified; }

// A missing object or one without a Text is skipped, so a template may leave out any of the
// figures.
void SetText(Object* pObject, const std::string& pText) {
  if (auto* text = pObject ? pObject->GetComponent<platform::Text>() : nullptr) text->SetText(pText);
}
}  // namespace

void GameOver::Create(LevelControl* pLevel, const TargetManager* pTargets) {
  Object* screen = GameRes::GetInstance()->CreateObject("Prefab_GameOver", GameDefine::GetPrefabPath("Prefab_GameOver"),
                                                        {0, 0, 0}, 1.0f, true,
                                                        pLevel ? pLevel->GetLevelCanvas() : nullptr);
  if (screen) AddPart(*screen, std::make_unique<GameOver>(pLevel, pTargets));
}

void GameOver::OnStart() { InitGameOver(); }

// The completion callbacks capture this, so the running tween must be stopped before the component
// goes.
void GameOver::OnDestroy() {
  mTween.Kill();
  mTween = {};
}

void GameOver::InitGameOver() {
  GameDefine::SetGameState(GameState::kInGameOver);
  // Squatter screens have room for a larger board.
  float ratio = ZebCanvas::kCanvasSizeY / ZebCanvas::kCanvasSizeX;
  double r = static_cast<double>(ratio);
  // The ratio is height over width: a 4:3 tablet (1.33) gets 1.15, a 16:9 phone (1.78) gets 1.1
  // and a 19.5:9 phone (2.17) stays at 1.0.
  float factor = r < 1.45 ? 1.15f : r < 1.8 ? 1.1f : 1.0f;
  mScale = GameDefine::kScaleOne * factor;

  mIsWin = mLevel && mLevel->IsWin();
  mBoard = GetObject()->Find("Board");
  // The ribbon is used without a null check from InitImage to ShowWord, so nothing may run past
  // this point without it.
  if (!mBoard || !mBoard->Find("Word")) {
    platform::Log::Error("GameOver: the template has no \"Board\" or \"Board/Word\"");
    return;
  }
  // Only one way on remains beside the menu: a win hides the replay button "2", a loss hides the
  // next-level button "3".
  if (Object* hidden = mBoard->Find(mIsWin ? "2" : "3")) hidden->SetActive(false);
  InitImage();
  // Must come before BoardScale, because the star count set here decides how long StarScale goes
  // on.
  InitTimeAndLevel();
  InitStars();
  BoardScale();
}

void GameOver::InitImage() {
  mWord = mBoard->Find("Word");
  std::string name = GameDefine::GetPicNameByName(mIsWin ? "GO_Win" : "GO_Lose");
  const platform::Sprite* sprite = ABManager::GetInstance()->Load<platform::Sprite>(name, GameDefine::GetSpritePath(name));
  if (auto* image = mWord->GetComponent<platform::Image>()) {
    image->SetSprite(sprite);
    image->FitSizeToSprite(kWordMaxWidth, kWordHeight);
  }
  // The ribbon stays hidden while the stars run; ShowWord turns it on.
  mWord->SetActive(false);
}

void GameOver::InitTimeAndLevel() {
  std::int32_t t = mLevel ? static_cast<std::int32_t>(mLevel->GetGameTime()) : 0;
  std::int32_t m = t / 60;
  std::int32_t s = t % 60;
  // Fractions of a second were dropped above, so 119.9 s still earns three stars. Example: 125 s
  // reads as 2 minutes 5 seconds and gives two stars; from 240 s on there is one.
  mStarsNum = t <= 119 ? 3 : t <= 239 ? 2 : 1;
  std::int32_t points = GameDefine::kGameDifficulty == GameDifficulty::kSimply   ? GameData::kAddScore_1
                        : GameDefine::kGameDifficulty == GameDifficulty::kMedium ? GameData::kAddScore_2
                                                                                 : GameData::kAddScore_3;
  // A loss overrides both figures, however fast it came. The points are only displayed here;
  // nothing is added to the stored total.
  if (!mIsWin) {
    points = 0;
    mStarsNum = 0;
  }
  std::int64_t total = GameData::GetPlayerScore();
  std::string level = std::to_string(GameData::kCurrentLevel);
  bool simplified = IsSimplified();
  SetText(mBoard->Find("Level"), "第 " + level + (simplified ? " 关" : " 關"));
  SetText(mBoard->Find("Time"), std::string(simplified ? "用时 " : "用時 ") + std::to_string(m) + " 分 " +
                                    std::to_string(s) + " 秒");
  SetText(mBoard->Find("Score"), std::string(simplified ? "积分 +" : "積分 +") + std::to_string(points) +
                                     (simplified ? "   总积分: " : "   總積分: ") + std::to_string(total));
  SetText(mBoard->Find("Title"), GameData::GetTitleByScore(total));
}

// Absent stars are kept as null entries, so that index n - 1 in both lists always belongs to star
// n.
void GameOver::InitStars() {
  for (int n = 1; n <= 3; ++n) mGreyStarList.push_back(mBoard->Find("Star/Grey0" + std::to_string(n)));
  for (int n = 1; n <= 3; ++n) {
    Object* star = mBoard->Find("Star/Yellow0" + std::to_string(n));
    mYellowStarList.push_back(star);
    if (star) star->SetActive(false);
  }
}

void GameOver::BoardScale() {
  mBoard->SetLocalScale(mScale * 0.6f);
  mTween = Sequence::Create(mBoard)
               .Append(Tween::Scale(mBoard, mScale * 1.2f, 0.2f).SetEase(Ease::kLinear))
               .Append(Tween::Scale(mBoard, mScale, 0.12f).SetEase(Ease::kLinear))
               .OnComplete([this] { BoardScaleOver(); });
}

void GameOver::BoardScaleOver() {
  mTween = {};
  StarScale();
}

// Runs once per star and once more to finish; mStarIndex counts the stars already started. With
// two stars, the first call starts star 1, the second hides grey star 1 and starts star 2, and the
// third hides grey star 2 and goes on to the ribbon. With none, the first call goes straight to
// the ribbon.
void GameOver::StarScale() {
  if (mStarIndex > 0) {
    if (Object* grey = mGreyStarList[mStarIndex - 1]) grey->SetActive(false);
  }
  if (mStarIndex >= mStarsNum) {
    mTween = {};
    ShowWord();
    return;
  }
  Object* star = mYellowStarList[mStarIndex];
  ++mStarIndex;
  // Without a star there is no tween to call back, so the chain is carried on by hand. The index
  // has already moved on, which ends the recursion.
  if (!star) {
    StarScale();
    return;
  }
  star->SetActive(true);
  star->SetLocalScale(GameDefine::kScaleOne * 2.0f);
  mTween = Tween::Scale(star, GameDefine::kScaleOne, 0.2f).SetEase(Ease::kLinear).OnComplete([this] { StarScale(); });
}

void GameOver::ShowWord() {
  mWord->SetActive(true);
  mWord->SetLocalScale(GameDefine::kScaleOne * 3.0f);
  mTween = Tween::Scale(mWord, GameDefine::kScaleOne, 0.3f).SetEase(Ease::kLinear).OnComplete([this] { WordScaleOver(); });
}

void GameOver::WordScaleOver() { StartRoutine(ExcuteFunc()); }

// Presses are ignored until the wait is over, because the flag is set and the listeners are added
// only after it.
platform::Routine GameOver::ExcuteFunc() {
  ShowAd();
  co_await platform::WaitForSeconds(0.1f);
  mIsAbleClickButton = true;
  mTween = {};
  InitButton();
  TipClick();
}

void GameOver::ShowAd() { AdmobManager::GetInstance().ShowInstlAd(); }

void GameOver::InitButton() {
  for (int n = 1; n <= 3; ++n) {
    Object* button = mBoard->Find(std::to_string(n));
    // The child's name doubles as the id that ClickButton receives.
    if (auto* action = button ? button->GetComponent<ZebActionUI>() : nullptr) {
      action->InitButton([this](int pID) { ClickButton(pID); }, n, true);
    }
  }
  // Made now, so its figures include the level just passed; it hides itself until asked for.
  mPlayerInfoUI = PlayerInfoUI::Create(mLevel ? mLevel->GetLevelCanvas() : nullptr);
  AddPart(*GetObject(), std::make_unique<ResultIdiomPage>(mTargets, mIsWin));
  Object* info = mBoard->Find("InfoButton");
  if (auto* button = info ? info->GetComponent<platform::Button>() : nullptr) button->AddListener([this] { InfoButton(); });
}

void GameOver::TipClick() {
  std::int32_t clicks = GameDefine::GetEncryNum(kClickInfoKey);
  std::int32_t level = GameData::kCurrentLevel;
  // The hint needs level 3 or later and fewer than ten info presses. A player who has never
  // pressed sees it on every such level; after one to nine presses it returns only at the
  // milestones, so with four presses level 50 shows it and level 51 does not.
  if (clicks > 9 || level < 3) return;
  bool milestone = level == 15 || level == 50 || level == 100 || level == 150 || level == 200 || level == 500;
  if (clicks != 0 && !milestone) return;
  platform::Vector3 p = ZebCanvas::GetParentUIPointByChildUIPoint(GetObject()->Find("Board/Title"), 1);
  if (ZebTipClick* tip = ZebTipClick::GetInstance()) tip->SetNewParent(GetObject(), p);
}

void GameOver::ClickButton(int pID) {
  if (!mIsAbleClickButton) return;
  // One way out: a second press while the curtain closes would advance the level again.
  mIsAbleClickButton = false;
  if (pID == 1) {
    // The gate stays shut when the curtain was created and opens again when it was not.
    mIsAbleClickButton = !Menu();
    return;
  }
  // A scene that cannot be loaded leaves the screen as it was, its buttons working.
  if (!Replay()) {
    mIsAbleClickButton = true;
    return;
  }
  // The scene loads only once the curtain has closed, so the next level starts with this number.
  if (pID == 3) ++GameData::kCurrentLevel;
}

bool GameOver::Menu() {
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  return ZebPullCurtain::Create(true, nullptr, false, "Menu");
}

// Replay and next level load the same scene; they differ only in the level number that ClickButton
// leaves behind.
bool GameOver::Replay() {
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  return ZebPullCurtain::Create(true, nullptr, false, "GameLayer");
}

void GameOver::InfoButton() {
  if (!mIsAbleClickButton) return;
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  if (mPlayerInfoUI) mPlayerInfoUI->Show();
  // Counted on every accepted press, which makes the hint rarer on later result screens.
  GameDefine::AddEncryNum(kClickInfoKey, 1);
  if (ZebTipClick::pInstance) ZebTipClick::pInstance->Remove();
}
