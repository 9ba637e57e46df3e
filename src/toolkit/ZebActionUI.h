#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

using ZebCallBack = std::function<void(int)>;

// Makes a button springy: an optional breathing loop, and on each press a click sound, a
// squash-and-stretch and a callback with the button's id. Runs on real time, so it works
// while the game is paused.
class ZebActionUI : public platform::Component {
 public:
  // The click every press plays; the game sets it at start-up (the toolkit knows no sounds).
  static void SetPressSound(std::function<void()> pPlay) { sPressSound = std::move(pPlay); }

  void InitButton(ZebCallBack pEvent, int pID, bool pIsExcuteRightNow);
  void ClickButton();
  void Idle();
  void ScaleOver();
  void KillTween();

  void ReadSettings(const platform::Settings& pSettings) override;
  void OnStart() override;
  void OnDestroy() override;

  bool mIsIdle = false;
  float mSpeed = 1.0f;

 private:
  ZebCallBack mButtonEvent;
  int mID = 0;
  platform::Vector3 mScale{1, 1, 1};
  platform::TweenHandle mTween;
  bool mIsExcuteRightNow = true;
  static inline std::function<void()> sPressSound;
};
