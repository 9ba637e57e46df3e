/*
 * Turns JSON text into a tree of nodes and builds live objects from it. Parse scans the bracket
 * nesting, runs the parser and has ReadNode check and copy each node; the first malformed node
 * rejects the whole text. Instantiate and InstantiateChildren then work in two passes: Build
 * creates the objects and lists them, and RunCreateHooks walks that list. Building leaves the
 * nodes unchanged, so one template can be spawned many times.
 */
#include "platform/Template.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Settings.h"

namespace platform {

namespace {
// The deepest level a node may have, with the root at 0; it bounds the recursion of ReadNode and
// so of Build.
constexpr int kMaxDepth = 48;

// nlohmann's parser recurses once per nesting level; refuse absurd nesting before parsing.
bool NestingWithin(std::string_view pText, int pLimit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < pText.size(); ++i) {
    char c = pText[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and expose its
      // brackets to the count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > pLimit) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

// The "components" array, if any: each entry an object with a "type" text.
bool ReadComponents(const nlohmann::json& pJson, std::vector<std::pair<std::string, nlohmann::json>>& pOut,
                    std::string& pError) {
  auto it = pJson.find("components");
  if (it == pJson.end()) return true;
  if (!it->is_array()) {
    pError = "\"components\" must be an array";
    return false;
  }
  for (const auto& component : *it) {
    auto type = component.is_object() ? component.find("type") : component.end();
    if (!component.is_object() || type == component.end() || !type->is_string()) {
      pError = "a component needs a \"type\" text";
      return false;
    }
    // The whole entry is copied, "type" included, because the parsed document is gone by the time
    // Build hands the settings to a component.
    pOut.emplace_back(type->get<std::string>(), component);
  }
  return true;
}

// Two or three numbers; as many as pOut holds (pCapacity) are kept.
bool ReadFloats(const nlohmann::json& pJson, const char* pKey, float* pOut, size_t pCapacity, std::string& pError) {
  auto it = pJson.find(pKey);
  // A missing key is no error: pOut keeps the defaults the caller put there.
  if (it == pJson.end()) return true;
  if (!it->is_array() || it->size() < 2 || it->size() > 3) {
    pError = std::string("\"") + pKey + "\" must be an array of numbers";
    return false;
  }
  for (size_t i = 0; i < it->size() && i < 3; ++i) {
    if (!(*it)[i].is_number()) {
      pError = std::string("\"") + pKey + "\" must be an array of numbers";
      return false;
    }
    // Every entry is type-checked but only pCapacity are stored: a "size" of [80, 40, 1] gives 80
    // by 40, while a "position" of [5, 7] leaves z at 0.
    if (i < pCapacity) pOut[i] = (*it)[i].get<float>();
  }
  return true;
}
}  // namespace

Template::Template() = default;
Template::~Template() = default;

std::shared_ptr<Template> Template::Parse(std::string_view pText, const std::string& pPath) {
  auto fail = [&](const std::string& pWhy) -> std::shared_ptr<Template> {
    Log::Error("bad template " + pPath + ": " + pWhy);
    return nullptr;
  };
  // Each child level costs two brackets, its array and its object, so a node at depth 48 sits 1 +
  // 2 * 48 = 97 deep. The limit of 104 leaves seven more for its components and their nested
  // settings.
  if (!NestingWithin(pText, kMaxDepth * 2 + 8)) return fail("nested too deeply");
  nlohmann::json json = nlohmann::json::parse(pText, nullptr, false);
  if (json.is_discarded()) return fail("not valid JSON");
  if (!json.is_object()) return fail("the top level must be an object");

  auto result = std::make_shared<Template>();
  result->mPath = pPath;
  std::string error;
  if (json.contains("objects")) {
    // A scene: a nameless root whose children are the scene's objects.
    const auto& objects = json["objects"];
    if (!objects.is_array()) return fail("\"objects\" must be an array");
    result->mRoot.mName = json.value("name", std::string());
    for (const auto& item : objects) {
      Node child;
      if (!ReadNode(item, child, 1, error)) return fail(error);
      result->mRoot.mChildren.push_back(std::move(child));
    }
    // When the colour is missing or not text, the default stays and no error is logged.
    if (auto it = json.find("clearColor"); it != json.end() && it->is_string()) {
      Color::Parse(it->get<std::string>(), result->mClearColor);
    }
  } else if (!ReadNode(json, result->mRoot, 0, error)) {
    return fail(error);
  }
  return result;
}

bool Template::ReadNode(const nlohmann::json& pJson, Node& pNode, int pDepth, std::string& pError) {
  // An object at depth 49 needs only 99 open brackets and can pass the scan in Parse, so this test
  // is what stops it.
  if (pDepth > kMaxDepth) {
    pError = "nested too deeply";
    return false;
  }
  if (!pJson.is_object()) {
    pError = "an object entry must be a JSON object";
    return false;
  }
  auto name = pJson.find("name");
  if (name == pJson.end() || !name->is_string()) {
    pError = "an object needs a \"name\" text";
    return false;
  }
  pNode.mName = name->get<std::string>();
  if (auto it = pJson.find("active"); it != pJson.end()) {
    if (!it->is_boolean()) {
      pError = "\"active\" must be true or false";
      return false;
    }
    pNode.mActive = it->get<bool>();
  }
  float position[3] = {0, 0, 0}, scale[3] = {1, 1, 1}, size[2] = {100, 100}, pivot[2] = {0.5f, 0.5f};
  if (!ReadFloats(pJson, "position", position, 3, pError) || !ReadFloats(pJson, "scale", scale, 3, pError) ||
      !ReadFloats(pJson, "size", size, 2, pError) || !ReadFloats(pJson, "pivot", pivot, 2, pError)) {
    return false;
  }
  pNode.mPosition = {position[0], position[1], position[2]};
  pNode.mScale = {scale[0], scale[1], scale[2]};
  pNode.mSize = {size[0], size[1]};
  pNode.mPivot = {pivot[0], pivot[1]};
  if (auto it = pJson.find("rotation"); it != pJson.end()) {
    if (!it->is_number()) {
      pError = "\"rotation\" must be a number";
      return false;
    }
    pNode.mRotation = it->get<float>();
  }
  if (!ReadComponents(pJson, pNode.mComponents, pError)) return false;
  if (auto it = pJson.find("children"); it != pJson.end()) {
    if (!it->is_array()) {
      pError = "\"children\" must be an array";
      return false;
    }
    for (const auto& item : *it) {
      Node child;
      if (!ReadNode(item, child, pDepth + 1, pError)) return false;
      pNode.mChildren.push_back(std::move(child));
    }
  }
  return true;
}

// Creates the node's object, then its children's, so parents come before children in pBuilt.
// Components are attached without their hooks, since an OnCreate run here could look for children
// that are not built yet. pParent must not be null.
Object* Template::Build(const Node& pNode, Object* pParent, std::vector<Object*>& pBuilt) const {
  Object* object = pParent->CreateChild(pNode.mName);
  object->SetActive(pNode.mActive);
  object->SetLocalPosition(pNode.mPosition);
  object->SetLocalScale(pNode.mScale);
  object->SetLocalRotation(Quaternion::FromZDegrees(pNode.mRotation));
  object->SetSize(pNode.mSize);
  object->SetPivot(pNode.mPivot);
  for (const auto& [type, json] : pNode.mComponents) {
    std::unique_ptr<Component> component = ComponentRegistry::Create(type);
    if (!component) {
      // An unknown type costs only that component; the object, its other components and its
      // children are still built.
      Log::Error("unknown component type \"" + type + "\" in " + mPath);
      continue;
    }
    component->ReadSettings(Settings(json));
    object->AttachWithoutHooks(std::move(component));
  }
  pBuilt.push_back(object);
  for (const Node& child : pNode.mChildren) Build(child, object, pBuilt);
  return object;
}

void Template::RunCreateHooks(const std::vector<Object*>& pBuilt) {
  for (Object* object : pBuilt) {
    // A creation hook may add a component to its own object; that one has had its hook already.
    const size_t count = object->GetComponents().size();
    for (size_t i = 0; i < count; ++i) {
      // Fetched anew by index each time, since a hook that adds a component may move the list's
      // storage. A component that an earlier hook destroyed is skipped.
      Component* c = object->GetComponents()[i].get();
      if (!c->IsDestroyed()) c->OnCreate();
    }
  }
}

Object* Template::Instantiate(Object* pParent) const {
  std::vector<Object*> built;
  Object* copy = Build(mRoot, pParent, built);
  // Renamed before the hooks run, so they see the final name.
  copy->SetName(mRoot.mName + "(Clone)");
  RunCreateHooks(built);
  return copy;
}

void Template::InstantiateChildren(Object* pParent) const {
  std::vector<Object*> built;
  // All the children are built before the first hook runs, so a hook in one scene object can find
  // its siblings.
  for (const Node& child : mRoot.mChildren) Build(child, pParent, built);
  RunCreateHooks(built);
}

}  // namespace platform
