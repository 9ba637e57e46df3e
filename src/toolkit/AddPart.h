#pragma once
#include <memory>

#include "platform/Object.h"

// Adds a component that was made with its peers (the board, the level) to pObject and runs its
// creation hook at once, as AddComponent<T>() does for a component that needs none.
template <class T>
T* AddPart(platform::Object& pObject, std::unique_ptr<T> pPart) {
  return static_cast<T*>(pObject.AddComponent(std::move(pPart)));
}
