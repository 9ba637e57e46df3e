#pragma once
#include <string>

namespace platform {
class Object;
}

// What the parts of a level may ask of the level's controller: to pause or resume it, to end
// it, to keep what the player achieved, the canvas its screens go on, and how it went. The
// controller hands itself to the parts it creates, and they hand it on to theirs.
class LevelControl {
 public:
  virtual void SetGameIsPause(bool pVar) = 0;
  // The level is won or lost; only the first call of a level counts.
  virtual void LoadGameOver(bool pIsWin) = 0;
  // An idiom was found in this level: the controller keeps it in the player's book.
  virtual void RecordIdiom(const std::u16string& pIdiom) = 0;
  virtual platform::Object* GetLevelCanvas() const = 0;
  virtual bool IsWin() const = 0;
  // Seconds of play so far; the clock stands while the level is paused or decided.
  virtual float GetGameTime() const = 0;

 protected:
  ~LevelControl() = default;
};
