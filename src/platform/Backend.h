#pragma once

#include "platform/TextFieldView.h"

namespace platform {

class AudioDevice;
class Renderer;

// The one seam between the engine and the machine: a window (or an off-screen surface) to
// draw on, the events that feed Input, an audio device and a clock.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Renderer& GetRenderer() = 0;
  virtual AudioDevice& GetAudio() = 0;
  // Moves the machine's events into Input and updates Screen; false once the user closed the
  // window.
  virtual bool PumpEvents() = 0;
  // The duration of the frame that is starting, in real seconds.
  virtual float NextFrameSeconds() = 0;
  // Shows the drawn frame, unless it is the frame already shown; the desktop backend also
  // waits here to keep the frame rate.
  virtual void Present() = 0;
  // Before Present: how long the game has nothing to do unless the player acts (an infinity:
  // until input). A backend may sleep that long, rather than run frames, once it has nothing
  // new to show.
  virtual void SetQuietSeconds(double pSeconds) {}
  virtual bool IsHeadless() const = 0;
  // The text field on screen this frame, called by the field every frame it is shown (a frame
  // without a call has none). A machine whose own editor edits it (a phone's soft keyboard)
  // answers through Input's editor events; the default has only keys and typed text.
  virtual void ShowTextField(const TextFieldView& pView) { (void)pView; }
};

}  // namespace platform
