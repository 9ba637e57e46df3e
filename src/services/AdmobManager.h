#pragma once

// Interstitial adverts: preloaded at each level, shown at every other result screen.
class AdmobManager {
 public:
  static AdmobManager& GetInstance();
  void LoadInstlAd();
};
