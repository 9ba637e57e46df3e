/*
 * Wires the menu's buttons and leads from them into a level, the idiom book or the leaderboards.
 * OnCreate sets the shared game state, finds the canvas and hands it to the two Init methods;
 * OnStart then works on what they found. A choice of difficulty is left in the statics of
 * GameDefine and GameData, and the curtain is given the name "GameLayer". Except for TestButton,
 * the click handlers do their work only while GameDefine::kIsShowDlg is false.
 */
#include "shell/MainMenu.h"

#include "frame/GameDefine.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/ProcessState.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "records/GameData.h"
#include "services/ABManager.h"
#include "services/SoundManager.h"
#include "services/ZebSocial.h"
#include "shell/IdiomBookUI.h"
#include "shell/ZebPullCurtain.h"
#include "toolkit/ZebActionUI.h"

namespace {
// A new game in the same process starts from these values again.
const bool kResets = platform::ProcessState::OnReset([] { MainMenu::mIsFirstEnterMenu = true; });
}  // namespace

using platform::Image;
using platform::Object;
using platform::Sprite;

namespace {
// The widest a difficulty caption may be: the grid-size chip takes the button's right end.
constexpr float kCaptionMaxWidth = 110.0f;

const Sprite* LoadSprite(const std::string& pName) {
  return ABManager::GetInstance()->Load<Sprite>(pName, GameDefine::GetSpritePath(pName));
}

// Multiplies the scale the object already has, so a second call compounds: 1.15 twice gives about
// 1.32. A null object is passed over.
void ScaleBy(Object* pObject, float pFactor) {
  if (pObject) pObject->SetLocalScale(pObject->GetLocalScale() * pFactor);
}
}  // namespace

void MainMenu::OnCreate() {
  sInstance = this;
  GameDefine::SetGameState(GameState::kInMenu);
  GameDefine::InitGame();
  GameDefine::AddEnterGameNum();
  platform::Time::SetTimeScale(1.0f);
  // Height over width, with casts that keep the fraction: 1920 by 1080 gives 1.78, which is under
  // 2 and enlarges the logo and the difficulty buttons, while 2400 by 1080 gives 2.22 and leaves
  // them alone.
  float r = static_cast<float>(platform::Screen::GetHeight()) / static_cast<float>(platform::Screen::GetWidth());

  platform::Engine* engine = platform::Engine::Current();
  mMenuUI = engine->FindObject("MenuCanvas");
  if (!mMenuUI) return;
  // ZebDlg::CreateDlg looks for its parent under the name "Canvas" and gives up without one, so
  // dialogs over the menu depend on this renaming.
  mMenuUI->SetName("Canvas");
  mClickDisAbleObj = mMenuUI->Find("ClickDisAbleBk");
  if (mClickDisAbleObj) mClickDisAbleObj->SetActive(false);

  InitDifficultyButtons(r);
  Object* logo = mMenuUI->Find("Group/Logo");
  if (r < 2.0f) ScaleBy(logo, 1.15f);
  // Simplified Chinese keeps the logo the scene comes with; every other language, not just
  // Traditional Chinese, gets this one.
  if (GameDefine::kLauguage != GameLauguage::kChineseSimplified && logo) {
    if (auto* image = logo->GetComponent<Image>()) image->SetSprite(LoadSprite("M_Logo_CTW"));
  }
  InitRoundButtons();
}

// The number n ties three things together: for 2, the child "Group/2", the sprite name built from
// "M_Word02" and the ID that ClickPlay casts to GameDifficulty. A missing button is skipped and
// the others are still set up.
void MainMenu::InitDifficultyButtons(float pScreenRatio) {
  for (int n = 1; n <= 3; ++n) {
    Object* button = mMenuUI->Find("Group/" + std::to_string(n));
    if (!button) continue;
    ZebActionUI* action = button->GetComponent<ZebActionUI>();
    if (!action) action = button->AddComponent<ZebActionUI>();
    action->InitButton([this](int pID) { ClickPlay(pID); }, n, true);
    if (Object* caption = button->Find("Image")) {
      if (auto* image = caption->GetComponent<Image>()) {
        image->SetSprite(LoadSprite(GameDefine::GetPicNameByName("M_Word0" + std::to_string(n))));
        // The caption keeps its picture's proportions; the grid-size chip holds the right end.
        image->FitSizeToSprite(kCaptionMaxWidth, caption->GetSize().y);
      }
    }
    if (pScreenRatio < 2.0f) ScaleBy(button, 1.1f);
  }
}

void MainMenu::InitRoundButtons() {
  mSoundButton = mMenuUI->Find("Group/SoundButton");
  mGameCenterButton = mMenuUI->Find("Group/GameCenterButton");
  // Both sprites must be loaded before UpdateSoundSprite, which shows one of them.
  mSoundOn = LoadSprite("UI_SoundOn");
  mSoundOff = LoadSprite("UI_SoundOff");
  UpdateSoundSprite();
  if (auto* button = mSoundButton ? mSoundButton->GetComponent<platform::Button>() : nullptr) {
    button->AddListener([this] { ClickSound(); });
  }
  if (auto* button = mGameCenterButton ? mGameCenterButton->GetComponent<platform::Button>() : nullptr) {
    button->AddListener([this] { ClickGameCenter(); });
  }
  Object* book = mMenuUI->Find("Group/BookButton");
  if (auto* button = book ? book->GetComponent<platform::Button>() : nullptr) {
    button->AddListener([this] { ClickBook(); });
  }
  if (!GameDefine::kIOS && mGameCenterButton) mGameCenterButton->SetActive(false);
  // The round buttons in a row centred under the difficulties: sound, leaderboards where
  // they are on, the book.
  const bool leaderboards = GameDefine::kIOS && mGameCenterButton;
  // With leaderboards the three buttons stand at -60, 0 and 60; without them the middle entry is
  // null and the other two close up to -40 and 40. Only x changes, so the scene still decides the
  // height.
  const std::pair<Object*, float> row[] = {{mSoundButton, leaderboards ? -60.0f : -40.0f},
                                           {leaderboards ? mGameCenterButton : nullptr, 0.0f},
                                           {book, leaderboards ? 60.0f : 40.0f}};
  for (auto [object, x] : row) {
    if (!object) continue;
    platform::Vector3 p = object->GetLocalPosition();
    object->SetLocalPosition({x, p.y, p.z});
  }
}

void MainMenu::OnStart() {
  // The flag is static and outlives this object: the first menu of a game skips the curtain, and
  // later ones open with it. It has to be read before the next line clears it.
  if (!mIsFirstEnterMenu) ZebPullCurtain::Create(false, nullptr, true, "");
  mIsFirstEnterMenu = false;
  ShowComment();
  // Back on the menu itself (the book, a dialog and the leaderboards take it first) quits,
  // except on Apple's phones, where apps do not quit themselves.
  mBack = platform::BackKey::Handler("menu", [] {
    if (!GameDefine::kIOS) platform::Application::Quit();
    return true;
  });
  ZebSocial::GetInstance().Login();
  GameData::UploadPlayerScore();
  // mMenuUI is null when OnCreate found no canvas and returned early.
  if (Object* test = mMenuUI ? mMenuUI->Find("TESTButton") : nullptr) {
    test->SetActive(platform::Application::IsDeveloperMode());
    if (auto* button = test->GetComponent<platform::Button>()) button->AddListener([this] { TestButton(); });
  }
}

void MainMenu::OnDestroy() {
  // A newer menu may already have put itself here in its OnCreate, and its entry must stay.
  if (sInstance == this) sInstance = nullptr;
}

// ZebDlg::CreateDlg raises this flag and ZebDlg::OnDestroy lowers it, so the menu's buttons rest
// while a dialog is up.
bool MainMenu::IsAbleClickButton() const { return !GameDefine::kIsShowDlg; }

// Unlike the other buttons, this one sounds even when a dialog blocks it. The difficulty and its
// record level are stored before the curtain is asked for.
void MainMenu::ClickPlay(int pID) {
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  if (!IsAbleClickButton()) return;
  auto difficulty = static_cast<GameDifficulty>(pID);
  GameDefine::kGameDifficulty = difficulty;
  GameData::kCurrentLevel = GameData::ReadPlayerMaxLevel(difficulty);
  // Without a curtain the menu stays as it was: the delayed comment still comes and the buttons
  // are not covered. With one, the comment is cancelled so that it does not come up during the
  // change to the level.
  if (!ZebPullCurtain::Create(true, nullptr, false, "GameLayer")) return;
  KillCoroutinue();
  if (mClickDisAbleObj) mClickDisAbleObj->SetActive(true);
}

void MainMenu::ClickSound() {
  if (!IsAbleClickButton()) return;
  // Both switches take the opposite of the effects switch, so they end up equal even if they
  // differed: effects on and music off become both off.
  bool on = !SoundManager::mIsAblePlayEffect;
  SoundManager::mIsAblePlayEffect = on;
  SoundManager::mIsAblePlayMusic = on;
  UpdateSoundSprite();
  SoundManager::WriteSoundState();
  SoundManager::GetIntance()->PlayButtonSound();
}

void MainMenu::ClickGameCenter() {
  if (!IsAbleClickButton()) return;
  SoundManager::GetIntance()->PlayButtonSound();
  ZebSocial::GetInstance().ShowLeaderBoard();
}

void MainMenu::ClickBook() {
  // An open book blocks a second one, since its class keeps a single instance.
  if (!IsAbleClickButton() || IdiomBookUI::GetInstance()) return;
  SoundManager::GetIntance()->PlayButtonSound();
  IdiomBookUI::Open(mMenuUI);
}

void MainMenu::TestButton() { platform::Engine::Current()->LoadScene("CheckWord"); }

void MainMenu::UpdateSoundSprite() {
  if (auto* image = mSoundButton ? mSoundButton->GetComponent<Image>() : nullptr) {
    image->SetSprite(SoundManager::mIsAblePlayEffect ? mSoundOn : mSoundOff);
  }
  // Runs even when the button or its image is missing, so the music follows the switch at start-up
  // as well as after a click.
  SoundManager::GetIntance()->UpdateBkMusicState();
}

// Keeps the routine's ID so that KillCoroutinue can still cancel it during the half second of
// waiting.
void MainMenu::ShowComment() { mCommentCoroutine = StartRoutine(DelayShowComment()); }

platform::Routine MainMenu::DelayShowComment() {
  co_await platform::WaitForSeconds(0.5f);
  // Cleared before the call, so that KillCoroutinue does not try to stop a routine that is already
  // past its wait.
  mCommentCoroutine = 0;
  GameDefine::PlayerComment();
}

// Zero stands for no routine waiting, which makes a repeated call do nothing.
void MainMenu::KillCoroutinue() {
  if (mCommentCoroutine) StopRoutine(mCommentCoroutine);
  mCommentCoroutine = 0;
}
