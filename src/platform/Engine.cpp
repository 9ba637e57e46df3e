#include "platform/Engine.h"

#include "platform/AudioDevice.h"
#include "platform/BackKey.h"
#include "platform/Backend.h"
#include "platform/Drawer.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PointerEvents.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/TweenRunner.h"

namespace platform {

Engine::Engine(const EngineConfig& pConfig)
    : mBackend(pConfig.mBackend),
      mSceneRoot(std::make_unique<Object>("SceneRoot")),
      mPersistentRoot(std::make_unique<Object>("DontDestroyOnLoad")) {
  sCurrent = this;
  Time::Reset();
  Input::Reset();
  PointerEvents::Reset();
  Resources::SetRoot(pConfig.mResourceRoot);
}

Engine::~Engine() {
  // Tear down while this engine is still current, so destroy hooks can reach it.
  mSceneRoot->Destroy();
  // Both roots are marked before any hook runs, and neither is freed until both hook passes are
  // done, so a hook can still reach the other tree.
  mPersistentRoot->Destroy();
  mSceneRoot->RunDestroyHooks();
  mPersistentRoot->RunDestroyHooks();
  mSceneRoot.reset();
  mPersistentRoot.reset();
  TweenRunner::Clear();
  Resources::ClearCache();
  // Another engine may have become current since; it must stay so.
  if (sCurrent == this) sCurrent = nullptr;
}

Renderer* Engine::GetRenderer() const { return mBackend ? &mBackend->GetRenderer() : nullptr; }
AudioDevice* Engine::GetAudio() const { return mBackend ? &mBackend->GetAudio() : nullptr; }

Object* Engine::CreateObject(std::string pName, Object* pParent) {
  return (pParent ? pParent : mSceneRoot.get())->CreateChild(std::move(pName));
}

Object* Engine::SpawnRootTemplate(const std::string& pName) {
  if (std::shared_ptr<const Template> root = Resources::LoadTemplate(pName)) return root->Instantiate(mSceneRoot.get());
  Log::Error("root template missing: " + pName);
  return CreateObject(pName);
}

void Engine::DontDestroyOnLoad(Object* pObject) {
  Object* top = pObject;
  // Climbs to the object directly below one of the roots. One already under the persistent root is
  // left where it is.
  while (top->GetParent() && top->GetParent() != mSceneRoot.get() && top->GetParent() != mPersistentRoot.get()) {
    top = top->GetParent();
  }
  if (top->GetParent() == mSceneRoot.get()) top->SetParent(mPersistentRoot.get());
}

Object* Engine::FindObject(std::string_view pName) const {
  // The scene is searched before the surviving objects, so its match wins when both hold the name.
  for (Object* root : {mSceneRoot.get(), mPersistentRoot.get()}) {
    for (int i = 0; i < root->GetChildCount(); ++i) {
      if (Object* found = root->GetChild(i)->FindInSubtree(pName)) return found;
    }
  }
  return nullptr;
}

Object* Engine::FindPath(std::string_view pPath) const {
  for (Object* root : {mSceneRoot.get(), mPersistentRoot.get()}) {
    if (Object* found = root->Find(pPath)) return found;
  }
  return nullptr;
}

// Only notes the name: a later call in the same frame replaces it, and an empty name means no
// change is pending.
void Engine::LoadScene(const std::string& pName) { mPendingScene = pName; }

bool Engine::LoadSceneNow(const std::string& pName) {
  mPendingScene = pName;
  ReplaceScene();
  // ReplaceScene sets mSceneName only after the scene was found.
  return mSceneName == pName;
}

void Engine::ReplaceScene() {
  // Taken out and cleared first, so a LoadScene call from a hook during the replacement is kept
  // for the next Step.
  std::string name = std::move(mPendingScene);
  mPendingScene.clear();
  // Loaded before anything is removed, so a missing scene leaves the current one running.
  std::shared_ptr<const Template> scene = Resources::LoadScene(name);
  if (!scene) {
    Log::Error("scene not found: " + name);
    return;
  }
  for (int i = 0; i < mSceneRoot->GetChildCount(); ++i) mSceneRoot->GetChild(i)->Destroy();
  // Frees the old objects now, so the old and new scenes never share the root.
  Sweep(mSceneRoot.get());
  mSceneName = name;
  mClearColor = scene->GetClearColor();
  scene->InstantiateChildren(mSceneRoot.get());
}

void Engine::StartAndCollect(Object* pObject) {
  if (!pObject->IsActiveSelf() || pObject->IsDestroyed()) return;
  // Index loops: a start hook may add components or children.
  for (size_t i = 0; i < pObject->mComponents.size(); ++i) {
    Component* c = pObject->mComponents[i].get();
    if (c->mDestroyed || !c->mEnabled) continue;
    if (!c->mStarted) {
      c->mStarted = true;
      c->OnStart();
    }
    mUpdateList.push_back(c);
  }
  for (size_t i = 0; i < pObject->mChildren.size(); ++i) StartAndCollect(pObject->mChildren[i].get());
}

void Engine::StartPending() {
  // The tree as it was walked last is the tree now: nothing is waiting to start, and the
  // update list holds every live component in tree order.
  if (Object::GetTreeVersion() == mWalkedVersion) return;
  mWalkedVersion = Object::GetTreeVersion();
  mUpdateList.clear();
  StartAndCollect(mSceneRoot.get());
  StartAndCollect(mPersistentRoot.get());
}

void Engine::Step(float pRealSeconds) {
  sCurrent = this;
  Input::BeginFrame();
  Time::Advance(pRealSeconds);
  PointerEvents::Process(*this);

  StartPending();
  if (Input::GetKeyDown(KeyCode::kEscape)) BackKey::Press();
  // Updates run over the list as it stands; while the tree is unchanged every entry is live
  // and active, and after a change (this frame's, or a start hook's in the walk) each entry
  // is checked before it runs. A component removed during the pass is skipped.
  const std::uint64_t walked = mWalkedVersion;
  for (size_t i = 0; i < mUpdateList.size(); ++i) {
    Component* c = mUpdateList[i];
    if (!c) continue;
    if (Object::GetTreeVersion() != walked &&
        (c->mDestroyed || !c->mEnabled || !c->mObject->IsActiveInHierarchy())) {
      continue;
    }
    c->OnUpdate();
  }

  mRoutines.Step(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime(), Time::GetFrameCount());
  TweenRunner::Step(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime());
  if (AudioDevice* audio = GetAudio()) audio->Update(Time::GetUnscaledDeltaTime());

  if (mHasDestroyed) {
    mHasDestroyed = false;
    Sweep(mSceneRoot.get());
    Sweep(mPersistentRoot.get());
  }
  if (!mPendingScene.empty()) ReplaceScene();
  // What this frame created, a new scene included, starts before it is first drawn: a screen
  // made by a routine or a scene's curtain must not show for a frame in its raw template state.
  StartPending();
}

void Engine::Sweep(Object* pObject) {
  // Destroyed children: hooks for the whole subtree first, then free it.
  for (size_t i = 0; i < pObject->mChildren.size();) {
    Object* child = pObject->mChildren[i].get();
    if (child->mDestroyed) {
      child->RunDestroyHooks();
      // The next child moves into slot i, so i does not advance.
      pObject->mChildren.erase(pObject->mChildren.begin() + static_cast<long>(i));
    } else {
      Sweep(child);
      ++i;
    }
  }
  for (size_t i = 0; i < pObject->mComponents.size();) {
    Component* c = pObject->mComponents[i].get();
    // The components of a destroyed object are left to RunDestroyHooks, which covers the whole
    // subtree.
    if (c->mDestroyed && !pObject->mDestroyed) {
      if (!c->mDestroyHookRun) {
        c->mDestroyHookRun = true;
        c->OnDestroy();
        // Must come before the erase below: routines, tweens and the update list would otherwise
        // keep a pointer to freed memory.
        ForgetComponent(c);
      }
      pObject->mComponents.erase(pObject->mComponents.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void Engine::ForgetComponent(Component* pComponent) {
  mRoutines.StopAll(pComponent);
  TweenRunner::KillAllOf(pComponent);
  for (Component*& c : mUpdateList) {
    // Nulled rather than erased, because Step may be walking this list by index.
    if (c == pComponent) c = nullptr;
  }
}

void Engine::ForgetObject(Object* pObject) {
  TweenRunner::KillAllOf(pObject);
  PointerEvents::Forget(pObject);
}

double Engine::GetQuietSeconds() const {
  // A tree changed since its last walk holds something that has not started yet.
  if (Object::GetTreeVersion() != mWalkedVersion || mHasDestroyed || !mPendingScene.empty()) return 0;
  if (!Input::IsQuiet()) return 0;
  if (!mScreenCovered) {
    const bool gameTimeRuns = Time::GetTimeScale() > 0;
    if (TweenRunner::IsAnyMoving(gameTimeRuns)) return 0;
    for (const Component* c : mUpdateList) {
      if (c && (c->WantsFrames() || (gameTimeRuns && c->WantsGameFrames()))) return 0;
    }
  }
  return mRoutines.GetSecondsUntilDue(Time::GetTimeScale());
}

void Engine::Draw() {
  Renderer* renderer = GetRenderer();
  if (!renderer) return;
  Drawer drawer(*renderer);
  renderer->BeginFrame(mClearColor);
  drawer.DrawTree(*mSceneRoot);
  // Drawn second, so surviving objects appear above the scene.
  drawer.DrawTree(*mPersistentRoot);
  renderer->EndFrame();
}

}  // namespace platform
