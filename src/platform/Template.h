#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Color.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace platform {

class Object;

// An object tree read from a .json resource: each node has a name, an active flag, local
// position, scale, rotation (degrees about z), an interface rectangle (size, pivot), its
// components with their settings, and children. A scene is a template whose top-level
// objects are listed under "objects". Spawning builds fresh objects, then runs every new
// component's creation hook in tree order, so the hooks see the whole copy.
class Template {
 public:
  // Out of line, where the component settings' JSON type is complete.
  Template();
  ~Template();

  // Null, with an error in the log naming pPath, when the text is not a valid template.
  static std::shared_ptr<Template> Parse(std::string_view pText, const std::string& pPath);

  const std::string& GetPath() const { return mPath; }
  const std::string& GetName() const { return mRoot.mName; }
  Color GetClearColor() const { return mClearColor; }

  // A copy of the root under pParent, named as the root with "(Clone)" appended.
  Object* Instantiate(Object* pParent) const;
  // The root's children under pParent with their own names (a scene's objects).
  void InstantiateChildren(Object* pParent) const;

 private:
  struct Node {
    std::string mName;
    bool mActive = true;
    Vector3 mPosition;
    Vector3 mScale{1, 1, 1};
    float mRotation = 0.0f;
    Vector2 mSize{100, 100};
    Vector2 mPivot{0.5f, 0.5f};
    std::vector<std::pair<std::string, nlohmann::json>> mComponents;
    std::vector<Node> mChildren;
  };
  static bool ReadNode(const nlohmann::json& pJson, Node& pNode, int pDepth, std::string& pError);
  Object* Build(const Node& pNode, Object* pParent, std::vector<Object*>& pBuilt) const;
  static void RunCreateHooks(const std::vector<Object*>& pBuilt);

  std::string mPath;
  Node mRoot;
  Color mClearColor{0.96f, 0.93f, 0.86f, 1.0f};
};

}  // namespace platform
