/*
 * Reads typed values out of one component's JSON. The getters look the key up through Field and
 * check the kind before converting, so a wrong kind yields the default instead of an exception
 * from the JSON library. The list getters leave out entries that do not fit.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// The pointer leads into pJson itself and is valid only as long as that JSON is.
const nlohmann::json* Field(const nlohmann::json& pJson, const char* pKey) {
  if (!pJson.is_object()) return nullptr;
  auto it = pJson.find(pKey);
  return it == pJson.end() ? nullptr : &*it;
}

// Checks the numbers before writing, so pOut is untouched on failure. Extra elements are ignored.
bool ReadFloats(const nlohmann::json* pValue, float* pOut, size_t pCount) {
  if (!pValue || !pValue->is_array() || pValue->size() < pCount) return false;
  for (size_t i = 0; i < pCount; ++i) {
    if (!(*pValue)[i].is_number()) return false;
  }
  for (size_t i = 0; i < pCount; ++i) pOut[i] = (*pValue)[i].get<float>();
  return true;
}
}  // namespace

// True for a value of any kind, even null, so a getter may still return its default.
bool Settings::Has(const char* pKey) const { return Field(mJson, pKey) != nullptr; }

bool Settings::GetBool(const char* pKey, bool pDefault) const {
  const auto* v = Field(mJson, pKey);
  return v && v->is_boolean() ? v->get<bool>() : pDefault;
}

int Settings::GetInt(const char* pKey, int pDefault) const {
  const auto* v = Field(mJson, pKey);
  // A number written as 2.0 is not an integer to the library and gives the default, while GetFloat
  // accepts 2 as well.
  return v && v->is_number_integer() ? v->get<int>() : pDefault;
}

float Settings::GetFloat(const char* pKey, float pDefault) const {
  const auto* v = Field(mJson, pKey);
  return v && v->is_number() ? v->get<float>() : pDefault;
}

std::string Settings::GetString(const char* pKey, const std::string& pDefault) const {
  const auto* v = Field(mJson, pKey);
  return v && v->is_string() ? v->get<std::string>() : pDefault;
}

Color Settings::GetColor(const char* pKey, const Color& pDefault) const {
  const auto* v = Field(mJson, pKey);
  Color c;
  if (v && v->is_string() && Color::Parse(v->get<std::string>(), c)) return c;
  return pDefault;
}

Vector3 Settings::GetVector3(const char* pKey, const Vector3& pDefault) const {
  float f[3];
  const auto* v = Field(mJson, pKey);
  // Three must be tried first, since a longer array also passes the test for two. [1, 2] becomes
  // (1, 2, 0).
  if (ReadFloats(v, f, 3)) return {f[0], f[1], f[2]};
  if (ReadFloats(v, f, 2)) return {f[0], f[1], 0.0f};
  return pDefault;
}

Vector2 Settings::GetVector2(const char* pKey, const Vector2& pDefault) const {
  float f[2];
  return ReadFloats(Field(mJson, pKey), f, 2) ? Vector2{f[0], f[1]} : pDefault;
}

std::vector<std::string> Settings::GetStrings(const char* pKey) const {
  std::vector<std::string> out;
  const auto* v = Field(mJson, pKey);
  if (!v || !v->is_array()) return out;
  for (const auto& item : *v) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

// Texts that are not colours are dropped, so later colours move up and indices may differ from the
// JSON array.
std::vector<Color> Settings::GetColors(const char* pKey) const {
  std::vector<Color> out;
  for (const std::string& text : GetStrings(pKey)) {
    Color c;
    if (Color::Parse(text, c)) out.push_back(c);
  }
  return out;
}

}  // namespace platform
