// Fuzzes the reader of the desktop leaderboards' file: any bytes are read without a crash,
// and whatever reads as good is written back to bytes that read as the same contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/desktop/LocalLeaderboards.h"

using platform::LocalLeaderboards;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  std::string_view bytes(reinterpret_cast<const char*>(pData), pSize);
  LocalLeaderboards::Store store;
  if (!LocalLeaderboards::ReadStore(bytes, store)) return 0;
  LocalLeaderboards::Store again;
  if (!LocalLeaderboards::ReadStore(LocalLeaderboards::WriteStore(store), again) || !(again == store)) std::abort();
  return 0;
}
