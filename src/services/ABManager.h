#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"

namespace platform {
class Template;
struct AudioClip;
struct Sprite;
}  // namespace platform

// The process-wide loader of packaged resources by path: object templates, sprites, clips.
class ABManager : public platform::Component {
 public:
  // Made once by the game's start-up, before the word lists and the sounds; it lives on the
  // object that survives every scene change.
  static void Create();
  static ABManager* GetInstance() { return pIntance; }

  // pName is accepted for the callers' sake and not used; null when there is nothing at the path.
  template <class T>
  const T* Load(const std::string& pName, const std::string& pFullPath);

  void OnDestroy() override;

 private:
  static inline ABManager* pIntance = nullptr;
};

template <>
const platform::Template* ABManager::Load<platform::Template>(const std::string& pName, const std::string& pFullPath);
template <>
const platform::Sprite* ABManager::Load<platform::Sprite>(const std::string& pName, const std::string& pFullPath);
template <>
const platform::AudioClip* ABManager::Load<platform::AudioClip>(const std::string& pName, const std::string& pFullPath);
