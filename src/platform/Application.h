#pragma once
#include <functional>
#include <string>

namespace platform {

enum class NetworkReachability { kNotReachable, kReachableViaCarrierDataNetwork, kReachableViaLocalAreaNetwork };

// Platform services the game asks for: language, network, links, quitting, frame rate.
class Application {
 public:
  static const std::string& GetSystemLanguage() { return sSystemLanguage; }
  static void SetSystemLanguage(std::string pName) { sSystemLanguage = std::move(pName); }

  static NetworkReachability GetInternetReachability();
  // Answers the reachability question; the front end sets it from --network.
  static void SetReachabilityProbe(std::function<NetworkReachability()> pProbe) { sProbe = std::move(pProbe); }

  // Opens an http or https link with the desktop's opener, never through a shell. Other
  // schemes, and addresses with spaces, control characters or characters that a link must
  // percent-encode, are refused with an error in the log.
  static bool OpenURL(const std::string& pUrl);
  static void SetLinkOpener(std::function<bool(const std::string&)> pOpener) { sLinkOpener = std::move(pOpener); }

  static void Quit() { sQuitRequested = true; }
  static bool IsQuitRequested() { return sQuitRequested; }
  // Takes a quit back, for a front end where leaving is the platform's business (a page).
  static void CancelQuit() { sQuitRequested = false; }

  static void SetTargetFrameRate(int pRate) { sTargetFrameRate = pRate; }
  static int GetTargetFrameRate() { return sTargetFrameRate; }
  static void SetVSyncCount(int pCount) { sVSyncCount = pCount; }
  static int GetVSyncCount() { return sVSyncCount; }

  // Whether the game was started with a developer option.
  static bool IsDeveloperMode() { return sDeveloperMode; }
  static void SetDeveloperMode(bool p) { sDeveloperMode = p; }

  static void Reset();

 private:
  static inline std::string sSystemLanguage = "English";
  static inline std::function<NetworkReachability()> sProbe;
  static inline std::function<bool(const std::string&)> sLinkOpener;
  static inline bool sQuitRequested = false;
  static inline int sTargetFrameRate = -1;
  static inline int sVSyncCount = 1;
  static inline bool sDeveloperMode = false;
};

}  // namespace platform
