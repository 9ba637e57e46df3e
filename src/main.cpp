// idiom-hunt: the command line, the backend choice and the frame loop live in GameApp.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  AppOptions options;
  std::string error;
  if (!ParseAppOptions(args, options, error)) {
    std::fprintf(stderr, "idiom-hunt: %s\n", error.c_str());
    return 2;
  }
  if (options.mHelp) {
    std::fputs(AppHelpText().c_str(), stdout);
    return 0;
  }
  if (options.mVersion) {
    std::printf("idiom-hunt %s\n", IDIOM_HUNT_VERSION);
    return 0;
  }
  GameApp app(options);
  return app.Run();
}
