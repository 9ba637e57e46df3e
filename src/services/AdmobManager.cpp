/*
 * Drives one interstitial advert from idle through loading to loaded and back. LoadInstlAd works
 * only from idle, ties the advert's events to the state and then requests it; a failed load or a
 * show returns the state to idle, which lets the next load begin. ShowInstlAd counts its calls and
 * lets alternate ones through. Without an ad unit, starting the service, loading and showing all
 * return early.
 */
#include "services/AdmobManager.h"

#include "platform/InterstitialAd.h"
#include "platform/Log.h"
#include "platform/MobileAds.h"
#include "platform/ProcessState.h"

namespace {
// A new game in the same process starts from a fresh state again.
const bool kResets = platform::ProcessState::OnReset([] { AdmobManager::ResetForTests(); });
}  // namespace

#ifndef IDIOM_HUNT_AD_UNIT
#define IDIOM_HUNT_AD_UNIT ""
#endif

// The interstitial unit of the publisher's account, a setting of the build.
const char* AdmobManager::BuildAdUnit() { return IDIOM_HUNT_AD_UNIT; }
std::string AdmobManager::kInstlAdUnit = IDIOM_HUNT_AD_UNIT;

AdmobManager::AdmobManager() : mInstlID("null") {}
AdmobManager::~AdmobManager() = default;

void AdmobManager::Create() {
  if (pInstance) return;
  pInstance = new AdmobManager();
  pInstance->Init();
}

void AdmobManager::ResetForTests() {
  delete pInstance;
  pInstance = nullptr;
  // The unit returns to the build's setting too, undoing an earlier SetAdUnit.
  kInstlAdUnit = BuildAdUnit();
}

bool AdmobManager::IsAbleShowAd() {
  if (HasAdNetwork()) return true;
  showMsg("GameDefine.kIsShowAd为false 无法展示广告");
  return false;
}

void AdmobManager::Init() {
  if (!HasAdNetwork()) return;
  platform::MobileAds::Initialize(
      [this](const platform::InitializationStatus& status) { HandleInitCompleteAction(status); });
}

void AdmobManager::HandleInitCompleteAction(const platform::InitializationStatus& initstatus) {
  // The service may finish starting on a thread of its own; the game acts on the main one.
  platform::MobileAds::RunOnMainThread([this] { showMsg("Admob初始化完毕!"); });
}

void AdmobManager::LoadInstlAd() {
  if (!IsAbleShowAd() || mInstlAdState != InstlAdState::kIdle) return;
  mInstlID = kInstlAdUnit;
  showMsg("插屏广告加载中, ID: " + mInstlID);
  // The previous advert is destroyed before its replacement is made. The handlers below are all
  // attached before LoadAd, so a result cannot arrive unheard.
  if (interstitialAd) interstitialAd->Destroy();
  mInstlAdState = InstlAdState::kLoading;
  interstitialAd = std::make_unique<platform::InterstitialAd>(mInstlID);

  interstitialAd->Loaded().Add([this] {
    mInstlAdState = InstlAdState::kLoaded;
    showMsg("插屏广告加载成功.");
  });
  interstitialAd->FailedToLoad().Add([this](const platform::AdError& error) {
    // Back to idle, so the next LoadInstlAd may try again; nothing here retries by itself.
    mInstlAdState = InstlAdState::kIdle;
    showMsg("插屏广告加载失败: " + std::to_string(error.GetCode()));
  });
  interstitialAd->Opening().Add([this] { showMsg("Interstitial ad opening."); });
  interstitialAd->Closed().Add([this] { showMsg("Interstitial ad closed."); });
  interstitialAd->ImpressionRecorded().Add([this] { showMsg("Interstitial ad recorded an impression."); });
  interstitialAd->FailedToShow().Add([this](const platform::AdError&) { showMsg("Interstitial ad failed to show."); });
  interstitialAd->Paid().Add([this](const platform::AdValue& value) {
    showMsg(std::string("Interstitial ad received a paid event.") + " (currency: " + value.mCurrencyCode +
            ", value: " + std::to_string(value.mValue));
  });

  interstitialAd->LoadAd(platform::AdRequest{});
}

void AdmobManager::ShowInstlAd() {
  if (!IsAbleShowAd()) return;
  std::int32_t n = mShowAdNum;
  // The count rises whether or not an advert is ready: counts 0, 2 and 4 may show, 1 and 3 are
  // skipped. A first request that finds nothing loaded still uses up its turn, and the next chance
  // is the third.
  mShowAdNum = n + 1;
  if (n % 2 != 0) {
    showMsg("显示插屏广告还没到次数: " + std::to_string(mShowAdNum));
    return;
  }
  if (interstitialAd && interstitialAd->IsLoaded() && mInstlAdState == InstlAdState::kLoaded) {
    interstitialAd->Show();
    // Idle again, so another advert may be loaded; the shown one stays owned here until that load
    // replaces it.
    mInstlAdState = InstlAdState::kIdle;
    showMsg("Show InstlAd: " + mInstlID);
    showMsg("展示插屏广告");
  }
}

void AdmobManager::showMsg(const std::string& pWord) { platform::Log::Info(pWord); }
