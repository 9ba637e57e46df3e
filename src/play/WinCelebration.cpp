#include "play/WinCelebration.h"

#include <array>

#include "board/Manager.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "play/SelectColor.h"
#include "play/SelectedArea.h"
#include "services/GameRes.h"
#include "toolkit/ZebCanvas.h"

using platform::Object;
using platform::Vector3;

namespace {
// Where the bursts go, as shares of the board's size from its centre: the middle first, then
// the upper corners, then the lower ones, so the eye travels over the whole board.
constexpr std::array<std::array<float, 2>, WinCelebration::kBurstCount> kBurstSpots{
    {{0.0f, 0.08f}, {-0.28f, 0.26f}, {0.28f, 0.26f}, {-0.24f, -0.22f}, {0.24f, -0.22f}}};
}  // namespace

void WinCelebration::OnStart() {
  StartRoutine(Bursts());
  PulseCapsules();
}

void WinCelebration::OnDestroy() {
  for (const platform::TweenHandle& pulse : mPulses) pulse.Kill();
}

platform::Routine WinCelebration::Bursts() {
  Manager* manager = mManager;
  Object* board = manager ? manager->GetObject()->Find("Board") : nullptr;
  if (!board) co_return;
  for (int i = 0; i < kBurstCount; ++i) {
    if (i > 0) co_await platform::WaitForSeconds(kBurstInterval);
    // The board's local space is the canvas's, as for the slots' bursts.
    const Vector3 centre = board->GetLocalPosition();
    const Vector3 at{centre.x + kBurstSpots[static_cast<size_t>(i)][0] * board->GetSize().x,
                     centre.y + kBurstSpots[static_cast<size_t>(i)][1] * board->GetSize().y, 0.0f};
    const Vector3 world = ZebCanvas::GetWorldPointByUIPoint(at);
    GameRes::GetInstance()->CreateParticle("Particle_WinBurst", {world.x, world.y, 0.0f});
  }
}

void WinCelebration::PulseCapsules() {
  Manager* manager = mManager;
  if (!manager || !manager->mSelectedArea) return;
  Object* capsules = manager->mSelectedArea->GetObject();
  int found = 0;
  // The kept capsules are the shown ones, in the order they were found; the fresh one waiting
  // for the next selection is hidden.
  for (int i = 0; i < capsules->GetChildCount(); ++i) {
    Object* child = capsules->GetChild(i);
    SelectColor* capsule = child->GetComponent<SelectColor>();
    if (!capsule || !child->IsActiveSelf() || !capsule->mArea) continue;
    platform::TweenHandle pulse = platform::Sequence::Create(child).AppendInterval(kPulseStagger * static_cast<float>(found++));
    // The body widens (its length stays), the caps grow round with it.
    const Vector3 body = capsule->mArea->GetLocalScale();
    pulse.Append(platform::Tween::Scale(capsule->mArea, {body.x * kPulseScale, body.y, body.z}, kPulseUpSeconds)
                     .SetEase(platform::Ease::kInOutSine));
    for (Object* cap : {capsule->mRound01, capsule->mRound02}) {
      if (!cap) continue;
      const Vector3 s = cap->GetLocalScale();
      pulse.Join(platform::Tween::Scale(cap, {s.x * kPulseScale, s.y * kPulseScale, s.z}, kPulseUpSeconds)
                     .SetEase(platform::Ease::kInOutSine));
    }
    pulse.Append(platform::Tween::Scale(capsule->mArea, body, kPulseDownSeconds).SetEase(platform::Ease::kInOutSine));
    for (Object* cap : {capsule->mRound01, capsule->mRound02}) {
      if (cap) pulse.Join(platform::Tween::Scale(cap, cap->GetLocalScale(), kPulseDownSeconds).SetEase(platform::Ease::kInOutSine));
    }
    mPulses.push_back(pulse);
  }
}
