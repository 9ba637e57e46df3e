#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// What an advert is asked for with; the game asks for nothing in particular.
struct AdRequest {};

// Why an advert did not load or show. The codes follow the ad network's: 0 internal error,
// 1 invalid request, 2 network error, 3 no fill.
struct AdError {
  int mCode = 0;
  std::string mMessage;
  int GetCode() const { return mCode; }
  const std::string& GetMessage() const { return mMessage; }
};

// What an impression earned, in millionths of the currency.
struct AdValue {
  std::int64_t mValue = 0;
  std::string mCurrencyCode;
};

// An advert's event: subscribers are called in the order they subscribed.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Add(Handler pHandler) { mHandlers.push_back(std::move(pHandler)); }
  void Clear() { mHandlers.clear(); }
  void Raise(const Args&... pArgs) const {
    auto handlers = mHandlers;  // a handler may subscribe or clear while it runs
    for (const Handler& handler : handlers) handler(pArgs...);
  }

 private:
  std::vector<Handler> mHandlers;
};

}  // namespace platform
