#include "services/NativeBridge.h"

#include "frame/GameDefine.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Object.h"

void NativeBridge::CreateNativeBridge() {
  platform::Engine* engine = platform::Engine::Current();
  platform::Object* bridge = engine->CreateObject("NativeBridge");
  bridge->AddComponent<NativeBridge>();
  engine->DontDestroyOnLoad(bridge);
}

void NativeBridge::PlayersComment() {
  if (!GameDefine::kIOS) GameDefine::ShowAboutMe();
}

// The desktop and the browser have no network settings a game may open: the notice's OK
// only closes it.
void NativeBridge::OpenPhoneNetSetting() {}

void NativeBridge::OpenUrl(const std::string& pUrl) { platform::Application::OpenURL(pUrl); }

void NativeBridge::PhoneCallMethod(const std::string& msg) {
  // Kind, separator, payload, counted in characters: the separator may be any character.
  if (msg.size() < 2 || msg[0] != 'A') return;
  // Skips the continuation bytes of a UTF-8 separator: "A:TW" leaves the start at 2, a three-byte
  // separator moves it to 4, and both yield "TW". A bare "A:" sets an empty country.
  size_t payload = 2;
  while (payload < msg.size() && (static_cast<unsigned char>(msg[payload]) & 0xC0) == 0x80) ++payload;
  GameDefine::kUserCountry = msg.substr(payload);
}
