#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {
class Object;
class Text;
}  // namespace platform
class Block;
class LevelControl;
class LevelRound;
class Manager;
class NewUser;

// The level's heads-up display: level number, difficulty picture, pause and hint buttons and
// the lives the round has left; the hint shows the finger over the idiom the round chooses.
class GameUI : public platform::Component {
 public:
  // pLevel: the level it pauses and ends; pManager: the board it hints on, whose round it
  // shows; pOpenPause opens the pause screen over the paused level (the screen belongs to the
  // results, above play).
  GameUI(LevelControl* pLevel, Manager* pManager, std::function<void()> pOpenPause);
  ~GameUI() override;

  // The hint button: one hint per level, used up only when it starts a hint.
  void Hint();
  // Shows the finger over the first target not yet found, unless a hint already runs.
  void AutoHint();
  void FindTipBeginAndEndPoint(const std::u16string& pTargetWord);
  // The cell where pTargetWord ends when read from pBeginBlock in pFindDirection, or null.
  Block* FindEndBlock(Block* pBeginBlock, const platform::Vector3& pFindDirection,
                      const std::u16string& pTargetWord);
  // A wrong four-cell selection cost the round a life: the label shows what is left, and the
  // last one gone loses the level.
  void PlayerSelectWrongWord();
  // An idiom was found: the finger goes and the tutorial's wait restarts.
  void PlayerHaveFound();
  void UpdateLifeNum();
  // The pause button: the button's sound, then the pause screen over a level in play.
  void PauseGame();
  // The game went out of sight (the page hidden, another app in front): a level in play opens
  // the pause screen, as the pause button would, so that the player comes back to it. Nothing
  // happens anywhere else (menu, result screen, a level already paused).
  void PauseForInterruption();
  // Level 2: points the tap hint at the hint button.
  platform::Routine ShowTipClick();

  // How far the top bar sits below the screen's top edge, in canvas units: clear of the band
  // the phone's status bar and notch cover (as reported, or assumed on screens taller than
  // 16:9), with a small gap.
  static float TopBarInset();

  void OnStart() override;

  platform::Text* mLifeNumText = nullptr;

 private:
  // A round of its own only for a HUD without a board; declared before mRound, which refers to it.
  std::unique_ptr<LevelRound> mOwnRound;

 public:
  LevelRound& mRound;      // the board's round
  std::int32_t& mLifeNum;  // the round's lives
  platform::Object* mHintObj = nullptr;
  NewUser* mNewUser = nullptr;
  LevelControl* mLevel = nullptr;
  Manager* mManager = nullptr;

 private:
  std::function<void()> mOpenPause;
};
