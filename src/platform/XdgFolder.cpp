/*
 * Works out the game's folder from the environment first and the password database second, and
 * only names the path: nothing is created here.
 */
#include "platform/XdgFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace fs = std::filesystem;

fs::path XdgFolder(const char* pVariable, const fs::path& pUnderHome, const std::string& pGameFolder) {
  const char* xdg = std::getenv(pVariable);
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / pGameFolder;
  fs::path home;
  // A HOME that is unset, empty or relative falls through to the password entry.
  if (const char* env = std::getenv("HOME"); env && fs::path(env).is_absolute()) {
    home = env;
  } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && fs::path(user->pw_dir).is_absolute()) {
    home = user->pw_dir;
  }
  if (home.empty()) return {};
  return home / pUnderHome / pGameFolder;
}

}  // namespace platform
