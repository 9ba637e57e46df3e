#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;

// Creates components by the type names that templates and scenes use.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& pTypeName, Factory pFactory);
  template <class T>
  static void Register(const std::string& pTypeName) {
    Register(pTypeName, [] { return std::make_unique<T>(); });
  }
  // Null when the type name is unknown.
  static std::unique_ptr<Component> Create(const std::string& pTypeName);
  static bool IsKnown(const std::string& pTypeName);
  // The engine's own components: Image, Text, Button, InputField, AudioSource, ParticleEmitter.
  static void RegisterEngineComponents();
};

}  // namespace platform
