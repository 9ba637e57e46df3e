// Fuzzes the native side's text messages: any bytes are taken without a crash, and only a
// message of kind 'A' with at least a separator sets the player's country, to the payload
// after that separator (one character, however many bytes it takes in UTF-8).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/GameDefine.h"
#include "services/NativeBridge.h"

namespace {

// The byte offsets where the characters of pText start, or nothing when it is not UTF-8.
bool SplitUtf8(const std::string& pText, std::vector<size_t>& pStarts) {
  for (size_t at = 0; at < pText.size();) {
    unsigned char lead = static_cast<unsigned char>(pText[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > pText.size()) return false;
    for (size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(pText[at + i]) & 0xC0) != 0x80) return false;
    pStarts.push_back(at);
    at += length;
  }
  return true;
}

void Require(bool pCondition) {
  if (!pCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  static NativeBridge* bridge = new NativeBridge();
  const std::string message(reinterpret_cast<const char*>(pData), pSize);
  const std::string before = "\x01(unchanged)";
  GameDefine::kUserCountry = before;
  bridge->PhoneCallMethod(message);
  const std::string& after = GameDefine::kUserCountry;

  const bool isCountry = message.size() >= 2 && message[0] == 'A';
  if (!isCountry) {
    Require(after == before);
    return 0;
  }
  std::vector<size_t> starts;
  if (SplitUtf8(message, starts)) {
    Require(after == (starts.size() >= 3 ? message.substr(starts[2]) : std::string()));
  } else {
    // Broken UTF-8: still a piece from the end of the message, past the kind and separator.
    Require(after.size() <= message.size() - 2 && message.compare(message.size() - after.size(), after.size(), after) == 0);
  }
  return 0;
}
