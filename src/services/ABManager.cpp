/*
 * Keeps one loader component on an object that outlives scene changes, and turns each typed Load
 * call into a resource lookup by the full path alone.
 */
#include "services/ABManager.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Template.h"

using platform::Engine;
using platform::Resources;

void ABManager::Create() {
  if (pIntance) return;
  Engine* engine = Engine::Current();
  platform::Object* copy = engine->SpawnRootTemplate("ABManager");
  engine->DontDestroyOnLoad(copy);
  pIntance = copy->AddComponent<ABManager>();
}

void ABManager::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying another copy leaves it in
  // place; once it is cleared, Create can build a new one.
  if (pIntance == this) pIntance = nullptr;
}

template <>
const platform::Template* ABManager::Load<platform::Template>(const std::string&, const std::string& pFullPath) {
  // The template stays alive in the resource cache for the whole run.
  return Resources::LoadTemplate(pFullPath).get();
}

template <>
const platform::Sprite* ABManager::Load<platform::Sprite>(const std::string&, const std::string& pFullPath) {
  return Resources::LoadNamedSprite(pFullPath);
}

template <>
const platform::AudioClip* ABManager::Load<platform::AudioClip>(const std::string&, const std::string& pFullPath) {
  return Resources::LoadAudioClip(pFullPath);
}
