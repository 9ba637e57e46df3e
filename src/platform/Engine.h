#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/RoutineRunner.h"

namespace platform {

class AudioDevice;
class Backend;
class Renderer;

struct EngineConfig {
  std::filesystem::path mResourceRoot;
  Backend* mBackend = nullptr;  // not owned; null runs without drawing or sound
};

// The running game world: the current scene, the objects that survive scene changes, and the
// frame step. One engine is current at a time; static services (Time, Input, Resources) act
// on it.
class Engine {
 public:
  explicit Engine(const EngineConfig& pConfig);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return sCurrent; }

  // The scene's objects hang under the scene root; surviving objects under the persistent root.
  Object* GetSceneRoot() const { return mSceneRoot.get(); }
  Object* GetPersistentRoot() const { return mPersistentRoot.get(); }
  Object* CreateObject(std::string pName, Object* pParent = nullptr);
  // A copy of the template pName of the resource root under the scene root. Without such a
  // template, an error and an empty object of that name, so a service can still start.
  Object* SpawnRootTemplate(const std::string& pName);
  // Moves a top-level object (or the top of pObject's tree) to the persistent root.
  void DontDestroyOnLoad(Object* pObject);

  // Scene-wide lookups over the scene and the surviving objects: the first object with the
  // name, depth first; or a path whose first element is a top-level object's name.
  Object* FindObject(std::string_view pName) const;
  Object* FindPath(std::string_view pPath) const;

  // Loads assets/Scenes/NAME.json at the end of the frame, replacing the current scene.
  void LoadScene(const std::string& pName);
  // Loads a scene at once (at start-up, before the first frame); false when it is missing.
  bool LoadSceneNow(const std::string& pName);
  const std::string& GetSceneName() const { return mSceneName; }
  const Color& GetClearColor() const { return mClearColor; }

  // One frame: input, starts, updates, routines, tweens, presses, then removals and a pending
  // scene change.
  void Step(float pRealSeconds);
  // Draws the tree into the backend's renderer.
  void Draw();
  // After a step: how long, in real seconds, nothing will change unless the player acts: 0
  // when the next frame is wanted, an infinity when only input can change anything.
  double GetQuietSeconds() const;
  // A cover over the whole screen is waiting (for files still on their way): what lies beneath
  // cannot be seen, so its animations ask for no frames; input and timed routines still do.
  void SetScreenCovered(bool pCovered) { mScreenCovered = pCovered; }

  RoutineRunner& GetRoutines() { return mRoutines; }
  Backend* GetBackend() const { return mBackend; }
  Renderer* GetRenderer() const;
  AudioDevice* GetAudio() const;

  // Bookkeeping called by Object and Component.
  void NoteDestroyed() { mHasDestroyed = true; }
  void ForgetComponent(Component* pComponent);
  void ForgetObject(Object* pObject);

 private:
  // Starts what has not started yet and lists the components to update, in one walk of the
  // tree, only when the tree changed since the last walk.
  void StartPending();
  void StartAndCollect(Object* pObject);
  void Sweep(Object* pObject);
  void ReplaceScene();

  static inline Engine* sCurrent = nullptr;
  Backend* mBackend;
  std::unique_ptr<Object> mSceneRoot;
  std::unique_ptr<Object> mPersistentRoot;
  std::string mSceneName;
  std::string mPendingScene;
  Color mClearColor{0.96f, 0.93f, 0.86f, 1.0f};
  RoutineRunner mRoutines;
  bool mHasDestroyed = false;
  bool mScreenCovered = false;
  std::vector<Component*> mUpdateList;
  std::uint64_t mWalkedVersion = ~std::uint64_t{0};
};

}  // namespace platform
