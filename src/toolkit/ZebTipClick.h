#pragma once
#include "platform/Component.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

namespace platform {
class Image;
class Object;
}  // namespace platform

// The animated tap hint: an arrow presses onto a point and a ring spreads out from it, over
// and over until removed. One per scene, created on first use under "Canvas". Runs on game
// time, so it stands still while the game is paused.
class ZebTipClick : public platform::Component {
 public:
  static inline ZebTipClick* pInstance = nullptr;
  static ZebTipClick* GetInstance();

  // Moves the hint under pParent (keeping its world placement) and shows it at pPoint there.
  void SetNewParent(platform::Object* pParent, const platform::Vector3& pPoint);
  // Restarts the cycle at pPoint, a local position under the current parent.
  void ShowTipClick(const platform::Vector3& pPoint);
  // Stops and hides the hint; the object stays for a later ShowTipClick.
  void Remove();

  void OnDestroy() override;

 private:
  void Init();
  void ArrowMove();
  void ArrowMoveOver();
  void CircleScale();
  void CircleScaleOver();
  void CircleFadeOver();
  void ArrowMoveBackOver();
  void KillTween();

  platform::Object* mCircle = nullptr;
  platform::Object* mArrowMove = nullptr;
  platform::TweenHandle mArrowMoveTween;
  platform::TweenHandle mCircleScaleTween;
  platform::TweenHandle mCircleFadeTween;
  platform::Image* mCircleImage = nullptr;
  platform::Vector3 mArrowLocalPoint;
};
