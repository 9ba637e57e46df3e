/*
 * A mode word is turned into a function that can be called whenever reachability is needed. Two
 * words give constant answers; any other word falls through to AskMachine, which looks afresh on
 * each call, so a network change during the run shows.
 */
#include "app/NetworkProbe.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

using platform::NetworkReachability;

std::function<NetworkReachability()> NetworkProbe::ForMode(const std::string& pMode) {
  if (pMode == "online") return [] { return NetworkReachability::kReachableViaLocalAreaNetwork; };
  if (pMode == "offline") return [] { return NetworkReachability::kNotReachable; };
  return AskMachine;
}

NetworkReachability NetworkProbe::AskMachine() {
#ifdef __EMSCRIPTEN__
  // A page cannot see the machine's interfaces; the browser says whether it has a network.
  return platform::WebPage::IsOnline() ? NetworkReachability::kReachableViaLocalAreaNetwork
                                       : NetworkReachability::kNotReachable;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::kNotReachable;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface may come without an address, so the null test has to precede reading its
    // family.
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    int family = i->ifa_addr->sa_family;
    found = family == AF_INET || family == AF_INET6;
  }
  // The loop walks with its own pointer so that list still holds the head, which frees the whole
  // chain.
  freeifaddrs(list);
  return found ? NetworkReachability::kReachableViaLocalAreaNetwork : NetworkReachability::kNotReachable;
#endif
}
