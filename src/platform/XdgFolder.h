#pragma once
#include <filesystem>
#include <string>

namespace platform {

// The game's folder in one of the user's XDG base folders: pGameFolder under the absolute path
// in the variable pVariable (XDG_DATA_HOME, XDG_STATE_HOME), or else under pUnderHome in the
// home of $HOME or of the user's entry in the password database. Relative paths are ignored,
// as the XDG rules say: they would put the folder wherever the game happens to be started.
// Empty when there is no absolute home to use.
std::filesystem::path XdgFolder(const char* pVariable, const std::filesystem::path& pUnderHome,
                                const std::string& pGameFolder);

}  // namespace platform
