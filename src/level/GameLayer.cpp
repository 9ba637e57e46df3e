/*
 * Runs one level from scene creation to the result screen. OnCreate enters the play state and
 * InitGame builds the board, the HUD and the touch input, passing each the peers made before it.
 * From then on the state in GameDefine steers everything: the clock counts only in play,
 * SetGameIsPause acts only if the state accepts the move, and LoadGameOver leaves play once, saves
 * the progress and starts the delay that ends in the result screen.
 */
#include "level/GameLayer.h"

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "play/GameUI.h"
#include "play/PlayerTouch.h"
#include "play/SelectedArea.h"
#include "play/WinCelebration.h"
#include "records/GameData.h"
#include "records/IdiomBook.h"
#include "results/GameOver.h"
#include "results/GamePause.h"
#include "services/AdmobManager.h"
#include "services/SoundManager.h"
#include "shell/ZebPullCurtain.h"
#include "toolkit/AddPart.h"

using platform::Engine;
using platform::Time;

void GameLayer::OnCreate() {
  GameDefine::SetGameState(GameState::kInGamePlay);
  // The time scale may still be 0 from a pause when the level is restarted from the pause screen.
  Time::SetTimeScale(1.0f);
  InitGame();
  StartRoutine(ShowGameTip());
  AdmobManager::GetInstance().LoadInstlAd();
}

void GameLayer::InitGame() {
  GameDefine::InitGame();
  pInstance = this;
  Engine* engine = Engine::Current();
  mGameLayerCanvas = engine->FindObject("GameLayerCanvas");
  if (mGameLayerCanvas) mGameLayerCanvas->SetName("Canvas");
  // The board comes before the HUD because GameUI and PlayerTouch receive mManager, which stays
  // null in a scene without a board.
  if (platform::Object* board = engine->FindPath("WordCanvas/Manager")) {
    auto manager = std::make_unique<Manager>(this);
    mManager = manager.get();  // known from the moment the board starts building itself
    AddPart(*board, std::move(manager));
  }
  if (mGameLayerCanvas) {
    if (platform::Object* hud = mGameLayerCanvas->Find("GameUI")) {
      mGameUI = AddPart(*hud, std::make_unique<GameUI>(this, mManager, [this] { GamePause::Create(this); }));
      // The selected area is made while the board builds itself, before there is a GameUI, so it
      // gets its pointer afterwards.
      if (mManager && mManager->mSelectedArea) mManager->mSelectedArea->mGameUI = mGameUI;
    }
  }
  AddPart(*GetObject(), std::make_unique<PlayerTouch>(mManager));
  // Back in play pauses, as the pause button does; once the level is decided it does nothing.
  mBack = platform::BackKey::Handler("level", [this] {
    if (mGameUI) mGameUI->PauseGame();
    return true;
  });
}

void GameLayer::OnStart() {
  SoundManager::GetIntance()->ResumeBkMusic();
  ZebPullCurtain::Create(false, nullptr, true, "");
}

bool GameLayer::WantsFrames() const { return GameDefine::kGameState == GameState::kInGamePlay; }

void GameLayer::OnUpdate() {
  if (GameDefine::kGameState == GameState::kInGamePlay) mGameTime += Time::GetDeltaTime();
}

void GameLayer::OnDestroy() {
  // If another GameLayer has registered itself meanwhile, its registration must survive the end of
  // this one.
  if (pInstance == this) pInstance = nullptr;
}

platform::Routine GameLayer::ShowGameTip() {
  co_await platform::WaitForSeconds(1.0f);
  GameDefine::ListenAndShowNoNetwork(true);
}

// Tokens count up from 1 and are not reused within a level, so an old token cannot remove a later
// subscriber.
int GameLayer::SubscribePause(GameEventDelegate pDelegate) {
  mPauseEvent.emplace_back(mNextPauseToken, std::move(pDelegate));
  return mNextPauseToken++;
}

void GameLayer::UnsubscribePause(int pToken) {
  std::erase_if(mPauseEvent, [&](const auto& entry) { return entry.first == pToken; });
}

void GameLayer::SetGameIsPause(bool pVar) {
  // A pause or resume the state may not make (a decided level) leaves the level as it is.
  if (!GameDefine::SetGameState(pVar ? GameState::kInGamePause : GameState::kInGamePlay)) return;
  if (pVar) {
    auto subscribers = mPauseEvent;  // a subscriber may unsubscribe while it is called
    // The state is already kInGamePause here, but time and music have not stopped yet. As the loop
    // runs over a copy, a subscriber removed during the round is still called in it.
    for (auto& [token, subscriber] : subscribers) subscriber();
    Time::SetTimeScale(0.0f);
    SoundManager::GetIntance()->PauseBkMusic();
  } else {
    Time::SetTimeScale(1.0f);
    SoundManager::GetIntance()->ResumeBkMusic();
  }
}

// Leaving kInGamePlay first is what makes a second call return at the top. The level record moves
// only when the newest level is won: with a maximum of 7, winning level 7 raises it to 8, while
// winning level 3 again changes nothing. The uploads come after the raise so that they report the
// new maximum, and they run after a loss too.
void GameLayer::LoadGameOver(bool pIsWin) {
  if (GameDefine::kGameState != GameState::kInGamePlay) return;
  GameDefine::SetGameState(GameState::kGameWillOver);
  mIsWin = pIsWin;
  GameDifficulty difficulty = GameDefine::kGameDifficulty;
  if (pIsWin && GameData::kCurrentLevel >= GameData::GetPlayerMaxLevel(difficulty)) {
    GameData::RaisePlayerMaxLevel(GameData::kCurrentLevel + 1, difficulty);
  }
  GameData::UploadPlayerScore();
  GameData::UploadLevel(GameData::GetPlayerMaxLevel(difficulty), difficulty);
  // The board celebrates a win while the result screen waits; the wait itself is unchanged.
  if (pIsWin && mManager) AddPart(*mManager->GetObject(), std::make_unique<WinCelebration>(mManager));
  StartRoutine(DelayGameOver(1.25f));
}

void GameLayer::RecordIdiom(const std::u16string& pIdiom) { IdiomBook::Record(pIdiom); }

// The state stays kGameWillOver during the wait, so pausing is refused until the result is up. The
// music is paused before the win or fail sound starts.
platform::Routine GameLayer::DelayGameOver(float t) {
  co_await platform::WaitForSeconds(t);
  GameDefine::SetGameState(GameState::kInGameOver);
  SoundManager::GetIntance()->PauseBkMusic();
  GameOver::Create(this, mManager ? mManager->mTargetManager : nullptr);
  SoundManager::GetIntance()->PlaySound(mIsWin ? SoundType::GL_Win_Sound : SoundType::GL_Fail_Sound, false, 1.0f);
}
