#pragma once
#include <string>

namespace platform {

// Opens a web link with the desktop's opener (SDL starts xdg-open directly, without a shell).
bool OpenLinkWithDesktop(const std::string& pUrl);

}  // namespace platform
