/*
 * The names by which templates and scenes ask for a component are tied here to the C++ classes
 * that implement them. A single function fills the registry in three steps: the engine's own
 * components, the game's startup hook, then one entry per game class. The string is the lookup key
 * and the template argument is the class behind it, so the two must be changed together.
 */
#include "app/GameApp.h"
#include "level/GameLayer.h"
#include "level/GameStartup.h"
#include "tools/CheckWord.h"
#include "platform/ComponentRegistry.h"
#include "play/PlayerTouch.h"
#include "play/SelectColor.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "play/UserSelectWord.h"
#include "services/ABManager.h"
#include "services/GameRes.h"
#include "services/NativeBridge.h"
#include "services/SoundManager.h"
#include "shell/MainMenu.h"
#include "shell/ZebDlg.h"
#include "shell/ZebPullCurtain.h"
#include "toolkit/ZebActionUI.h"
#include "toolkit/ZebTipClick.h"

// Renaming a class leaves its string free to stay as it is, which keeps existing templates and
// scenes working; changing the string means changing the data that uses it.
void RegisterGameComponents() {
  using platform::ComponentRegistry;
  ComponentRegistry::RegisterEngineComponents();
  GameStartup::Install();
  ComponentRegistry::Register<GameLayer>("GameLayer");
  ComponentRegistry::Register<MainMenu>("MainMenu");
  ComponentRegistry::Register<SoundManager>("SoundManager");
  ComponentRegistry::Register<ABManager>("ABManager");
  ComponentRegistry::Register<GameRes>("GameRes");
  ComponentRegistry::Register<NativeBridge>("NativeBridge");
  ComponentRegistry::Register<ZebPullCurtain>("ZebPullCurtain");
  ComponentRegistry::Register<ZebDlg>("ZebDlg");
  ComponentRegistry::Register<CheckWord>("CheckWord");
  ComponentRegistry::Register<ZebActionUI>("ZebActionUI");
  ComponentRegistry::Register<ZebTipClick>("ZebTipClick");
  ComponentRegistry::Register<PlayerTouch>("PlayerTouch");
  ComponentRegistry::Register<SelectedArea>("SelectedArea");
  ComponentRegistry::Register<SelectColor>("SelectColor");
  ComponentRegistry::Register<TargetManager>("TargetManager");
  ComponentRegistry::Register<UserSelectWord>("UserSelectWord");
}
