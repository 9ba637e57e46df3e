#include "platform/Application.h"

#include <algorithm>
#include <string_view>

#include "platform/Log.h"

namespace platform {

NetworkReachability Application::GetInternetReachability() {
  return sProbe ? sProbe() : NetworkReachability::kReachableViaLocalAreaNetwork;
}

bool Application::OpenURL(const std::string& pUrl) {
  bool webLink = pUrl.rfind("https://", 0) == 0 || pUrl.rfind("http://", 0) == 0;
  // A plain address has no spaces or control characters and none of the characters a link
  // must carry percent-encoded; query strings with & and = are fine.
  constexpr std::string_view kMustBeEncoded = "\"<>\\^`{|}";
  bool plain = std::none_of(pUrl.begin(), pUrl.end(), [&](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || kMustBeEncoded.find(c) != std::string_view::npos;
  });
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
