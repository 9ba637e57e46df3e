#include "platform/Input.h"

#include <algorithm>

namespace platform {

bool Input::GetKey(KeyCode pKey) { return sKeyHeld[static_cast<int>(pKey)]; }
bool Input::GetKeyDown(KeyCode pKey) { return sKeyDown[static_cast<int>(pKey)]; }

void Input::QueueTouch(TouchPhase pPhase, float pX, float pY, int pFingerId) {
  Event e;
  e.mKind = Event::Kind::kTouch;
  e.mPhase = pPhase;
  e.mX = pX;
  e.mY = pY;
  e.mFingerId = pFingerId;
  sQueue.push_back(e);
}

void Input::QueueMouseButton(bool pDown, float pX, float pY) {
  Event e;
  e.mKind = Event::Kind::kMouseButton;
  e.mDown = pDown;
  e.mX = pX;
  e.mY = pY;
  sQueue.push_back(e);
}

void Input::QueueMouseMove(float pX, float pY) {
  Event e;
  e.mKind = Event::Kind::kMouseMove;
  e.mX = pX;
  e.mY = pY;
  sQueue.push_back(e);
}

void Input::QueueKey(KeyCode pKey, bool pDown) {
  Event e;
  e.mKind = Event::Kind::kKey;
  e.mKey = pKey;
  e.mDown = pDown;
  sQueue.push_back(e);
}

bool Input::IsQuiet() {
  return sQueue.empty() && sTouches.empty() && !sMouseHeld && !sMouseDown && !sMouseUp && sWheel == 0 &&
         sTypedText.empty() && !sKeyHeld[0] && !sKeyHeld[1] && !sKeyHeld[2] && !sKeyDown[0] && !sKeyDown[1] &&
         !sKeyDown[2];
}

void Input::QueueText(const std::string& pUtf8) {
  Event e;
  e.mKind = Event::Kind::kText;
  e.mText = pUtf8;
  sQueue.push_back(e);
}

void Input::QueueWheel(float pNotches) {
  Event e;
  e.mKind = Event::Kind::kWheel;
  e.mX = pNotches;
  sQueue.push_back(e);
}

void Input::QueueEditorFocus(bool pFocused) {
  Event e;
  e.mKind = Event::Kind::kEditorFocus;
  e.mDown = pFocused;
  sQueue.push_back(e);
}

void Input::QueueEditorText(const std::string& pUtf8) {
  Event e;
  e.mKind = Event::Kind::kEditorText;
  e.mText = pUtf8;
  sQueue.push_back(e);
}

// The editor's focus changes at most once a frame, and text typed after the editor was left
// waits for the next frame: a field focused, typed into and left, then focused again between
// two frames sees each in turn.
bool Input::ApplyEditor(const Event& pEvent) {
  if (pEvent.mKind == Event::Kind::kEditorText) {
    if (sEditorChange == EditorChange::kEnded) return false;
    sEditorText = pEvent.mText;
    return true;
  }
  if (sEditorChange != EditorChange::kNone) return false;
  sEditorChange = pEvent.mDown ? EditorChange::kFocused : EditorChange::kEnded;
  return true;
}

bool Input::ApplyTouch(const Event& pEvent, std::vector<int>& pFingersChanged) {
  auto it = std::find_if(sTouches.begin(), sTouches.end(),
                         [&](const Touch& t) { return t.mFingerId == pEvent.mFingerId; });
  bool changesPhase = pEvent.mPhase != TouchPhase::kMoved && pEvent.mPhase != TouchPhase::kStationary;
  bool alreadyChanged = std::find(pFingersChanged.begin(), pFingersChanged.end(), pEvent.mFingerId) !=
                        pFingersChanged.end();
  // A slow frame may gather a whole quick swipe. Each step of it is seen in a frame of its
  // own: a press keeps its place (a move behind it must not carry it off its first cell),
  // and a release waits behind the moves before it, so the game sees where the finger went.
  const bool movedThisFrame = it != sTouches.end() && it->mPhase == TouchPhase::kMoved;
  if (alreadyChanged || (changesPhase && movedThisFrame)) return false;
  if (it == sTouches.end()) {
    // A move or release of a finger that never went down is dropped.
    if (pEvent.mPhase != TouchPhase::kBegan) return true;
    sTouches.push_back({pEvent.mFingerId, TouchPhase::kBegan, {pEvent.mX, pEvent.mY}});
    pFingersChanged.push_back(pEvent.mFingerId);
  } else {
    it->mPosition = {pEvent.mX, pEvent.mY};
    if (changesPhase) {
      it->mPhase = pEvent.mPhase;
      pFingersChanged.push_back(pEvent.mFingerId);
    } else if (it->mPhase == TouchPhase::kStationary) {
      it->mPhase = TouchPhase::kMoved;
    }
  }
  return true;
}

void Input::BeginFrame() {
  // Touches that ended last frame are gone; the rest hold still unless an event moves them.
  std::erase_if(sTouches, [](const Touch& t) {
    return t.mPhase == TouchPhase::kEnded || t.mPhase == TouchPhase::kCanceled;
  });
  for (Touch& t : sTouches) t.mPhase = TouchPhase::kStationary;
  sMouseDown = sMouseUp = false;
  std::fill(std::begin(sKeyDown), std::end(sKeyDown), false);
  sTypedText.clear();
  sWheel = 0;
  sEditorChange = EditorChange::kNone;
  sEditorText.reset();

  std::vector<int> fingersChanged;
  bool mouseChanged = false;
  bool mouseDragged = false;
  while (!sQueue.empty()) {
    Event& e = sQueue.front();
    if (e.mKind == Event::Kind::kTouch) {
      if (!ApplyTouch(e, fingersChanged)) break;  // the rest waits for the next frame
    } else if (e.mKind == Event::Kind::kMouseButton) {
      if (mouseChanged || mouseDragged) break;
      sMousePosition = {e.mX, e.mY};
      if (e.mDown != sMouseHeld) {
        sMouseHeld = e.mDown;
        (e.mDown ? sMouseDown : sMouseUp) = true;
        mouseChanged = true;
      }
    } else if (e.mKind == Event::Kind::kMouseMove) {
      if (mouseChanged) break;  // as for a finger: the press or release keeps its own place
      sMousePosition = {e.mX, e.mY};
      mouseDragged = sMouseHeld;
    } else if (e.mKind == Event::Kind::kKey) {
      int k = static_cast<int>(e.mKey);
      if (e.mDown && !sKeyHeld[k]) sKeyDown[k] = true;
      sKeyHeld[k] = e.mDown;
    } else if (e.mKind == Event::Kind::kWheel) {
      sWheel += e.mX;
    } else if (e.mKind == Event::Kind::kEditorFocus || e.mKind == Event::Kind::kEditorText) {
      if (!ApplyEditor(e)) break;
    } else {
      sTypedText += e.mText;
    }
    sQueue.pop_front();
  }
}

void Input::Reset() {
  sQueue.clear();
  sTouches.clear();
  sMouseHeld = sMouseDown = sMouseUp = false;
  sMousePosition = {};
  sWheel = 0;
  std::fill(std::begin(sKeyHeld), std::end(sKeyHeld), false);
  std::fill(std::begin(sKeyDown), std::end(sKeyDown), false);
  sTypedText.clear();
  sEditorChange = EditorChange::kNone;
  sEditorText.reset();
}

}  // namespace platform
