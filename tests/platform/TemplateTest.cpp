/*
 * Feeds JSON text to the template parser and checks both outcomes: bad text gives null plus a
 * logged error, good text gives a prefab that can be instantiated under a parent object. A test
 * component writes down what it can see from inside its creation hook, which shows that the whole
 * copy is built and configured before hooks run. Component types are looked up by name, so each
 * test that instantiates registers them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "support/ErrorLogGuard.h"

namespace platform {
namespace {

// Records, in its creation hook, what of the copy it can already see.
class CopyWitness : public Component {
 public:
  // Shared by all witnesses, so a test has to clear it before instantiating or it sees names from
  // earlier copies.
  static inline std::vector<std::string> sCreated;
  std::string mLookFor;
  // The starting value tells a hook that looked for nothing apart from one that looked and found
  // no text.
  std::string mSawText = "(nothing)";

  void ReadSettings(const Settings& pSettings) override { mLookFor = pSettings.GetString("lookFor"); }
  // The name is recorded before the early return, so a witness without a lookFor setting still
  // counts in the hook order.
  void OnCreate() override {
    sCreated.push_back(GetObject()->GetName());
    if (mLookFor.empty()) return;
    Object* found = GetObject()->Find(mLookFor);
    auto* text = found ? found->GetComponent<Text>() : nullptr;
    mSawText = text ? text->GetText() : "(no text)";
  }
};

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
// The rest of the message is left open.
bool LoggedError(const Log::Capture& pLog, const std::string& pStart) {
  for (const LogLine& line : pLog.Lines()) {
    if (line.mLevel == LogLevel::kError && line.mText.rfind(pStart, 0) == 0) return true;
  }
  return false;
}

TEST(TemplateTest, ParseErrorsAreLoggedAndGiveNothing) {
  ErrorLogGuard::Expect("bad template Broken/One");
  std::string deep;
  // The result is balanced JSON, 301 objects deep, so its rejection has to come from the depth and
  // not from the syntax.
  for (int i = 0; i < 300; ++i) deep += R"({"name":"n","children":[)";
  deep += R"({"name":"leaf"})";
  for (int i = 0; i < 300; ++i) deep += "]}";
  // One bad part anywhere rejects the whole text: a valid first entry in "objects" does not rescue
  // a bad second one.
  const std::string cases[] = {
      "",
      "not json",
      "[1, 2]",
      R"({"name": 5})",
      R"({"position": [1, 2]})",
      R"({"name": "a", "position": "here"})",
      R"({"name": "a", "scale": [1]})",
      R"({"name": "a", "active": "yes"})",
      R"({"name": "a", "children": {}})",
      R"({"name": "a", "components": [ { "tipe": "Image" } ]})",
      R"({"name": "a", "components": [ "Image" ]})",
      R"({"objects": 3})",
      R"({"objects": [ { "name": "ok" }, { "nom": "missing" } ]})",
      R"({"name": "a", "children": [ { "name": "b" )",
      deep,
  };
  for (const std::string& text : cases) {
    // A new capture for each text, so that an error from an earlier case cannot satisfy the check
    // for this one.
    Log::Capture log;
    EXPECT_EQ(Template::Parse(text, "Broken/One"), nullptr) << text.substr(0, 60);
    EXPECT_TRUE(LoggedError(log, "bad template Broken/One: ")) << text.substr(0, 60);
  }
}

TEST(TemplateTest, ComponentsAreBuiltByTypeNameAndCreateHooksSeeTheWholeCopy) {
  ComponentRegistry::RegisterEngineComponents();
  ComponentRegistry::Register<CopyWitness>("CopyWitness");
  CopyWitness::sCreated.clear();
  auto prefab = Template::Parse(R"({
      "name": "Panel", "components": [ { "type": "CopyWitness", "lookFor": "Body/Label" } ],
      "children": [
        { "name": "Body", "active": false, "position": [10, 20, 3], "scale": [2, 3], "rotation": 90,
          "size": [40, 50], "pivot": [0, 1],
          "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "你好" },
                                                            { "type": "CopyWitness" } ] } ] } ] })",
                                "Test/Panel");
  ASSERT_NE(prefab, nullptr);

  Object parent("Parent");
  Object* copy = prefab->Instantiate(&parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Panel(Clone)");
  EXPECT_EQ(copy->GetParent(), &parent);
  // The root's hook ran after its grandchild's text had read its settings, and hooks ran in
  // tree order, the root's already under the copy's name.
  EXPECT_EQ(copy->GetComponent<CopyWitness>()->mSawText, "你好");
  // Label's hook runs although its parent Body is inactive. This check has to come before the
  // second spawn below, which adds its own names to the list.
  EXPECT_EQ(CopyWitness::sCreated, (std::vector<std::string>{"Panel(Clone)", "Label"}));

  Object* body = copy->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->IsActiveSelf());
  EXPECT_EQ(body->GetLocalPosition(), (Vector3{10, 20, 3}));
  // The template gives two scale numbers; z is filled in with 1, not 0.
  EXPECT_EQ(body->GetLocalScale(), (Vector3{2, 3, 1}));
  EXPECT_NEAR(body->GetLocalRotation().ZDegrees(), 90.0f, 1e-4f);
  EXPECT_EQ(body->GetSize(), (Vector2{40, 50}));
  EXPECT_EQ(body->GetPivot(), (Vector2{0, 1}));

  // Every spawn is a fresh copy.
  Object* second = prefab->Instantiate(&parent);
  EXPECT_NE(second, copy);
  second->Find("Body/Label")->GetComponent<Text>()->SetText("changed");
  EXPECT_EQ(copy->Find("Body/Label")->GetComponent<Text>()->GetText(), "你好");
}

TEST(TemplateTest, UnknownComponentTypesAreLoggedAndSkipped) {
  ErrorLogGuard::Expect("unknown component type ");
  ComponentRegistry::RegisterEngineComponents();
  auto prefab = Template::Parse(
      R"({ "name": "Odd", "components": [ { "type": "NoSuchThing" }, { "type": "Text", "text": "kept" } ] })",
      "Test/Odd");
  ASSERT_NE(prefab, nullptr);
  // Opened after parsing: an unknown type does not make Parse fail, and the error is expected from
  // Instantiate.
  Log::Capture log;
  Object parent("Parent");
  Object* copy = prefab->Instantiate(&parent);
  EXPECT_TRUE(log.Contains("unknown component type \"NoSuchThing\" in Test/Odd", LogLevel::kError));
  // The unknown entry leaves no placeholder behind, and the valid one after it is still built.
  ASSERT_EQ(copy->GetComponents().size(), 1u);
  EXPECT_EQ(copy->GetComponent<Text>()->GetText(), "kept");
}

}  // namespace
}  // namespace platform
