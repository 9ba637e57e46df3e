// Fuzzes the reader of templates and scenes: any text is parsed without a crash, and whatever
// parses is built under a fresh root in an engine without a backend (the game's components
// included, so their hooks run on odd settings and missing children), run for a few frames
// (short ones, then long ones) and torn down. Each input starts from the process state a new
// game has.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/GameApp.h"
#include "level/GameStartup.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  static const bool registered = (RegisterGameComponents(), true);
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(pData), pSize);
  std::shared_ptr<platform::Template> parsed = platform::Template::Parse(text, "fuzz/Template.json");
  if (!parsed) return 0;

  ResetProcessState();
  platform::Screen::SetSize(1080, 1920);
  platform::Random::Seed(7);
  {
    platform::Engine engine({IDIOM_HUNT_ASSETS, nullptr});
    GameStartup::Start();  // the services the game's components find, as in every game
    platform::Object* root = engine.CreateObject("FuzzRoot");
    parsed->Instantiate(root);
    for (int frame = 0; frame < 4; ++frame) engine.Step(1 / 60.f);
    // Long frames next, so timed routines and tweens reach their ends.
    for (int frame = 0; frame < 3; ++frame) engine.Step(0.75f);
  }
  platform::Prefs::Close();
  return 0;
}
