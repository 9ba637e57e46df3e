#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/TestGame.h"

// Every screen and state a player meets, each reached in a fresh headless game the way a
// player reaches it (taps, drags, game time). The layout tests and the gallery share them.
struct ScreenState {
  const char* mName;
  // Changes the game's start settings (scene, level, network, developer button).
  std::function<void(TestGame::Config&)> mConfigure;
  // Plays from the start to the state; false when the state could not be reached.
  std::function<bool(TestGame&)> mReach;
};

const std::vector<ScreenState>& AllScreenStates();
// Drags over the run of the board that reads pWord and waits for the verdict; false when the
// board has no such run.
bool DragOverWord(TestGame& pGame, const std::u16string& pWord);
// Closes the house advert if one is showing.
void CloseAdvert(TestGame& pGame);
const ScreenState* FindScreenState(const std::string& pName);

// A rectangle on the canvas, in canvas units.
struct CanvasBox {
  float mLeft, mBottom, mRight, mTop;
  bool Overlaps(const CanvasBox& o) const {
    return mLeft < o.mRight && o.mLeft < mRight && mBottom < o.mTop && o.mBottom < mTop;
  }
  bool Inside(const CanvasBox& o) const {
    return mLeft >= o.mLeft && mRight <= o.mRight && mBottom >= o.mBottom && mTop <= o.mTop;
  }
  std::string Describe() const;
};
// The object's rectangle on the canvas, shrunk by pInset (in its own units) on every side.
CanvasBox CanvasBoxOf(const platform::Object* pObject, float pInset = 0.0f);
// Every active text object under pRoot that shows something.
std::vector<platform::Object*> ShownTexts(platform::Object* pRoot);

// The game on a screen of pWidth x pHeight in pLanguage, at pState.
struct StateGame {
  StateGame(const ScreenState& pState, const std::string& pLanguage, int pWidth, int pHeight);
  TestGame mGame;
  bool mReached = false;
};
