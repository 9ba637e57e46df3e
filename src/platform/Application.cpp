#include "platform/Application.h"

#include "platform/Log.h"

namespace platform {

NetworkReachability Application::GetInternetReachability() {
  return sProbe ? sProbe() : NetworkReachability::kReachableViaLocalAreaNetwork;
}

bool Application::OpenURL(const std::string& pUrl) {
  bool webLink = pUrl.rfind("https://", 0) == 0 || pUrl.rfind("http://", 0) == 0;
  bool plain = pUrl.find_first_of(" \t\r\n\"'`$;|&<>\\") == std::string::npos;
  if (!webLink || !plain) {
    Log::Error("refused to open a link that is not a plain web address: " + pUrl);
    return false;
  }
  Log::Info("open link: " + pUrl);
  return sLinkOpener ? sLinkOpener(pUrl) : false;
}

void Application::Reset() {
  sSystemLanguage = "English";
  sProbe = nullptr;
  sLinkOpener = nullptr;
  sQuitRequested = false;
  sTargetFrameRate = -1;
  sVSyncCount = 1;
  sDeveloperMode = false;
}

}  // namespace platform
