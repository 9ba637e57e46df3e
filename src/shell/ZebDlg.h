#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/BackKey.h"
#include "platform/Component.h"
#include "platform/TweenHandle.h"

namespace platform {
class Text;
}

enum class DlgType : std::int32_t { kDlgCommentGame = 0, kDlgOpenNet = 1, kDlgOther = 999 };

// The game's one modal message box: the rating prompt, the no-network notice, or a caller's
// message, with Yes and No. It pauses a running level while open and may resume it on close.
class ZebDlg : public platform::Component {
 public:
  using Callback = std::function<void()>;

  // Pauses (true) or resumes (false) the running level; set at start-up by the level's
  // controller, which the dialog cannot name.
  static void SetLevelPause(std::function<void(bool)> pPause) { sLevelPause = std::move(pPause); }

  static void CreateDlg(DlgType pType, const std::string& msg, bool pIsTwoButton, Callback pYes, Callback pNo,
                        bool pIsSetGameResume, const std::string& pYesText, const std::string& pNoText);
  void RemoveDlg();
  // The board's base scale for the screen's shape.
  static float BaseScale();
  static std::string GetWord(int i);

  void OnDestroy() override;

 private:
  static inline std::function<void(bool)> sLevelPause;
  void InitDlg(DlgType pType, const std::string& msg, bool pIsTwoButton, Callback pYes, Callback pNo,
               bool pIsSetGameResume, const std::string& pYesText, const std::string& pNoText);
  void SetGamePause();
  void InitDlgWord(DlgType pType, const std::string& msg);
  void OnClickYes();
  void OnClickNo();

  DlgType mDlgType = DlgType::kDlgOther;
  platform::Text* mWord = nullptr;
  Callback mYes;
  Callback mNo;
  bool mIsSetGameResume = true;
  platform::TweenHandle mTween;
  platform::BackKey::Handler mBack;
};
