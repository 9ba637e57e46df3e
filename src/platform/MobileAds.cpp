/*
 * Starts the advert service, reporting its single adapter ready within the call, and forwards
 * main-thread work to MainThreadQueue, whose runner Initialize puts in place first.
 */
#include "platform/MobileAds.h"

#include "platform/MainThreadQueue.h"

namespace platform {

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> pDone) {
  MainThreadQueue::EnsureRunner();
  sInitialized = true;
  InitializationStatus status;
  status.mAdapters["HouseAds"] = true;
  if (pDone) pDone(status);
}

void MobileAds::RunOnMainThread(std::function<void()> pAction) { MainThreadQueue::Post(std::move(pAction)); }

void MobileAds::Reset() {
  sInitialized = false;
  sHouseAd = HouseAdSettings{};
}

}  // namespace platform
