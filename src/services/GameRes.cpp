/*
 * Spawns copies of cached templates into the current scene. CreateObject and CreateParticle both
 * go through CachedTemplate, which asks ABManager only on the first request for a key, and then
 * place the copy; a missing template is logged and gives null. Unlike ABManager, this manager is
 * not marked to survive a scene change, so its cache goes with its scene.
 */
#include "services/GameRes.h"

#include "frame/GameDefine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "services/ABManager.h"

using platform::Engine;
using platform::Object;
using platform::Template;
using platform::Vector3;

GameRes* GameRes::GetInstance() {
  if (_instance) return _instance;
  Engine* engine = Engine::Current();
  Object* copy = engine->SpawnRootTemplate("GameRes");
  _instance = copy->AddComponent<GameRes>();
  return _instance;
}

void GameRes::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

const Template* GameRes::CachedTemplate(const std::string& pKey, const std::string& pName,
                                       const std::string& pFullPath) {
  // A failed load stays cached as empty, so it is reported on every request but not retried.
  if (auto it = mPrefabsDic.find(pKey); it != mPrefabsDic.end()) return it->second;
  const Template* prefab = ABManager::GetInstance()->Load<Template>(pName, pFullPath);
  mPrefabsDic[pKey] = prefab;
  return prefab;
}

Object* GameRes::CreateObject(const std::string& pName, const std::string& pFullPath, const Vector3& pPoint,
                              float pScale, bool isUI, Object* parent) {
  const Template* prefab = CachedTemplate(pFullPath, pName, pFullPath);
  if (!prefab) {
    platform::Log::Error("未找到资源,路径为: " + pFullPath);
    return nullptr;
  }
  Object* copy = prefab->Instantiate(Engine::Current()->GetSceneRoot());
  copy->SetWorldPosition(pPoint);
  copy->SetLocalRotation(platform::Quaternion::Identity());
  if (parent) copy->SetParent(parent, false);
  // An interface object takes pPoint and pScale relative to its parent, so both are set after
  // SetParent. For other objects pScale has no effect and pPoint is the world position set above.
  if (isUI) {
    copy->SetLocalPosition(pPoint);
    copy->SetLocalScale(GameDefine::kScaleOne * pScale);
  }
  return copy;
}

Object* GameRes::CreateParticle(const std::string& pName, const Vector3& pPoint) {
  // Keyed by the bare name, while CreateObject keys by the full path.
  const Template* prefab = CachedTemplate(pName, pName, "Particle/Prefabs/" + pName);
  if (!prefab) {
    platform::Log::Error("未找到粒子特效:  " + pName);
    return nullptr;
  }
  Object* copy = prefab->Instantiate(Engine::Current()->GetSceneRoot());
  copy->SetWorldPosition(pPoint);
  copy->SetLocalRotation(platform::Quaternion::Identity());
  copy->SetName(pName);
  return copy;
}
