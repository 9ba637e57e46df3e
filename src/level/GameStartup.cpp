#include "level/GameStartup.h"

#include "board/Manager.h"
#include "board/WordData.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "services/ABManager.h"
#include "services/AdmobManager.h"
#include "services/NativeBridge.h"
#include "services/SoundManager.h"
#include "services/ZebSocial.h"
#include "shell/ZebDlg.h"
#include "toolkit/AddPart.h"
#include "toolkit/ZebActionUI.h"

void GameStartup::Install() {
  GameDefine::SetFeatureHooks({
      .mAskForComment =
          [](bool pIsResume) {
            ZebDlg::CreateDlg(DlgType::kDlgCommentGame, "", true, nullptr, nullptr, pIsResume, "OK", "NO");
          },
      // The notice tells that adverts cannot load: without an advert network it has nothing to say.
      .mShowNoNetwork =
          [](bool pIsResume) {
            if (!AdmobManager::HasAdNetwork()) return;
            ZebDlg::CreateDlg(DlgType::kDlgOpenNet, "", true, nullptr, nullptr, pIsResume, "OK", "NO");
          },
  });
  // The parts played on every board, made when the board builds itself, before its cells.
  Manager::SetPartMakers({
      .mAddTargetManager =
          [](Manager& pBoard, platform::Object& pPart) {
            TargetManager* targets = AddPart(pPart, std::make_unique<TargetManager>(&pBoard));
            pBoard.mTargetManager = targets;
            pBoard.mTargets = targets;
          },
      .mAddSelectedArea =
          [](Manager& pBoard, platform::Object& pPart) {
            pBoard.mSelectedArea = AddPart(pPart, std::make_unique<SelectedArea>(&pBoard));
          },
  });
  ZebDlg::SetLevelPause([](bool pIsPause) {
    if (GameLayer::pInstance) GameLayer::pInstance->SetGameIsPause(pIsPause);
  });
  // Every button takes a finger over at least 44 units a side: the canvas is 600 units high, so
  // on a phone 600 CSS pixels tall or taller that is 44 CSS pixels or more.
  platform::PointerEvents::SetMinimumTargetSize(44.0f);
  ZebActionUI::SetPressSound([] { SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f); });
}

void GameStartup::Start() {
  GameDefine::InitGame();
  ABManager::Create();
  WordData::Init();
  NativeBridge::CreateNativeBridge();
  SoundManager::Create();
  AdmobManager::Create();
  ZebSocial::Create();
}
