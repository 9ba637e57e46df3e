/*
 * Moves a damaged file and its companions to a fresh time-stamped name without replacing anything.
 * MoveAside picks the name and RenameNoReplace does each move, reporting a taken name through
 * errno.
 */
#include "platform/DamagedFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {

namespace fs = std::filesystem;

bool DamagedFile::RenameNoReplace(const fs::path& pFrom, const fs::path& pTo) {
#ifdef RENAME_NOREPLACE
  // The kernel checks and renames in one step. Only EINVAL and ENOSYS lead to the fallback below;
  // other errors, EEXIST included, go back to the caller.
  if (::renameat2(AT_FDCWD, pFrom.c_str(), AT_FDCWD, pTo.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without the flag: check first, which leaves only a narrow race.
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling link counts as a taken name.
  if (fs::exists(fs::symlink_status(pTo, ec))) {
    errno = EEXIST;
    return false;
  }
  return std::rename(pFrom.c_str(), pTo.c_str()) == 0;
}

std::optional<fs::path> DamagedFile::MoveAside(const fs::path& pFile, const std::vector<std::string>& pCompanionSuffixes,
                                               std::string& pError) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = pFile.string() + ".corrupt-" + stamp;
  fs::path aside = base;
  bool moved = false;
  // The first pass tries the plain stamped name, the second adds "-2", the third "-3".
  for (int n = 2; n < 10000; ++n) {
    std::error_code ec;
    bool companionNamesFree = true;
    for (const std::string& suffix : pCompanionSuffixes)
      companionNamesFree = companionNamesFree && !fs::exists(fs::symlink_status(aside.string() + suffix, ec));
    // The main file moves only when every companion name is free too, so the set keeps one common
    // base name.
    if (companionNamesFree && RenameNoReplace(pFile, aside)) {
      moved = true;
      break;
    }
    // Only a taken name is worth another number; any other error ends the search.
    if (companionNamesFree && errno != EEXIST) break;
    aside = base + "-" + std::to_string(n);
  }
  if (!moved) {
    pError = "cannot move it to " + aside.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  for (const std::string& suffix : pCompanionSuffixes) {
    const fs::path from = pFile.string() + suffix;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(from, ec))) RenameNoReplace(from, aside.string() + suffix);
  }
  return aside;
}

}  // namespace platform
