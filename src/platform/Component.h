#pragma once
#include <cstdint>

#include "platform/Routine.h"

namespace platform {

class Graphic;
class Object;
class Settings;

// Behaviour attached to an object. The engine calls the four hooks: OnCreate when the
// component is added (at once), OnStart before its first frame (once its object is active),
// OnUpdate every frame while its object is active, OnDestroy when it is removed.
class Component {
 public:
  virtual ~Component();

  Object* GetObject() const { return mObject; }
  bool IsDestroyed() const { return mDestroyed; }
  bool IsStarted() const { return mStarted; }
  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool pEnabled);
  // Marks this component for removal at the end of the frame.
  void Destroy();

  // Reads the settings a template gives the component; runs before OnCreate.
  virtual void ReadSettings(const Settings& pSettings) {}
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnDestroy() {}

  // Whether a press at a point of the object's rectangle lands on this component (a picture or
  // text that takes presses, a button, a field) rather than passing to what lies below.
  virtual bool IsRaycastTarget() const { return false; }
  // Whether a press on its object is its own to answer (a button, a field).
  virtual bool IsPressable() const { return false; }
  // The component as something drawn, or null; the drawing walk asks every component.
  virtual const Graphic* AsGraphic() const { return nullptr; }
  // Whether the component's updates must run on frames where nothing else happens: it is
  // animating or counting time. A component whose updates only answer input says no, so that
  // a still screen may sleep until the player does something.
  virtual bool WantsFrames() const { return false; }
  // The same for a component that counts game time only: while the game's clock stands still
  // (a paused level) its updates change nothing, so it asks for no frames then.
  virtual bool WantsGameFrames() const { return false; }

  // Timed routines owned by this component: they end with it.
  RoutineId StartRoutine(Routine pRoutine);
  void StopRoutine(RoutineId pId);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

 private:
  friend class Object;
  friend class Engine;
  Object* mObject = nullptr;
  bool mDestroyed = false;
  bool mStarted = false;
  bool mEnabled = true;
  bool mDestroyHookRun = false;
};

}  // namespace platform
