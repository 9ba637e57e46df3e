#include "level/GameStartup.h"

#include "board/WordData.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "services/NativeBridge.h"
#include "services/SoundManager.h"
#include "shell/ZebDlg.h"
#include "toolkit/ZebActionUI.h"

void GameStartup::Install() {
  GameDefine::SetFeatureHooks({
      .mLoadWordLists = [] { WordData::Init(); },
      .mInitPlatform =
          [] {
            NativeBridge::CreateNativeBridge();
            SoundManager::GetIntance();
          },
      .mAskForComment =
          [](bool pIsResume) {
            ZebDlg::CreateDlg(DlgType::kDlgCommentGame, "", true, nullptr, nullptr, pIsResume, "OK", "NO");
          },
      .mShowNoNetwork =
          [](bool pIsResume) {
            ZebDlg::CreateDlg(DlgType::kDlgOpenNet, "", true, nullptr, nullptr, pIsResume, "OK", "NO");
          },
  });
  ZebDlg::SetLevelPause([](bool pIsPause) {
    if (GameLayer::pInstance) GameLayer::pInstance->SetGameIsPause(pIsPause);
  });
  ZebActionUI::SetPressSound([] { SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f); });
}
