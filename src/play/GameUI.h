#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {
class Object;
class Text;
}  // namespace platform
class Block;
class NewUser;

// The level's heads-up display: level number, difficulty picture, pause and hint buttons and
// the lives. Holds the lives (10 per level) and shows the hint finger over an unfound target.
class GameUI : public platform::Component {
 public:
  // The hint button: one hint per level, used up only when it starts a hint.
  void Hint();
  // Shows the finger over the first target not yet found, unless a hint already runs.
  void AutoHint();
  void FindTipBeginAndEndPoint(const std::u16string& pTargetWord);
  // The cell where pTargetWord ends when read from pBeginBlock in pFindDirection, or null.
  Block* FindEndBlock(Block* pBeginBlock, const platform::Vector3& pFindDirection,
                      const std::u16string& pTargetWord);
  // A wrong four-cell selection: one life less; the last one loses the level.
  void PlayerSelectWrongWord();
  // An idiom was found: the finger goes and the tutorial's wait restarts.
  void PlayerHaveFound();
  void UpdateLifeNum();
  void PauseGame();
  // Level 2: points the tap hint at the hint button.
  platform::Routine ShowTipClick();

  // How far the top bar sits below the screen's top edge, in canvas units: clear of the band
  // the phone's status bar and notch cover (as reported, or assumed on screens taller than
  // 16:9), with a small gap.
  static float TopBarInset();

  void OnStart() override;

  platform::Text* mLifeNumText = nullptr;
  std::int32_t mLifeNum = 10;
  platform::Object* mHintObj = nullptr;
  NewUser* mNewUser = nullptr;
};
