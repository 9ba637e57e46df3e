/*
 * Maps type names to factories, so that a component can be made from a name in text. Names must be
 * registered before Create can find them.
 */
#include "platform/ComponentRegistry.h"

#include <map>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/FitCanvasWidth.h"
#include "platform/InputField.h"
#include "platform/ParticleEmitter.h"
#include "platform/Text.h"

namespace platform {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  // Built on first use, so a Register call made during static initialisation elsewhere still finds
  // a constructed map.
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  return factories;
}
}  // namespace

void ComponentRegistry::Register(const std::string& pTypeName, Factory pFactory) {
  // Registering a name again replaces its earlier factory.
  Factories()[pTypeName] = std::move(pFactory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& pTypeName) {
  auto it = Factories().find(pTypeName);
  // Each call runs the factory anew, and the caller owns the result.
  return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::IsKnown(const std::string& pTypeName) { return Factories().count(pTypeName) > 0; }

void ComponentRegistry::RegisterEngineComponents() {
  Register<Image>("Image");
  Register<Text>("Text");
  Register<Button>("Button");
  Register<InputField>("InputField");
  Register<FitCanvasWidth>("FitCanvasWidth");
  Register<AudioSource>("AudioSource");
  Register<ParticleEmitter>("ParticleEmitter");
}

}  // namespace platform
