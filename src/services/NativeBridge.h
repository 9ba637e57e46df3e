#pragma once
#include <string>

#include "platform/Component.h"

// The channel to the phone's native side: rating and network-settings requests go out, text
// messages come in through PhoneCallMethod on the object named "NativeBridge".
class NativeBridge : public platform::Component {
 public:
  static void CreateNativeBridge();
  static void PlayersComment();
  static void OpenPhoneNetSetting();
  static void OpenUrl(const std::string& pUrl);
  // "A:TW" sets the player's country to "TW"; other kinds and short messages are ignored.
  void PhoneCallMethod(const std::string& msg);
};
