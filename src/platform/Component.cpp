/*
 * Changes to a component are only flagged here and reported as a tree change, which makes the
 * engine walk the tree again; routine calls go to the current engine and do nothing without one.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace platform {

Component::~Component() = default;

void Component::SetEnabled(bool pEnabled) {
  if (pEnabled == mEnabled) return;
  mEnabled = pEnabled;
  Object::NoteTreeChanged();
}

// Frees nothing, as the caller may be this component's own OnUpdate; the engine's sweep later runs
// OnDestroy and erases it.
void Component::Destroy() {
  if (mDestroyed) return;
  mDestroyed = true;
  Object::NoteTreeChanged();
  if (Engine* engine = Engine::Current()) engine->NoteDestroyed();
}

RoutineId Component::StartRoutine(Routine pRoutine) {
  Engine* engine = Engine::Current();
  if (!engine || mDestroyed) return 0;
  return engine->GetRoutines().Start(this, std::move(pRoutine), Time::GetFrameCount());
}

void Component::StopRoutine(RoutineId pId) {
  if (Engine* engine = Engine::Current()) engine->GetRoutines().Stop(pId);
}

void Component::StopAllRoutines() {
  if (Engine* engine = Engine::Current()) engine->GetRoutines().StopAll(this);
}

}  // namespace platform
