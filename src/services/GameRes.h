#pragma once
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {
class Object;
class Template;
}  // namespace platform

// The spawner of the current scene: keeps the templates it has loaded (one load per template
// per scene) and spawns copies of them, interface objects and particle effects.
class GameRes : public platform::Component {
 public:
  // The current scene's spawner, made on the scene's first request.
  static GameRes* GetInstance();

  platform::Object* CreateObject(const std::string& pName, const std::string& pFullPath,
                                 const platform::Vector3& pPoint, float pScale, bool isUI, platform::Object* parent);
  platform::Object* CreateParticle(const std::string& pName, const platform::Vector3& pPoint);

  void OnDestroy() override;

 private:
  const platform::Template* CachedTemplate(const std::string& pKey, const std::string& pName,
                                           const std::string& pFullPath);
  static inline GameRes* _instance = nullptr;
  std::map<std::string, const platform::Template*> mPrefabsDic;
};
