#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class InterstitialAd;
struct InitializationStatus;
}  // namespace platform

enum class InstlAdState : std::int32_t { kIdle = 0, kLoading = 1, kLoaded = 2 };

// Interstitial adverts: one is loaded at each start of the game scene unless one is loading
// or waiting, and the result screens show it at every other request of the process (the
// first, third, fifth ...). Adverts need an advert network, named by its ad unit: without
// one nothing loads or shows and the advertising service is never started.
class AdmobManager {
 public:
  // The ad unit adverts load for: the build's setting, or the house advert's (kHouseAdUnit)
  // when a front end switches that stand-in on. Set before the first scene; empty: none.
  static constexpr const char* kHouseAdUnit = "house";
  static void SetAdUnit(std::string pAdUnit) { kInstlAdUnit = std::move(pAdUnit); }
  static const std::string& GetAdUnit() { return kInstlAdUnit; }
  static const char* BuildAdUnit();
  static bool HasAdNetwork() { return !kInstlAdUnit.empty(); }

  // Made once by the game's start-up, after the sound manager; lives for the whole process.
  static void Create();
  static AdmobManager& GetInstance() { return *pInstance; }
  bool IsAbleShowAd();
  void Init();
  void HandleInitCompleteAction(const platform::InitializationStatus& initstatus);
  void LoadInstlAd();
  void ShowInstlAd();
  void showMsg(const std::string& pWord);

  InstlAdState GetInstlAdState() const { return mInstlAdState; }
  const std::string& GetInstlID() const { return mInstlID; }
  std::int32_t GetShowAdNum() const { return mShowAdNum; }
  // Forgets the manager, its advert and its count, as a new process would start.
  static void ResetForTests();

 private:
  AdmobManager();
  ~AdmobManager();

  static inline AdmobManager* pInstance = nullptr;
  static std::string kInstlAdUnit;
  InstlAdState mInstlAdState = InstlAdState::kIdle;
  std::string mInstlID;
  std::unique_ptr<platform::InterstitialAd> interstitialAd;
  std::int32_t mShowAdNum = 0;
};
