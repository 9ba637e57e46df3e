/*
 * Runs the life of one interstitial advert on the desktop, using a local picture in place of an
 * advert network. LoadAd waits for a set delay on the main thread's queue, FinishLoad settles on
 * loaded or failed, and Show opens a HouseAdView whose callbacks move the phase on. All of it
 * works on one shared State; delayed work and the view hold it weakly, so they do nothing once the
 * advert is gone.
 */
#include "platform/InterstitialAd.h"

#include "platform/MainThreadQueue.h"
#include "platform/MobileAds.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/desktop/HouseAdView.h"

namespace platform {

namespace {
// The usual path is kNew, kLoading, kLoaded, kShowing, kShown. A new load may start from kNew,
// kLoaded, kShown or kFailed; kDestroyed is final.
enum class Phase { kNew, kLoading, kLoaded, kShowing, kShown, kFailed, kDestroyed };
constexpr int kNoFill = 3;
}  // namespace

struct InterstitialAd::State {
  std::string mAdUnitId;
  Phase mPhase = Phase::kNew;
  int mLoadToken = 0;  // a load that was overtaken by Destroy finds another token
  std::string mCreative;
  Object* mView = nullptr;
  AdEvent<> mLoaded;
  AdEvent<AdError> mFailedToLoad;
  AdEvent<> mOpening;
  AdEvent<> mClosed;
  AdEvent<> mImpressionRecorded;
  AdEvent<AdError> mFailedToShow;
  AdEvent<AdValue> mPaid;
};

InterstitialAd::InterstitialAd(std::string pAdUnitId) : mState(std::make_shared<State>()) {
  mState->mAdUnitId = std::move(pAdUnitId);
}

InterstitialAd::~InterstitialAd() { Destroy(); }

AdEvent<>& InterstitialAd::Loaded() { return mState->mLoaded; }
AdEvent<AdError>& InterstitialAd::FailedToLoad() { return mState->mFailedToLoad; }
AdEvent<>& InterstitialAd::Opening() { return mState->mOpening; }
AdEvent<>& InterstitialAd::Closed() { return mState->mClosed; }
AdEvent<>& InterstitialAd::ImpressionRecorded() { return mState->mImpressionRecorded; }
AdEvent<AdError>& InterstitialAd::FailedToShow() { return mState->mFailedToShow; }
AdEvent<AdValue>& InterstitialAd::Paid() { return mState->mPaid; }

const std::string& InterstitialAd::GetAdUnitId() const { return mState->mAdUnitId; }
bool InterstitialAd::IsLoaded() const { return mState->mPhase == Phase::kLoaded; }
bool InterstitialAd::IsShowing() const { return mState->mPhase == Phase::kShowing; }

void InterstitialAd::LoadAd(const AdRequest&) {
  State& s = *mState;
  // A load already under way or an advert on the screen is left alone. Loading again from kLoaded
  // is allowed, and IsLoaded is then false until the new load ends.
  if (s.mPhase == Phase::kLoading || s.mPhase == Phase::kShowing || s.mPhase == Phase::kDestroyed) return;
  s.mPhase = Phase::kLoading;
  int token = ++s.mLoadToken;
  MainThreadQueue::EnsureRunner();
  std::weak_ptr<State> weak = mState;
  MainThreadQueue::PostAfter(MobileAds::GetHouseAdSettings().mLoadSeconds, [weak, token] {
    auto state = weak.lock();
    // The locked pointer also keeps the State alive while event handlers run, even if one of them
    // deletes the advert.
    if (state && state->mPhase == Phase::kLoading && state->mLoadToken == token) FinishLoad(state);
  });
}

void InterstitialAd::FinishLoad(const std::shared_ptr<State>& pState) {
  const HouseAdSettings& settings = MobileAds::GetHouseAdSettings();
  // A set failure code takes precedence, before any picture is looked for.
  if (settings.mFailCode) {
    pState->mPhase = Phase::kFailed;
    pState->mFailedToLoad.Raise(AdError{*settings.mFailCode, "the house advert is set to fail"});
    return;
  }
  std::string creative = settings.mCreative ? settings.mCreative() : std::string();
  if (creative.empty() || !Resources::LoadSprite(creative)) {
    pState->mPhase = Phase::kFailed;
    pState->mFailedToLoad.Raise(AdError{kNoFill, "no house advert picture \"" + creative + "\""});
    return;
  }
  pState->mCreative = creative;
  // The phase changes before the event is raised, so a handler can call Show straight away.
  pState->mPhase = Phase::kLoaded;
  pState->mLoaded.Raise();
}

void InterstitialAd::Show() {
  // A strong copy, so the events raised below still have their State if a handler deletes the
  // advert.
  std::shared_ptr<State> s = mState;
  if (s->mPhase != Phase::kLoaded) {
    s->mFailedToShow.Raise(AdError{0, s->mPhase == Phase::kShowing ? "the advert is already showing"
                                                                    : "the advert is not loaded"});
    return;
  }
  const Sprite* creative = Resources::LoadSprite(s->mCreative);
  const std::string& closeSprite = MobileAds::GetHouseAdSettings().mCloseSprite;
  const Sprite* close = closeSprite.empty() ? nullptr : Resources::LoadSprite(closeSprite);
  std::weak_ptr<State> weak = s;
  auto onClose = [weak] {
    auto state = weak.lock();
    if (!state || state->mPhase != Phase::kShowing) return;
    // Leaving kShowing first makes a second press do nothing, and onGone, when the view's
    // destruction calls it, finds no phase to change. Closed is raised last, so its handler can
    // already load the next advert.
    state->mPhase = Phase::kShown;
    if (Object* view = std::exchange(state->mView, nullptr)) view->Destroy();
    state->mClosed.Raise();
  };
  auto onGone = [weak] {
    // Taken down from outside (the engine shutting down): no longer on the screen.
    auto state = weak.lock();
    if (!state) return;
    state->mView = nullptr;
    if (state->mPhase == Phase::kShowing) state->mPhase = Phase::kShown;
  };
  HouseAdView* view = creative ? HouseAdView::Create(creative, close, onClose, onGone) : nullptr;
  // The phase is still kLoaded here, so Show can be tried again without another load.
  if (!view) {
    s->mFailedToShow.Raise(AdError{0, "nowhere to show the advert"});
    return;
  }
  s->mView = view->GetObject();
  s->mPhase = Phase::kShowing;
  s->mOpening.Raise();
  s->mImpressionRecorded.Raise();
  // A house advert earns nothing, and says so.
  s->mPaid.Raise(AdValue{0, "USD"});
}

void InterstitialAd::Destroy() {
  State& s = *mState;
  if (s.mPhase == Phase::kDestroyed) return;
  // Set before the view is destroyed, so onGone leaves the phase alone. Closed is not raised on
  // this path, and clearing the events lets go of the handlers. A second call, such as the
  // destructor's after an explicit Destroy, returns at once.
  s.mPhase = Phase::kDestroyed;
  ++s.mLoadToken;
  if (Object* view = std::exchange(s.mView, nullptr)) view->Destroy();
  s.mLoaded.Clear();
  s.mFailedToLoad.Clear();
  s.mOpening.Clear();
  s.mClosed.Clear();
  s.mImpressionRecorded.Clear();
  s.mFailedToShow.Clear();
  s.mPaid.Clear();
}

}  // namespace platform
