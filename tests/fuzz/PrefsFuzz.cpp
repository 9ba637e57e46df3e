// Fuzzes the stored-preference file: any bytes in the store file are opened without a crash
// and leave a usable store. A damaged file is moved aside whole (and the move is reported);
// a file that is kept is not moved. Either way, a few values written read back once the store
// is opened again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// Names the broken property before the abort, for whoever reads the crash report.
void Require(bool pCondition, const char* pWhat) {
  if (pCondition) return;
  std::fprintf(stdout, "property broken: %s\n", pWhat);
  std::fflush(stdout);
  std::abort();
}

// A new directory for each input, removed after it (a crash leaves it for a look).
fs::path MakeStoreDir() {
  // Every change is synced to disk; in a memory file system that costs nothing.
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "prefs-fuzz-XXXXXX").string();
  Require(::mkdtemp(pattern.data()) != nullptr, "a temporary directory");
  return pattern;
}

std::vector<fs::path> MovedAside(const fs::path& pDir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(pDir)) {
    std::string name = entry.path().filename().string();
    bool sideFile = name.ends_with("-journal") || name.ends_with("-wal") || name.ends_with("-shm");
    if (name.rfind(std::string(Prefs::kFileName) + ".corrupt-", 0) == 0 && !sideFile) found.push_back(entry.path());
  }
  return found;
}

bool LoggedDamage(const Log::Capture& pLog) {
  for (const platform::LogLine& line : pLog.Lines())
    if (line.mLevel == platform::LogLevel::kError && line.mText.find(" are damaged (") != std::string::npos) return true;
  return false;
}

std::string ReadAll(const fs::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  const fs::path dir = MakeStoreDir();
  const std::string bytes(reinterpret_cast<const char*>(pData), pSize);
  {
    std::ofstream out(dir / Prefs::kFileName, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  Log::Capture log;
  Require(Prefs::Open(dir), "the store opens");
  const bool reported = LoggedDamage(log);
  const std::vector<fs::path> aside = MovedAside(dir);
  if (reported) {
    // Nothing of the damaged file is lost, and the game starts from no values.
    Require(aside.size() == 1 && ReadAll(aside[0]) == bytes, "the damaged file is moved aside whole");
    Require(!Prefs::HasKey("Score") && !Prefs::HasKey("a"), "a replaced store starts empty");
  } else {
    Require(aside.empty(), "a kept store is not moved");
  }

  Prefs::GetInt("Score", -1);
  Prefs::SetInt("Score", 12345);
  Prefs::SetInt("a", -7);
  Prefs::DeleteKey("b");
  Prefs::SetInt("b", 1);
  Prefs::DeleteKey("b");
  Prefs::Close();

  log.Clear();
  Require(Prefs::Open(dir), "the written store opens again");
  Require(!LoggedDamage(log), "the written store is sound");
  Require(Prefs::GetInt("Score", 0) == 12345 && Prefs::GetInt("a", 0) == -7 && !Prefs::HasKey("b"),
          "the written values read back");
  Prefs::Close();
  fs::remove_all(dir);
  return 0;
}
