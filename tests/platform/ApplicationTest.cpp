#include "platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/ErrorLogGuard.h"

namespace platform {

// Only a plain web address reaches the link opener; anything the opener could read as more
// than one address, or as something other than a web page, is refused with an error.
TEST(ApplicationTest, OnlyPlainWebAddressesReachTheLinkOpener) {
  ErrorLogGuard::Expect("refused to open a link that is not a plain web address");
  Application::Reset();
  std::vector<std::string> opened;
  Application::SetLinkOpener([&](const std::string& pUrl) {
    opened.push_back(pUrl);
    return true;
  });
  const struct {
    const char* mUrl;
    bool mOpened;
  } cases[] = {
      {"https://play.example.com/store/apps/details?id=idiom.hunt&hl=zh", true},
      {"http://example.com/a%20b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"https://example.com/ x", false},
      {"https://example.com/\nrm", false},
      {"https://example.com/\tx", false},
      {"https://example.com/`id`", false},
      {"https://example.com/|id", false},
      {"https://example.com/\"x", false},
      {"https://example.com/<x>", false},
      {"https://example.com/{x}", false},
      {"https://example.com\\x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    opened.clear();
    Log::Capture log;
    EXPECT_EQ(Application::OpenURL(c.mUrl), c.mOpened) << c.mUrl;
    EXPECT_EQ(opened.size(), c.mOpened ? 1u : 0u) << c.mUrl;
    EXPECT_EQ(log.Contains(std::string("refused to open a link that is not a plain web address: ") + c.mUrl,
                           LogLevel::kError),
              !c.mOpened)
        << c.mUrl;
  }
  Application::Reset();
}

}  // namespace platform
