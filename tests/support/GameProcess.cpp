/*
 * Runs the binary through the shell with output sent to files in pDir, then reads them back beside
 * the exit code.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string Quote(const std::string& pArg) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and reopens it: it's becomes 'it'\''s'.
  for (char c : pArg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadAll(const fs::path& pFile) {
  std::ifstream in(pFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProcessResult RunGame(const std::vector<std::string>& pArgs, const fs::path& pDir) {
  std::string command = Quote(IDIOM_HUNT_BINARY) + " --data-dir " + Quote((pDir / "data").string());
  for (const std::string& arg : pArgs) command += " " + Quote(arg);
  command += " >" + Quote((pDir / "out.txt").string()) + " 2>" + Quote((pDir / "err.txt").string()) + " </dev/null";
  int status = std::system(command.c_str());
  ProcessResult run;
  // -1 also covers a shell that could not be started.
  run.mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.mOut = ReadAll(pDir / "out.txt");
  run.mErr = ReadAll(pDir / "err.txt");
  return run;
}
