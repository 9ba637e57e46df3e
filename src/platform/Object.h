#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace platform {

class Component;
class Engine;

// A node of the scene tree. It owns its children and components; drawing order is tree
// order, later children on top. Interface objects also have a rectangle (size and pivot) in
// canvas units. Destroy() marks the subtree; the engine removes it at the end of the frame.
class Object {
 public:
  explicit Object(std::string pName = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& GetName() const { return mName; }
  void SetName(std::string pName) { mName = std::move(pName); }

  bool IsActiveSelf() const { return mActive; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool pActive) {
    if (pActive == mActive) return;
    mActive = pActive;
    NoteTreeChanged();
  }
  bool IsDestroyed() const { return mDestroyed; }

  // Hierarchy. AddChild takes ownership; SetParent moves this object (with its subtree) under
  // another one, keeping its local values unless pKeepWorld asks to keep the world placement.
  Object* GetParent() const { return mParent; }
  Object* AddChild(std::unique_ptr<Object> pChild);
  Object* CreateChild(std::string pName);
  void SetParent(Object* pParent, bool pKeepWorld = false);
  std::unique_ptr<Object> Detach();
  int GetChildCount() const { return static_cast<int>(mChildren.size()); }
  Object* GetChild(int pIndex) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  // A direct child by name, or a path of child names separated by "/".
  Object* Find(std::string_view pPath) const;
  // The first object of this subtree (this one included) with the name, depth first.
  Object* FindInSubtree(std::string_view pName);
  bool IsAncestorOf(const Object* pOther) const;

  // Transform. Rotation is a quaternion; on the canvas only turns about z are drawn.
  const Vector3& GetLocalPosition() const { return mLocalPosition; }
  void SetLocalPosition(const Vector3& p) { mLocalPosition = p; }
  const Vector3& GetLocalScale() const { return mLocalScale; }
  void SetLocalScale(const Vector3& p) { mLocalScale = p; }
  const Quaternion& GetLocalRotation() const { return mLocalRotation; }
  void SetLocalRotation(const Quaternion& p) { mLocalRotation = p; }
  Vector3 GetWorldPosition() const;
  void SetWorldPosition(const Vector3& pWorld);
  Quaternion GetWorldRotation() const;
  void SetWorldRotation(const Quaternion& pWorld);
  Vector3 GetWorldScale() const;
  Vector3 TransformPoint(const Vector3& pLocal) const;
  Vector3 InverseTransformPoint(const Vector3& pWorld) const;

  // Interface rectangle: size in canvas units, pivot 0..1 (0.5, 0.5 is the centre).
  const Vector2& GetSize() const { return mSize; }
  void SetSize(const Vector2& p) { mSize = p; }
  const Vector2& GetPivot() const { return mPivot; }
  void SetPivot(const Vector2& p) { mPivot = p; }

  // Components. AddComponent runs the component's creation hook at once.
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> pComponent);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& GetComponents() const { return mComponents; }

  void Destroy();

  // Counts the changes that can alter which components start or update: objects and components
  // added, moved, reordered, switched on or off, or destroyed. The engine walks the tree again
  // only after such a change.
  static std::uint64_t GetTreeVersion() { return sTreeVersion; }
  static void NoteTreeChanged() { ++sTreeVersion; }

 private:
  friend class Engine;
  friend class Template;
  // Adds a component without running its creation hook (templates run them all at the end).
  void AttachWithoutHooks(std::unique_ptr<Component> pComponent);
  void RunDestroyHooks();

  std::string mName;
  bool mActive = true;
  bool mDestroyed = false;
  Object* mParent = nullptr;
  std::vector<std::unique_ptr<Object>> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
  Vector3 mLocalPosition;
  Vector3 mLocalScale{1, 1, 1};
  Quaternion mLocalRotation;
  Vector2 mSize{100, 100};
  Vector2 mPivot{0.5f, 0.5f};
  static inline std::uint64_t sTreeVersion = 0;
};

}  // namespace platform

#include "platform/Component.h"

namespace platform {

template <class T>
T* Object::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : mComponents) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren() const {
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : mChildren) {
    if (T* t = child->GetComponentInChildren<T>()) return t;
  }
  return nullptr;
}

}  // namespace platform

namespace platform {

template <class T>
T* Component::GetComponent() const {
  return mObject ? mObject->GetComponent<T>() : nullptr;
}

}  // namespace platform
