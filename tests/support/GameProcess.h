#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The real idiom-hunt binary run as a child process, for tests of the command line.
struct ProcessResult {
  int mExitCode = -1;
  std::string mOut;
  std::string mErr;
};

// pArg as one word for sh, in single quotes.
std::string Quote(const std::string& pArg);
// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& pFile);
// Runs the binary with pArgs and its own data directory pDir/data; stdout and stderr are kept
// in pDir.
ProcessResult RunGame(const std::vector<std::string>& pArgs, const std::filesystem::path& pDir);
