#pragma once
#include <functional>
#include <string>

#include "platform/Application.h"

// Answers "is the internet reachable": fixed for --network online/offline; for auto, whether
// the machine has a network interface that is up with an address other than loopback (in a
// browser: whether the browser says it is online).
class NetworkProbe {
 public:
  static std::function<platform::NetworkReachability()> ForMode(const std::string& pMode);
  static platform::NetworkReachability AskMachine();
};
