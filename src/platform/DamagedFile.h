#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Keeps a damaged file for a look: moves it beside itself to "NAME.corrupt-YYYYMMDD-HHMMSS", with
// "-2", "-3", ... when that name is taken, so no earlier damaged copy is ever replaced.
class DamagedFile {
 public:
  // Moves pFile and each of its companions (pFile's name + a suffix, e.g. a journal) that
  // exists to the same new name + the suffix. The new path, or nullopt with the reason in pError.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& pFile,
                                                        const std::vector<std::string>& pCompanionSuffixes,
                                                        std::string& pError);
  // Renames without ever replacing an existing file; errno EEXIST when pTo is taken.
  static bool RenameNoReplace(const std::filesystem::path& pFrom, const std::filesystem::path& pTo);
};

}  // namespace platform
