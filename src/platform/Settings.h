#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace platform {

// Read-only view of the settings a template gives one component. A missing key, or a value
// of the wrong kind, reads as the default.
class Settings {
 public:
  explicit Settings(const nlohmann::json& pJson) : mJson(pJson) {}
  bool Has(const char* pKey) const;
  bool GetBool(const char* pKey, bool pDefault = false) const;
  int GetInt(const char* pKey, int pDefault = 0) const;
  float GetFloat(const char* pKey, float pDefault = 0.0f) const;
  std::string GetString(const char* pKey, const std::string& pDefault = "") const;
  Color GetColor(const char* pKey, const Color& pDefault = Color::White()) const;
  Vector3 GetVector3(const char* pKey, const Vector3& pDefault = {}) const;
  Vector2 GetVector2(const char* pKey, const Vector2& pDefault = {}) const;
  std::vector<std::string> GetStrings(const char* pKey) const;
  std::vector<Color> GetColors(const char* pKey) const;
  const nlohmann::json& Json() const { return mJson; }

 private:
  const nlohmann::json& mJson;
};

}  // namespace platform
