#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Vector3.h"

namespace platform {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int mFingerId = 0;
  TouchPhase mPhase = TouchPhase::kBegan;
  Vector2 mPosition;  // screen pixels, origin at the bottom left
};

enum class KeyCode { kEscape, kReturn, kBackspace };

// What the machine's own editor over the shown text field did this frame.
enum class EditorChange { kNone, kFocused, kEnded };

// Touches, the mouse and keys as the game polls them once per frame. Backends and tests queue
// events; BeginFrame turns them into this frame's state. Within one frame a finger or button
// changes phase at most once (a press and release in the same frame are seen on two frames),
// and moves in between coalesce to the last position.
class Input {
 public:
  static int GetTouchCount() { return static_cast<int>(sTouches.size()); }
  static Touch GetTouch(int pIndex) { return sTouches.at(static_cast<size_t>(pIndex)); }

  static bool GetMouseButton(int pButton) { return pButton == 0 && sMouseHeld; }
  static bool GetMouseButtonDown(int pButton) { return pButton == 0 && sMouseDown; }
  static bool GetMouseButtonUp(int pButton) { return pButton == 0 && sMouseUp; }
  static Vector3 GetMousePosition() { return {sMousePosition.x, sMousePosition.y, 0}; }
  // The mouse wheel's turn this frame in notches, positive away from the player (scroll up).
  static float GetMouseScrollDelta() { return sWheel; }

  static bool GetKey(KeyCode pKey);
  static bool GetKeyDown(KeyCode pKey);
  // Text typed this frame (UTF-8), for a focused text field.
  static const std::string& GetTypedText() { return sTypedText; }

  // The machine's own editor over the shown text field (a phone's soft keyboard, an input
  // method): whether it took or gave up the focus this frame, and its whole text when that
  // changed. Only committed text comes this way, never an input method's unfinished one.
  static EditorChange GetEditorChange() { return sEditorChange; }
  static const std::optional<std::string>& GetEditorText() { return sEditorText; }

  static void QueueTouch(TouchPhase pPhase, float pX, float pY, int pFingerId = 0);
  static void QueueMouseButton(bool pDown, float pX, float pY);
  static void QueueMouseMove(float pX, float pY);
  static void QueueKey(KeyCode pKey, bool pDown);
  static void QueueText(const std::string& pUtf8);
  static void QueueWheel(float pNotches);
  static void QueueEditorFocus(bool pFocused);
  static void QueueEditorText(const std::string& pUtf8);

  static void BeginFrame();
  // No finger or button down, no key held, nothing typed or scrolled this frame and nothing
  // queued for the next: the player is not doing anything the game must follow.
  static bool IsQuiet();
  static void Reset();

 private:
  struct Event {
    enum class Kind { kTouch, kMouseButton, kMouseMove, kKey, kText, kWheel, kEditorFocus, kEditorText } mKind =
        Kind::kTouch;
    TouchPhase mPhase = TouchPhase::kMoved;
    float mX = 0, mY = 0;
    int mFingerId = 0;
    bool mDown = false;
    KeyCode mKey = KeyCode::kEscape;
    std::string mText;
  };
  // Applies a queued touch; false when it must wait for the next frame.
  static bool ApplyTouch(const Event& pEvent, std::vector<int>& pFingersChanged);
  // Applies a queued editor event; false when it must wait for the next frame.
  static bool ApplyEditor(const Event& pEvent);

  static inline std::deque<Event> sQueue;
  static inline std::vector<Touch> sTouches;
  static inline bool sMouseHeld = false, sMouseDown = false, sMouseUp = false;
  static inline Vector2 sMousePosition;
  static inline float sWheel = 0;
  static inline bool sKeyHeld[3] = {false, false, false};
  static inline bool sKeyDown[3] = {false, false, false};
  static inline std::string sTypedText;
  static inline EditorChange sEditorChange = EditorChange::kNone;
  static inline std::optional<std::string> sEditorText;
};

}  // namespace platform
