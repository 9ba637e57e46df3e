#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/BackKey.h"
#include "platform/Component.h"

namespace platform {
class Object;
}

// The statistics panel of the result screen: levels passed and points per difficulty, the
// total score with the share of players it beats, and the title ladder. Created hidden; the
// result screen shows it by activating its object.
class PlayerInfoUI : public platform::Component {
 public:
  // Spawns the panel under the game scene's canvas pCanvas.
  static PlayerInfoUI* Create(platform::Object* pCanvas);
  // The share of players a total score beats, in percent, before it is limited to 0..99.
  static std::int32_t GetRatio(std::int64_t pScore);
  // The address of the licences of the game and what it ships, where the platform has such a
  // page (the web site's licenses.html, as a full address): the panel then links to it. Empty: no link.
  static void SetLicencesPage(std::string pAddress) { sLicencesPage = std::move(pAddress); }

  void OnStart() override;
  // Shows the panel over the result screen; its close button or back hides it again.
  void Show();

 private:
  void Close();
  void InitText_A();
  void InitText_B();
  void InitText_C();
  // Lays the band "Board/Mark" behind the ladder line of the player's own title.
  void MarkPlayerTitle();

  void ShowLicencesLink();

  static inline std::string sLicencesPage;
  platform::BackKey::Handler mBack;
};
