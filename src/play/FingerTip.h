#pragma once
#include "platform/Component.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

namespace platform {
class Object;
}

// The hint finger: glides from one board point to another, rests, vanishes and repeats until
// it is removed. Its object lies in the board's coordinate space.
class FingerTip : public platform::Component {
 public:
  // The finger of the current scene, or null.
  static FingerTip* GetInstance() { return instance; }

  // While a hint runs (gliding, resting or hidden between glides).
  bool IsInTip() const { return mTween.IsValid(); }
  // Starts the glide from pPoint1 to pPoint2; ignored while a hint runs.
  void TipPlayerMove(const platform::Vector3& pPoint1, const platform::Vector3& pPoint2);
  void BeginMove();
  void MoveOver();
  // Stops the hint and hides the finger.
  void RemoveMoveTip();
  void KillTween();

  void OnCreate() override;
  void OnDestroy() override;

  platform::Object* mChild = nullptr;
  platform::TweenHandle mTween;
  platform::Vector3 mPoint1;
  platform::Vector3 mPoint2;

 private:
  static inline FingerTip* instance = nullptr;
};
