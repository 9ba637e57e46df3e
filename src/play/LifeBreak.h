#pragma once
#include "platform/Component.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

namespace platform {
class Object;
}
class Manager;

// The broken heart shown beside the selection bubble when a life is lost: a whole heart that
// cracks with a sound, then fades and removes itself (1.35 s in all).
class LifeBreak : public platform::Component {
 public:
  // Spawns the effect at pPoint, a local point of the board pManager.
  static LifeBreak* Create(const platform::Vector3& pPoint, Manager* pManager);
  platform::Routine Show02();
  platform::Routine Fade();
  void FadeOver();

  void OnStart() override;
  void OnDestroy() override;

  platform::Object* mObj01 = nullptr;
  platform::Object* mObj02 = nullptr;
  platform::TweenHandle mTween;
  Manager* mManager = nullptr;
};
