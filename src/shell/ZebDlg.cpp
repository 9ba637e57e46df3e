/*
 * Shows one message dialog at a time, with one or two buttons, over the object named "Canvas".
 * CreateDlg claims GameDefine::kIsShowDlg and builds the dialog from its template; InitDlg pauses
 * a running level, fills in the texts and starts the opening animation. An answer by button or
 * back key goes through OnClickYes or OnClickNo, which remove the dialog and then run the caller's
 * callback. OnDestroy gives the flag back.
 */
#include "shell/ZebDlg.h"

#include "frame/GameDefine.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "services/NativeBridge.h"
#include "services/SoundManager.h"

using platform::Object;

namespace {
bool IsChinese() {
  return GameDefine::kLauguage == GameLauguage::kChineseSimplified ||
         GameDefine::kLauguage == GameLauguage::kChineseTraditional;
}

// Only the exact texts "OK" and "NO" are translated, into words written alike in both Chinese
// scripts; a caller's own wording passes through unchanged.
std::string Label(const std::string& pText) {
  if (!IsChinese()) return pText;
  if (pText == "OK") return "好的";
  if (pText == "NO") return "不了";
  return pText;
}

void SetText(Object* pRoot, const char* pPath, const std::string& pText) {
  Object* object = pRoot->Find(pPath);
  if (auto* text = object ? object->GetComponent<platform::Text>() : nullptr) text->SetText(pText);
}
}  // namespace

void ZebDlg::CreateDlg(DlgType pType, const std::string& msg, bool pIsTwoButton, Callback pYes, Callback pNo,
                       bool pIsSetGameResume, const std::string& pYesText, const std::string& pNoText) {
  // A request made while another dialog is up is dropped, and neither of its callbacks will run.
  if (GameDefine::kIsShowDlg) return;
  GameDefine::kIsShowDlg = true;
  platform::Engine* engine = platform::Engine::Current();
  auto prefab = platform::Resources::LoadTemplate("ZebDlg");
  Object* canvas = engine->FindObject("Canvas");
  if (!prefab || !canvas) {
    platform::Log::Error("ZebDlg: template or \"Canvas\" missing");
    // No dialog exists here whose OnDestroy would lower the flag; left up, it would block later
    // dialogs and the menu's buttons.
    GameDefine::kIsShowDlg = false;
    return;
  }
  Object* copy = prefab->Instantiate(canvas);
  ZebDlg* dlg = copy->AddComponent<ZebDlg>();
  dlg->InitDlg(pType, msg, pIsTwoButton, std::move(pYes), std::move(pNo), pIsSetGameResume, pYesText, pNoText);
}

// The scale does not fall steadily with the height-to-width ratio: 1.33 gives 0.5, 1.5 gives 0.55,
// 1.78 gives 0.5 again and 2.22 gives 0.45.
float ZebDlg::BaseScale() {
  float ratio = static_cast<float>(platform::Screen::GetHeight()) / static_cast<float>(platform::Screen::GetWidth());
  double r = static_cast<double>(ratio);
  if (r <= 1.4) return 0.5f;
  if (r <= 1.55) return 0.55f;
  if (r <= 1.85) return 0.5f;
  return 0.45f;
}

void ZebDlg::InitDlg(DlgType pType, const std::string& msg, bool pIsTwoButton, Callback pYes, Callback pNo,
                     bool pIsSetGameResume, const std::string& pYesText, const std::string& pNoText) {
  SetGamePause();
  mYes = std::move(pYes);
  mNo = std::move(pNo);
  mIsSetGameResume = pIsSetGameResume;
  // Back declines, or, with one button, answers as that button does.
  mBack = platform::BackKey::Handler("dialog", [this, pIsTwoButton] {
    if (pIsTwoButton) OnClickNo();
    else OnClickYes();
    return true;
  });
  Object* root = GetObject();
  Object* board = root->Find("Board");
  Object* textObject = root->Find("Board/Text");
  mWord = textObject ? textObject->GetComponent<platform::Text>() : nullptr;
  Object* yes = root->Find("Board/YesButton");
  Object* no = root->Find("Board/NoButton");
  if (auto* button = yes ? yes->GetComponent<platform::Button>() : nullptr) button->AddListener([this] { OnClickYes(); });
  if (auto* button = no ? no->GetComponent<platform::Button>() : nullptr) button->AddListener([this] { OnClickNo(); });
  SetText(root, "Board/YesButton/Text", Label(pYesText));
  SetText(root, "Board/NoButton/Text", Label(pNoText));

  platform::Vector3 b = GameDefine::kScaleOne * BaseScale();
  InitDlgWord(pType, msg);
  if (board) {
    // The board pops in: for a base scale of 0.5 it starts at 0.4, grows to 0.55 and settles at
    // 0.5, in 0.27 seconds. The sequence runs in real time, so a changed time scale does not hold
    // it up.
    board->SetLocalScale(b * 0.8f);
    mTween = platform::Sequence::Create(board)
                 .Append(platform::Tween::Scale(board, b * 1.1f, 0.17f).SetEase(platform::Ease::kLinear))
                 .Append(platform::Tween::Scale(board, b, 0.1f).SetEase(platform::Ease::kLinear))
                 .SetRealTime(true);
  }
  // A single button moves to the middle, keeping its height, and the other is hidden. If the yes
  // button is missing, the no button stays as it is.
  if (!pIsTwoButton && yes) {
    platform::Vector3 p = yes->GetLocalPosition();
    yes->SetLocalPosition({0, p.y, p.z});
    if (no) no->SetActive(false);
  }
  const char* title = GameDefine::kLauguage == GameLauguage::kChineseSimplified    ? "游戏提示"
                      : GameDefine::kLauguage == GameLauguage::kChineseTraditional ? "遊戲提示"
                                                                                    : "Game Tips";
  SetText(root, "Board/Title", title);
}

void ZebDlg::SetGamePause() {
  // Acts only during play, so a dialog over the menu pauses nothing. The level's hook may be
  // unset.
  if (GameDefine::kGameState == GameState::kInGamePlay && sLevelPause) sLevelPause(true);
}

void ZebDlg::InitDlgWord(DlgType pType, const std::string& msg) {
  mDlgType = pType;
  // The caller's message counts only for kDlgOther; other types take their text from the table in
  // GetWord. The type stored above also decides what OnClickYes does.
  if (mWord) mWord->SetText(pType == DlgType::kDlgOther ? msg : GetWord(static_cast<int>(pType)));
}

std::string ZebDlg::GetWord(int i) {
  // Rows go by the numeric value of GameLauguage and must keep its order; a value outside 0 to 6
  // falls back to the English row. In the columns, 1 picks the network message and any other
  // number the rating request.
  static const char* const kWords[][2] = {
      {"If you like this game,please give a rating.", "Please turn on mobile network."},
      {"如果您喜欢我们的游戏，请给个好评吧。", "当前无网络，请打开您的手机网络。"},
      {"如果您喜歡我們的遊戲，請給個好評吧。", "當前無網絡，請打開您的手機網路。"},
      {"あなたが私たちのゲームが好きなら、私たちに良いレビューをお願いします.", "ネットワークを開いてください."},
      {"Если вам понравилась наша игра, пожалуйста, дайте нам хороший обзор", "Пожалуйста, откройте сеть."},
      {"우리 게임이 마음에 들면, 좋은 리뷰를주세요", "네트워크를 열어주세요."},
      {"Nếu bạn thích trò chơi của chúng tôi, xin vui lòng cho chúng tôi một nhận xét tốt", "vui lòng mở mạng."},
  };
  int language = static_cast<int>(GameDefine::kLauguage);
  if (language < 0 || language > 6) language = 0;
  return kWords[language][i == 1 ? 1 : 0];
}

void ZebDlg::OnClickYes() {
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  if (mDlgType == DlgType::kDlgOpenNet) {
    NativeBridge::OpenPhoneNetSetting();
  } else if (mDlgType == DlgType::kDlgCommentGame) {
    GameDefine::SetEncryNum("PlayersComment", 888);
    NativeBridge::PlayersComment();
  }
  // Copied first because RemoveDlg destroys the object that owns mYes; the local copy can still be
  // called afterwards. OnClickNo does the same with mNo.
  Callback yes = mYes;
  RemoveDlg();
  if (yes) yes();
}

void ZebDlg::OnClickNo() {
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  Callback no = mNo;
  RemoveDlg();
  if (no) no();
}

void ZebDlg::RemoveDlg() {
  // Resumes only if the caller asked for it and the game is still paused, so a state that changed
  // in the meantime is left alone.
  if (mIsSetGameResume && GameDefine::kGameState == GameState::kInGamePause && sLevelPause) sLevelPause(false);
  GetObject()->Destroy();
}

// Cleans up here rather than in RemoveDlg, so it also covers a dialog that goes because its canvas
// is destroyed. The tween works on the board and the back handler holds this object, so neither
// may outlast it.
void ZebDlg::OnDestroy() {
  mTween.Kill();
  mBack.Release();
  GameDefine::kIsShowDlg = false;
}
