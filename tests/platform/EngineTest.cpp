/*
 * Steps a real Engine over a temporary asset folder and checks exactly which component hooks run,
 * in which order and in which frame. Probe components append a line to one global list for each
 * hook, and a test compares that list with the full expected sequence, so a missing, repeated or
 * misplaced hook fails it. Taking the list also empties it, so each expectation covers only what
 * happened since the previous one. Objects are built either directly in code or from small scene
 * files written by the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "support/TestGame.h"

namespace platform {
namespace {

// Simulated seconds per step. The expectations count frames, so nothing here depends on real time.
constexpr float kFrame = 1.0f / 60.0f;
using Hooks = std::vector<std::string>;

// Every hook a probe sees, as "tag:hook@frame".
Hooks gHooks;

// Notes each hook it receives under its tag, and lets a test act from inside an update, which is
// where destroying, adding and scene changes are hardest to get right.
class HookProbe : public Component {
 public:
  // Must be set before OnCreate, which already notes it: AddProbe sets it for probes made in code,
  // ReadSettings for those from a scene file.
  std::string mTag;
  // Called after the update itself is noted, so whatever the callback causes appears later in the
  // list.
  std::function<void(HookProbe&)> mOnUpdate;

  void ReadSettings(const Settings& pSettings) override { mTag = pSettings.GetString("tag"); }
  void OnCreate() override;
  void OnStart() override { Note("start"); }
  void OnUpdate() override {
    Note("update");
    if (mOnUpdate) mOnUpdate(*this);
  }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* pHook) {
    // The count is 0 until the first Step, so a probe added before any frame notes "a:create@0"
    // and its first update is "a:update@1".
    gHooks.push_back(mTag + ":" + pHook + "@" + std::to_string(Time::GetFrameCount()));
  }
};

// The tag is set before the component is handed over because AddComponent runs OnCreate at once.
// The object owns the probe from then on; the returned pointer is good only until that probe is
// destroyed.
HookProbe* AddProbe(Object* pObject, const std::string& pTag) {
  auto probe = std::make_unique<HookProbe>();
  probe->mTag = pTag;
  return static_cast<HookProbe*>(pObject->AddComponent(std::move(probe)));
}

// Defined after AddProbe because it calls it. The new probe's tag is "added", not "adder", so the
// nesting stops after one level.
void HookProbe::OnCreate() {
  Note("create");
  // As a controller adds the parts it needs when it is made.
  if (mTag == "adder") AddProbe(GetObject(), "added");
}

// Creates the parent folders first, since an ofstream does not. The temporary stream closes at the
// end of its statement, so the text is in the file before a scene is loaded from it.
void WriteFile(const std::filesystem::path& pFile, const std::string& pText) {
  std::filesystem::create_directories(pFile.parent_path());
  std::ofstream(pFile) << pText;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is global and outlives each test, so leftovers from the previous one, including
    // anything noted while its engine went down, are dropped here.
    gHooks.clear();
    // The name is what the scene files below give as a component's "type".
    ComponentRegistry::Register<HookProbe>("HookProbe");
    mRoot = MakeTempDir("engine-test");
    mEngine = std::make_unique<Engine>(EngineConfig{mRoot, nullptr});
  }
  void TearDown() override {
    // The engine goes before the folder it was configured with.
    mEngine.reset();
    std::filesystem::remove_all(mRoot);
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) mEngine->Step(kFrame);
  }
  // The hooks seen since the last call.
  static Hooks Take() {
    // A moved-from vector holds unspecified contents, hence the explicit clear.
    Hooks seen = std::move(gHooks);
    gHooks.clear();
    return seen;
  }

  std::filesystem::path mRoot;
  std::unique_ptr<Engine> mEngine;
};

TEST_F(EngineTest, HooksRunOnceEachInOrder) {
  Object* object = mEngine->CreateObject("Object");
  AddProbe(object, "a");
  EXPECT_EQ(Take(), (Hooks{"a:create@0"}));  // at add, before any frame
  Frames(2);
  EXPECT_EQ(Take(), (Hooks{"a:start@1", "a:update@1", "a:update@2"}));

  // Frame 3 passes while the object is inactive, which is why the next update is noted at frame 4.
  object->SetActive(false);
  Frames(1);
  EXPECT_EQ(Take(), Hooks{});
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(Take(), (Hooks{"a:update@4"}));  // no second start

  // An object that starts inactive starts when it is first active, before its first update.
  Object* late = mEngine->CreateObject("Late");
  // Switched off before the probe is added: creation still happens at once, at frame 4, and only
  // start and update wait.
  late->SetActive(false);
  AddProbe(late, "b");
  Frames(2);
  EXPECT_EQ(Take(), (Hooks{"b:create@4", "a:update@5", "a:update@6"}));
  late->SetActive(true);
  Frames(1);
  EXPECT_EQ(Take(), (Hooks{"b:start@7", "a:update@7", "b:update@7"}));
}

TEST_F(EngineTest, DestroyRunsTheSubtreesHooksAtTheFramesEnd) {
  Object* parent = mEngine->CreateObject("Parent");
  Object* child = parent->CreateChild("Child");
  AddProbe(parent, "p");
  AddProbe(child, "c");
  Object* other = mEngine->CreateObject("Other");
  AddProbe(other, "o");
  HookProbe* extra = AddProbe(other, "x");
  Frames(1);
  Take();

  parent->Destroy();
  extra->Destroy();
  EXPECT_EQ(Take(), Hooks{});  // nothing happens before the frame ends
  // Lookups stop finding a destroyed object immediately, and its children with it, although their
  // destroy hooks have not run yet.
  EXPECT_EQ(mEngine->FindPath("Parent/Child"), nullptr);
  EXPECT_EQ(mEngine->FindObject("Child"), nullptr);
  Frames(1);
  // The extra probe gets no update in its last frame, while its neighbour on the same object does.
  // A parent's destroy hook comes before its child's.
  EXPECT_EQ(Take(), (Hooks{"o:update@2", "p:destroy@2", "c:destroy@2", "x:destroy@2"}));
  EXPECT_EQ(mEngine->GetSceneRoot()->GetChildCount(), 1);
  EXPECT_EQ(other->GetComponents().size(), 1u);
  Frames(1);
  EXPECT_EQ(Take(), (Hooks{"o:update@3"}));
}

// Started before the frame is drawn, so nothing is ever drawn in its raw template state.
TEST_F(EngineTest, AComponentAddedDuringAnUpdateStartsBeforeTheFrameEnds) {
  Object* object = mEngine->CreateObject("Object");
  HookProbe* adder = AddProbe(object, "a");
  Frames(1);
  Take();
  // Creation runs inside the update, the start later in the same frame, and the first update only
  // in the next: "same" and "new" have start@2 but update@3.
  adder->mOnUpdate = [&](HookProbe& pSelf) {
    pSelf.mOnUpdate = nullptr;
    AddProbe(object, "same");
    AddProbe(mEngine->CreateObject("New"), "new");
  };
  Frames(1);
  EXPECT_EQ(Take(), (Hooks{"a:update@2", "same:create@2", "new:create@2", "same:start@2", "new:start@2"}));
  Frames(1);
  EXPECT_EQ(Take(), (Hooks{"a:update@3", "same:update@3", "new:update@3"}));
}

TEST_F(EngineTest, DestroyingInsideAnUpdateIsSafe) {
  Object* first = mEngine->CreateObject("First");
  HookProbe* killer = AddProbe(first, "k");
  Object* second = mEngine->CreateObject("Second");
  AddProbe(second, "s");
  AddProbe(second->CreateChild("Inner"), "i");
  Object* third = mEngine->CreateObject("Third");
  HookProbe* self = AddProbe(third, "t");
  AddProbe(third, "t2");
  Frames(1);
  Take();

  killer->mOnUpdate = [&](HookProbe& pSelf) {
    pSelf.mOnUpdate = nullptr;
    second->Destroy();  // later in this frame's order: it gets no update
    second->Destroy();  // twice is harmless
    pSelf.GetObject()->Destroy();  // itself, while its hook runs
    EXPECT_EQ(pSelf.GetObject()->GetName(), "First");  // still there until the frame ends
  };
  self->mOnUpdate = [](HookProbe& pSelf) {
    pSelf.mOnUpdate = nullptr;
    pSelf.Destroy();  // just this component, while the next one on the object waits its turn
  };
  Frames(1);
  // The second object was marked before the first, yet "k" is destroyed first: the hooks follow
  // the objects' order in the scene, not that of the Destroy calls. "s" and "i" show no update,
  // and "t2" still gets its own after "t" has removed itself.
  EXPECT_EQ(Take(), (Hooks{"k:update@2", "t:update@2", "t2:update@2", "k:destroy@2", "s:destroy@2", "i:destroy@2",
                           "t:destroy@2"}));
  Frames(1);
  EXPECT_EQ(Take(), (Hooks{"t2:update@3"}));
  ASSERT_EQ(mEngine->GetSceneRoot()->GetChildCount(), 1);
  EXPECT_EQ(mEngine->GetSceneRoot()->GetChild(0), third);
}

// The loader is still working through the object's components when "adder" adds another. That one
// is created on the spot, between "adder" and "next", and must not be created again when the
// loader goes on.
TEST_F(EngineTest, AComponentAddedByACreationHookIsCreatedOnce) {
  WriteFile(mRoot / "Scenes/Adding.json", R"({ "name": "Adding", "objects": [
      { "name": "Controller", "components": [ { "type": "HookProbe", "tag": "adder" },
                                              { "type": "HookProbe", "tag": "next" } ] } ] })");
  ASSERT_TRUE(mEngine->LoadSceneNow("Adding"));
  EXPECT_EQ(Take(), (Hooks{"adder:create@0", "added:create@0", "next:create@0"}));
}

TEST_F(EngineTest, ScenesReplaceTheCurrentOneAtTheFramesEndAndSurvivorsMoveAlong) {
  // Declared up front because an error that no test has announced fails the test.
  ErrorLogGuard::Expect("scene not found: Nowhere");
  WriteFile(mRoot / "Scenes/First.json", R"({ "name": "First", "objects": [
      { "name": "Keeper", "components": [ { "type": "HookProbe", "tag": "keep" } ] },
      { "name": "Local", "components": [ { "type": "HookProbe", "tag": "local" } ],
        "children": [ { "name": "Inner", "components": [ { "type": "HookProbe", "tag": "inner" } ] } ] } ] })");
  WriteFile(mRoot / "Scenes/Second.json", R"({ "name": "Second", "objects": [
      { "name": "Fresh", "components": [ { "type": "HookProbe", "tag": "fresh" } ] } ] })");

  ASSERT_TRUE(mEngine->LoadSceneNow("First"));
  EXPECT_EQ(Take(), (Hooks{"keep:create@0", "local:create@0", "inner:create@0"}));
  Object* keeper = mEngine->FindObject("Keeper");
  ASSERT_NE(keeper, nullptr);
  // Marks the object to outlive the scene change; "Local" and its child are left unmarked for
  // comparison.
  mEngine->DontDestroyOnLoad(keeper);
  Frames(1);
  Take();

  // This pointer dies with the first scene at the end of the next frame, so it is not used after
  // that.
  auto* local = mEngine->FindObject("Local")->GetComponent<HookProbe>();
  local->mOnUpdate = [&](HookProbe& pSelf) {
    pSelf.mOnUpdate = nullptr;
    mEngine->LoadScene("Second");
    // Nothing changes until the frame ends.
    EXPECT_EQ(mEngine->GetSceneName(), "First");
    EXPECT_EQ(mEngine->FindObject("Fresh"), nullptr);
  };
  Frames(1);
  // Scene objects update before the survivors; the old scene goes before the new one is made.
  EXPECT_EQ(Take(), (Hooks{"local:update@2", "inner:update@2", "keep:update@2", "local:destroy@2",
                           "inner:destroy@2", "fresh:create@2", "fresh:start@2"}));
  EXPECT_EQ(mEngine->GetSceneName(), "Second");
  EXPECT_EQ(mEngine->FindObject("Local"), nullptr);
  // Comparing the pointer shows that the very same object survived, not a new one of that name.
  EXPECT_EQ(mEngine->FindObject("Keeper"), keeper);
  Frames(1);
  EXPECT_EQ(Take(), (Hooks{"fresh:update@3", "keep:update@3"}));

  // A scene that is not there leaves the current one alone.
  Log::Capture log;
  // The failure is reported when the frame is stepped, and "fresh" goes on updating with no
  // destroy, create or start in between.
  mEngine->LoadScene("Nowhere");
  Frames(1);
  EXPECT_TRUE(log.Contains("scene not found: Nowhere", LogLevel::kError));
  EXPECT_EQ(mEngine->GetSceneName(), "Second");
  EXPECT_NE(mEngine->FindObject("Fresh"), nullptr);
  EXPECT_EQ(Take(), (Hooks{"fresh:update@4", "keep:update@4"}));
}

}  // namespace
}  // namespace platform
