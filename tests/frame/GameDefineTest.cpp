#include "frame/GameDefine.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Screen.h"

TEST(GameDefineTest, ScreenClassesFollowTheRatioWithExactRatiosFallingLow) {
  struct Case {
    int mWidth, mHeight;
    PhoneType mExpected;
  };
  const Case cases[] = {
      {1536, 2048, PhoneType::kIPad},      {1080, 1512, PhoneType::kIPad},    {1080, 1674, PhoneType::kIPad_1443},
      {800, 1280, PhoneType::kIPhone},     {1080, 1920, PhoneType::kIPhone},  {1080, 1944, PhoneType::kIPhone},
      {1080, 2160, PhoneType::kIPhoneX},   {1920, 1080, PhoneType::kIPad},
  };
  for (const Case& c : cases) {
    platform::Screen::SetSize(c.mWidth, c.mHeight);
    GameDefine::InitPhoneType();
    EXPECT_EQ(GameDefine::kPhoneType, c.mExpected) << c.mWidth << "x" << c.mHeight;
  }
}

TEST(GameDefineTest, GetIntByStringParsesSignedNumbersAndRejectsTheRest) {
  struct Case {
    const char* mText;
    int mExpected;
    bool mLogged;
  };
  const Case cases[] = {
      {"", 0, false},         {"-5", -5, false},       {"+12", 12, false},       {"12a", 0, true},
      {"2147483647", 2147483647, false}, {"-2147483648", -2147483647 - 1, false}, {"2147483648", 0, true},
      {"1-2", 0, true},       {"-", 0, true},          {"+-3", 0, true},        {"七", 0, true},
  };
  for (const Case& c : cases) {
    platform::Log::Capture log;
    EXPECT_EQ(GameDefine::GetIntByString(c.mText), c.mExpected) << c.mText;
    EXPECT_EQ(log.Contains(std::string("这个数字不是正常的数字: ") + c.mText, platform::LogLevel::kError), c.mLogged)
        << c.mText;
  }
}
