#include "play/PlayerTouch.h"

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "play/SelectedArea.h"
#include "toolkit/ZebCanvas.h"

bool PlayerTouch::IsPlayOnPhone() const { return GameDefine::kIsPlayOnPhone; }

void PlayerTouch::TouchMove(const platform::Vector2& pVec, TouchState pState) {
  SelectedArea* selection = mManager ? mManager->mSelectedArea : nullptr;
  if (!selection) return;
  if (GameDefine::kGameState != GameState::kInGamePlay) {
    // Reports are not acted on outside play. A release still ends the gesture, unjudged:
    // otherwise the held first cell would capture the first press after the pause, and a
    // mere tap could complete a stale four-cell run and cost a life.
    if (pState == kRelease) selection->CancelSelection();
    return;
  }
  selection->PlayerTouch(ZebCanvas::GetUIPointByScreenPoint({pVec.x, pVec.y, 0}), pState);
}
