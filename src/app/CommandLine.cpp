// The command line read by CLI11, over the option table of AppOptions.cpp. Only the desktop's
// binary and the tests link it: a browser page reads its options one at a time, without it.
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

bool ParseAppOptions(const std::vector<std::string>& pArgs, AppOptions& pOptions, std::string& pError) {
  CLI::App app("idiom-hunt");
  app.set_help_flag();  // --help is an option of the table like any other
  app.allow_extras();   // reported below in the game's own words
  AppOptions parsed = pOptions;
  for (const AppOptionName& row : AppOptionNames()) {
    if (!row.mTakesValue) {
      app.add_flag_callback(row.mName + (row.mShort.empty() ? "" : "," + row.mShort),
                            [&parsed, name = row.mName] { ApplyAppOption(name, "", parsed); });
      continue;
    }
    // The value is checked before it is taken; the check names the value it refused.
    CLI::Validator check(
        [name = row.mName](std::string& pText) { return RefusalOfAppOptionValue(name, pText); },
        "");
    CLI::Option* option = app.add_option_function<std::vector<std::string>>(
        row.mName,
        [&parsed, name = row.mName](const std::vector<std::string>& pValues) {
          for (const std::string& value : pValues) ApplyAppOption(name, value, parsed);
        });
    option->type_size(1)->expected(1)->check(check);
    option->multi_option_policy(row.mRepeatable ? CLI::MultiOptionPolicy::TakeAll : CLI::MultiOptionPolicy::TakeLast);
  }
  // CLI11 reads the arguments from the last to the first.
  std::vector<std::string> reversed(pArgs.rbegin(), pArgs.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // "--frames wants ...", as the game words its other messages.
    pError = e.what();
    if (size_t at = pError.find(": wants "); at != std::string::npos) pError.erase(at, 1);
    return false;
  }
  if (!app.remaining().empty()) {
    pError = UnknownAppOption(app.remaining().front());
    return false;
  }
  pOptions = std::move(parsed);
  return true;
}
