// Fuzzes the stored-preference file: any bytes in the store file are opened without a crash
// and leave a usable store. A damaged file is moved aside whole (and the move is reported);
// a file that is kept is not moved. Either way a few values written then read back after
// opening the store again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace fs = std::filesystem;
using platform::Log;
using platform::Prefs;

namespace {

void Require(bool pCondition) {
  if (!pCondition) std::abort();
}

const fs::path& StoreDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    return fs::path(pattern);
  }();
  return dir;
}

std::vector<fs::path> MovedAside() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(StoreDir())) {
    std::string name = entry.path().filename().string();
    if (name.rfind(std::string(Prefs::kFileName) + ".corrupt-", 0) == 0 && name.find("-journal") == std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

std::string ReadAll(const fs::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  const fs::path& dir = StoreDir();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  const std::string bytes(reinterpret_cast<const char*>(pData), pSize);
  {
    std::ofstream out(dir / Prefs::kFileName, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  Log::Capture log;
  Require(Prefs::Open(dir));
  const bool reported = log.Contains("are damaged", platform::LogLevel::kError);
  const std::vector<fs::path> aside = MovedAside();
  if (reported) {
    // Nothing of the damaged file is lost, and the game starts from no values.
    Require(aside.size() == 1 && ReadAll(aside[0]) == bytes);
    Require(!Prefs::HasKey("Score") && !Prefs::HasKey("a"));
  } else {
    Require(aside.empty());
  }

  Prefs::GetInt("Score", -1);
  Prefs::SetInt("Score", 12345);
  Prefs::SetInt("a", -7);
  Prefs::DeleteKey("b");
  Prefs::SetInt("b", 1);
  Prefs::DeleteKey("b");
  Prefs::Close();

  log.Clear();
  Require(Prefs::Open(dir));
  Require(!log.Contains("are damaged"));
  Require(Prefs::GetInt("Score", 0) == 12345 && Prefs::GetInt("a", 0) == -7 && !Prefs::HasKey("b"));
  Prefs::Close();
  return 0;
}
