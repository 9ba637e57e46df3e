/*
 * Implements the scene tree: ownership runs down through vectors of unique_ptr, while mParent is a
 * plain back pointer that AddChild and Detach keep in step with them. World placement is not
 * stored but worked out from local values along the chain of parents. Removal has two phases:
 * Destroy marks the subtree, and RunDestroyHooks later calls the hooks and makes the engine forget
 * the pointers while they are still valid.
 */
#include "platform/Object.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

Object::Object(std::string pName) : mName(std::move(pName)) {}

// Components go before children so a component's destructor may still look at its subtree.
Object::~Object() {
  mComponents.clear();
  mChildren.clear();
}

bool Object::IsActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->mParent) {
    if (!o->mActive) return false;
  }
  return true;
}

Object* Object::AddChild(std::unique_ptr<Object> pChild) {
  pChild->mParent = this;
  mChildren.push_back(std::move(pChild));
  NoteTreeChanged();
  return mChildren.back().get();
}

Object* Object::CreateChild(std::string pName) { return AddChild(std::make_unique<Object>(std::move(pName))); }

// Passes ownership to the caller; dropping the result deletes the whole subtree. A root gives
// null, since its owner is not known here.
std::unique_ptr<Object> Object::Detach() {
  if (!mParent) return nullptr;
  auto& siblings = mParent->mChildren;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  mParent = nullptr;
  NoteTreeChanged();
  return self;
}

void Object::SetParent(Object* pParent, bool pKeepWorld) {
  // Moving an object under itself or a descendant would make a cycle, and the walks up the parents
  // would not end.
  if (!pParent || pParent == mParent || IsAncestorOf(pParent) || pParent == this) return;
  // Read before Detach, which clears mParent and would reduce these to the local values.
  Vector3 worldPosition = GetWorldPosition();
  Quaternion worldRotation = GetWorldRotation();
  Vector3 worldScale = GetWorldScale();
  std::unique_ptr<Object> self = Detach();
  if (!self) return;  // a root stays where its owner keeps it
  pParent->AddChild(std::move(self));
  if (pKeepWorld) {
    SetWorldPosition(worldPosition);
    SetWorldRotation(worldRotation);
    Vector3 parentScale = pParent->GetWorldScale();
    // World scale 6 under a parent of world scale 3 gives local scale 2. Under a parent scale of 0
    // no factor can restore it, so the world value is kept.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    mLocalScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
  }
}

Object* Object::GetChild(int pIndex) const {
  if (pIndex < 0 || pIndex >= GetChildCount()) return nullptr;
  return mChildren[static_cast<size_t>(pIndex)].get();
}

int Object::GetSiblingIndex() const {
  if (!mParent) return 0;
  for (int i = 0; i < mParent->GetChildCount(); ++i) {
    if (mParent->mChildren[static_cast<size_t>(i)].get() == this) return i;
  }
  return 0;
}

void Object::SetAsLastSibling() {
  if (!mParent) return;
  // Saved because Detach clears mParent.
  Object* parent = mParent;
  parent->AddChild(Detach());
}

// Takes one path part per pass: "a/b" looks for a among the direct children, then for b below it.
// The first live match is final, so a second child named a is not tried. An empty path or a
// missing part gives null.
Object* Object::Find(std::string_view pPath) const {
  const Object* current = this;
  while (!pPath.empty() && current) {
    size_t slash = pPath.find('/');
    std::string_view name = pPath.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& child : current->mChildren) {
      if (!child->mDestroyed && child->mName == name) {
        next = child.get();
        break;
      }
    }
    current = next;
    pPath = slash == std::string_view::npos ? std::string_view() : pPath.substr(slash + 1);
  }
  return const_cast<Object*>(current == this ? nullptr : current);
}

Object* Object::FindInSubtree(std::string_view pName) {
  if (!mDestroyed && mName == pName) return this;
  for (const auto& child : mChildren) {
    if (Object* found = child->FindInSubtree(pName)) return found;
  }
  return nullptr;
}

bool Object::IsAncestorOf(const Object* pOther) const {
  for (const Object* o = pOther ? pOther->mParent : nullptr; o; o = o->mParent) {
    if (o == this) return true;
  }
  return false;
}

// Applies scale, rotation and position at each level, from this object up to the root. Without
// rotation, x = 2 with scale 3 and position 10 becomes 16.
Vector3 Object::TransformPoint(const Vector3& pLocal) const {
  Vector3 p = pLocal;
  for (const Object* o = this; o; o = o->mParent) {
    p = o->mLocalPosition + o->mLocalRotation.Rotate(Vector3::Scale(p, o->mLocalScale));
  }
  return p;
}

// Undoes TransformPoint in reverse, the root's step first: (16 - 10) / 3 gives 2 again. An axis of
// scale 0 yields 0 instead of a division by zero.
Vector3 Object::InverseTransformPoint(const Vector3& pWorld) const {
  Vector3 p = mParent ? mParent->InverseTransformPoint(pWorld) : pWorld;
  p = mLocalRotation.Inverse().Rotate(p - mLocalPosition);
  auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {divide(p.x, mLocalScale.x), divide(p.y, mLocalScale.y), divide(p.z, mLocalScale.z)};
}

Vector3 Object::GetWorldPosition() const {
  return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Object::SetWorldPosition(const Vector3& pWorld) {
  mLocalPosition = mParent ? mParent->InverseTransformPoint(pWorld) : pWorld;
}

Quaternion Object::GetWorldRotation() const {
  return mParent ? mParent->GetWorldRotation() * mLocalRotation : mLocalRotation;
}

void Object::SetWorldRotation(const Quaternion& pWorld) {
  // Solves parent * local = world; the inverse must stand on the left because quaternion products
  // do not commute.
  mLocalRotation = mParent ? mParent->GetWorldRotation().Inverse() * pWorld : pWorld;
}

Vector3 Object::GetWorldScale() const {
  Vector3 s = mLocalScale;
  for (const Object* o = mParent; o; o = o->mParent) s = Vector3::Scale(s, o->mLocalScale);
  return s;
}

Component* Object::AddComponent(std::unique_ptr<Component> pComponent) {
  pComponent->mObject = this;
  mComponents.push_back(std::move(pComponent));
  NoteTreeChanged();
  // Taken before OnCreate, since the hook may add more components and back() would then be another
  // one.
  Component* added = mComponents.back().get();
  added->OnCreate();
  return added;
}

void Object::AttachWithoutHooks(std::unique_ptr<Component> pComponent) {
  pComponent->mObject = this;
  mComponents.push_back(std::move(pComponent));
  NoteTreeChanged();
}

// Only sets flags, so pointers into the subtree stay valid for the rest of the frame. A repeated
// call returns at once.
void Object::Destroy() {
  if (mDestroyed) return;
  mDestroyed = true;
  NoteTreeChanged();
  for (auto& c : mComponents) c->mDestroyed = true;
  for (auto& child : mChildren) child->Destroy();
  if (Engine* engine = Engine::Current()) engine->NoteDestroyed();
}

void Object::RunDestroyHooks() {
  for (auto& c : mComponents) {
    if (!c->mDestroyHookRun) {
      // Set before the hook runs, so a nested pass cannot call it twice.
      c->mDestroyHookRun = true;
      c->OnDestroy();
      if (Engine* engine = Engine::Current()) engine->ForgetComponent(c.get());
    }
  }
  for (auto& child : mChildren) child->RunDestroyHooks();
  if (Engine* engine = Engine::Current()) engine->ForgetObject(this);
}

}  // namespace platform
