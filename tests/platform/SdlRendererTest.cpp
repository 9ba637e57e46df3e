#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/ErrorLogGuard.h"
#include "support/WindowSearch.h"

namespace platform {
namespace {

// Light grey, so that both dark ink and bright tints show against it.
constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1};

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mRenderer = SdlRenderer::CreateOffscreen(200, 200);
    ASSERT_NE(mRenderer, nullptr);
  }

  static std::string TempFile(const std::string& pName) { return ::testing::TempDir() + "sdl_renderer_" + pName; }

  // An opaque PNG of one colour, written through the renderer's own screenshot.
  static std::string WritePng(const std::string& pName, int pWidth, int pHeight, const Color& pColor) {
    auto maker = SdlRenderer::CreateOffscreen(pWidth, pHeight);
    maker->BeginFrame(pColor);
    maker->EndFrame();
    std::string file = TempFile(pName);
    EXPECT_TRUE(maker->SaveScreenshot(file));
    return file;
  }

  // A 64 x 64 PNG, white with the quads pInk black.
  static std::string WriteInkedPng(const std::string& pName, const std::vector<ScreenQuad>& pInk) {
    auto maker = SdlRenderer::CreateOffscreen(64, 64);
    maker->BeginFrame(Color::White());
    for (const ScreenQuad& quad : pInk) maker->DrawTexture(0, quad, Color::Black());
    maker->EndFrame();
    std::string file = TempFile(pName);
    EXPECT_TRUE(maker->SaveScreenshot(file));
    return file;
  }

  // The same picture loaded into mRenderer.
  TextureId LoadInkedPicture(const std::string& pName, const std::vector<ScreenQuad>& pInk) {
    int w = 0, h = 0;
    return mRenderer->LoadTexture(WriteInkedPng(pName, pInk), w, h);
  }

  PixelImage Frame() {
    PixelImage frame;
    EXPECT_TRUE(mRenderer->ReadFrame(frame));
    return frame;
  }

  static bool Near(const Color& pActual, const Color& pExpected, float pTolerance = 0.02f) {
    return std::abs(pActual.r - pExpected.r) <= pTolerance && std::abs(pActual.g - pExpected.g) <= pTolerance &&
           std::abs(pActual.b - pExpected.b) <= pTolerance;
  }

  // Pixels much darker than the background, and their bounding box.
  struct Ink {
    int mCount = 0;
    int mLeft = 1 << 30, mRight = -1, mTop = 1 << 30, mBottom = -1;
  };
  static Ink FindInk(const PixelImage& pFrame) {
    Ink ink;
    for (int y = 0; y < pFrame.mHeight; ++y) {
      for (int x = 0; x < pFrame.mWidth; ++x) {
        if (pFrame.At(x, y).r > 0.25f) continue;
        ++ink.mCount;
        ink.mLeft = std::min(ink.mLeft, x);
        ink.mRight = std::max(ink.mRight, x);
        ink.mTop = std::min(ink.mTop, y);
        ink.mBottom = std::max(ink.mBottom, y);
      }
    }
    return ink;
  }

  PixelImage DrawOneText(const std::string& pText, float pSize, const ScreenQuad& pQuad, TextAlign pAlign) {
    mRenderer->BeginFrame(kBackground);
    mRenderer->DrawText(pText, pSize, Color::Black(), pQuad, pAlign);
    mRenderer->EndFrame();
    return Frame();
  }

  std::unique_ptr<SdlRenderer> mRenderer;
};

TEST_F(SdlRendererTest, TintedRotatedQuadsLandInTheScreenshot) {
  std::string white = WritePng("white.png", 40, 40, Color::White());
  int w = 0, h = 0;
  TextureId texture = mRenderer->LoadTexture(white, w, h);
  ASSERT_NE(texture, 0);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 40);

  mRenderer->BeginFrame(kBackground);
  // 80 x 20 turned a quarter: it stands 20 wide and 80 high about (50, 60).
  mRenderer->DrawTexture(texture, {50, 60, 80, 20, 90}, {1, 0, 0, 1});
  // A half-transparent green square turned 45 degrees: a diamond about (150, 60).
  mRenderer->DrawTexture(0, {150, 60, 60, 60, 45}, {0, 1, 0, 0.5f});
  // Turned 30 degrees clockwise on the screen: its right end goes down.
  mRenderer->DrawTexture(0, {100, 150, 120, 10, 30}, {0, 0, 1, 1});
  // Scaled without turning: half-transparent yellow, and opaque blue.
  mRenderer->DrawTexture(texture, {180, 180, 30, 20, 0}, {1, 1, 0, 0.5f});
  mRenderer->DrawTexture(texture, {20, 180, 30, 30, 0}, {0, 0, 1, 1});
  mRenderer->EndFrame();
  std::string file = TempFile("shot.png");
  ASSERT_TRUE(mRenderer->SaveScreenshot(file));
  PixelImage shot;
  ASSERT_TRUE(PixelImage::Load(file, shot));
  ASSERT_EQ(shot.mWidth, 200);
  ASSERT_EQ(shot.mHeight, 200);

  const Color red{1, 0, 0, 1}, halfGreen{0.25f, 0.75f, 0.25f, 1}, blue{0, 0, 1, 1}, halfYellow{0.75f, 0.75f, 0.25f, 1};
  struct Probe {
    int mX, mY;
    Color mExpected;
  };
  const Probe probes[] = {
      // The turned red quad, and two points its unturned self would have covered.
      {50, 25, red},
      {50, 95, red},
      {15, 60, kBackground},
      {85, 60, kBackground},
      // The green diamond; (124, 34) is near a corner of the unturned square.
      {150, 60, halfGreen},
      {150, 25, halfGreen},
      {124, 34, kBackground},
      {150, 105, kBackground},
      // Both ends of the blue bar, and the points where it would end turned the other way.
      {148, 178, blue},
      {52, 122, blue},
      {148, 122, kBackground},
      {52, 178, kBackground},
      // The scaled pictures fill their quads and no more.
      {180, 180, halfYellow},
      {166, 171, halfYellow},
      {180, 166, kBackground},
      {163, 180, kBackground},
      {20, 180, blue},
      {6, 166, blue},
      {20, 163, kBackground},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(shot.At(p.mX, p.mY), p.mExpected, 0.03f))
        << "at (" << p.mX << ", " << p.mY << "): " << shot.At(p.mX, p.mY).r << " " << shot.At(p.mX, p.mY).g << " "
        << shot.At(p.mX, p.mY).b;
  }
  // Rotated edges are blended, not cut: where a row crosses the diamond's edge a pixel is between.
  int between = 0;
  for (int x = 115; x < 140; ++x) {
    float g = shot.At(x, 40).g;
    if (g > 0.52f && g < 0.73f) ++between;
  }
  EXPECT_GE(between, 1);
}

// A picture shown at a quarter of its size keeps its thin strokes: it is drawn from copies
// halved twice, not sampled at a few of its pixels.
TEST_F(SdlRendererTest, APictureShownMuchSmallerAveragesItsPixels) {
  // 64 x 64 white with a black line one pixel wide every four: a quarter of it is ink.
  std::vector<ScreenQuad> ink;
  for (int i = 0; i < 16; ++i) ink.push_back({4.0f * i + 0.5f, 32, 1, 64, 0});
  TextureId lines = LoadInkedPicture("lines.png", ink);
  ASSERT_NE(lines, 0);

  mRenderer->BeginFrame(kBackground);
  mRenderer->DrawTexture(lines, {100, 100, 16, 16, 0}, Color::White());
  mRenderer->EndFrame();
  PixelImage frame = Frame();
  for (int y = 94; y < 106; ++y) {
    for (int x = 94; x < 106; ++x) {
      EXPECT_NEAR(frame.At(x, y).r, 0.75f, 0.08f) << "at (" << x << ", " << y << ")";
    }
  }
}

// A picture reaching past the frame's edge is drawn only where it is on the frame, each part
// where it belongs, mirrored or not.
TEST_F(SdlRendererTest, APictureHalfOffTheFrameKeepsItsPlace) {
  // 64 x 64, black on the left half, white on the right.
  TextureId halves = LoadInkedPicture("halves.png", {{16, 32, 32, 64, 0}});
  ASSERT_NE(halves, 0);

  struct Case {
    float mWidth;  // negative: mirrored
    Color mLeftOfMiddle, mRightOfMiddle;
  };
  const Case cases[] = {{100, Color::Black(), Color::White()}, {-100, Color::White(), Color::Black()}};
  for (const Case& c : cases) {
    // 100 pixels wide about x = 10: from -40 to 60, its middle at x = 10; and past the bottom.
    mRenderer->BeginFrame(kBackground);
    mRenderer->DrawTexture(halves, {10, 180, c.mWidth, 100, 0}, Color::White());
    mRenderer->EndFrame();
    PixelImage frame = Frame();
    for (int y : {140, 199}) {
      EXPECT_TRUE(Near(frame.At(2, y), c.mLeftOfMiddle)) << c.mWidth << " at y " << y;
      EXPECT_TRUE(Near(frame.At(7, y), c.mLeftOfMiddle)) << c.mWidth << " at y " << y;
      EXPECT_TRUE(Near(frame.At(13, y), c.mRightOfMiddle)) << c.mWidth << " at y " << y;
      EXPECT_TRUE(Near(frame.At(58, y), c.mRightOfMiddle)) << c.mWidth << " at y " << y;
      EXPECT_TRUE(Near(frame.At(62, y), kBackground)) << c.mWidth << " at y " << y;
    }
    EXPECT_TRUE(Near(frame.At(30, 128), kBackground)) << c.mWidth;
  }
}

TEST_F(SdlRendererTest, TextIsCentredInItsBoxAndAligned) {
  const ScreenQuad box{100, 100, 160, 80, 0};
  struct Case {
    TextAlign mAlign;
    int mInkLeftMin, mInkLeftMax, mInkRightMin, mInkRightMax;
  };
  // The box runs from x = 20 to 180; two 40-pixel characters are 80 wide.
  const Case cases[] = {
      {TextAlign::kLeft, 20, 26, 50, 100},
      {TextAlign::kCenter, 58, 66, 134, 142},
      {TextAlign::kRight, 100, 150, 174, 180},
  };
  for (const Case& c : cases) {
    Ink ink = FindInk(DrawOneText("中国", 40, box, c.mAlign));
    ASSERT_GT(ink.mCount, 100);
    EXPECT_GE(ink.mLeft, c.mInkLeftMin);
    EXPECT_LE(ink.mLeft, c.mInkLeftMax);
    EXPECT_GE(ink.mRight, c.mInkRightMin);
    EXPECT_LE(ink.mRight, c.mInkRightMax);
    // Vertically the characters sit in the middle of the box.
    EXPECT_NEAR((ink.mTop + ink.mBottom) * 0.5, 100, 3);
  }
  // Turned a quarter clockwise, the line of text runs down the screen.
  Ink turned = FindInk(DrawOneText("中国", 40, {100, 100, 160, 80, 90}, TextAlign::kCenter));
  EXPECT_NEAR((turned.mTop + turned.mBottom) * 0.5, 100, 3);
  EXPECT_GT(turned.mBottom - turned.mTop, 70);
  EXPECT_LT(turned.mRight - turned.mLeft, 45);
}

TEST_F(SdlRendererTest, ScriptsPickDifferentGlyphs) {
  const ScreenQuad box{100, 100, 200, 200, 0};
  std::vector<PixelImage> frames;
  for (bool simplified : {true, false}) {
    mRenderer->SetSimplifiedScript(simplified);
    EXPECT_EQ(mRenderer->IsSimplifiedScript(), simplified);
    frames.push_back(DrawOneText("骨", 150, box, TextAlign::kCenter));
    EXPECT_GT(FindInk(frames.back()).mCount, 1000);
  }
  int differing = 0;
  for (size_t i = 0; i < frames[0].mPixels.size(); ++i) {
    differing +=
        std::abs(frames[0].At(int(i) % 200, int(i) / 200).r - frames[1].At(int(i) % 200, int(i) / 200).r) > 0.5f;
  }
  // The inner stroke of 骨 turns the other way in the two scripts.
  EXPECT_GT(differing, 150);
}

TEST_F(SdlRendererTest, WrapsChineseAnywhereAndOtherTextAtSpaces) {
  struct Case {
    const char* mText;
    float mWidth;
    std::vector<std::string> mLines;
  };
  // Chinese characters are one em wide: at 20 pixels, five fit in 100.
  const Case cases[] = {
      {"一二三四五六七八九十", 100, {"一二三四五", "六七八九十"}},
      {"一二三四五六七八九十", 0, {"一二三四五六七八九十"}},
      {"一二三四五，六七", 100, {"一二三四", "五，六七"}},  // a comma never starts a line
      {"アイウエオーカ", 100, {"アイウエ", "オーカ"}},      // nor does a long-vowel mark
      {"一二三四「五六", 100, {"一二三四", "「五六"}},      // nor does an opening bracket end one
      {"一二三，四五六七八", 100, {"一二三，", "四五六七八"}},  // a break keeps to a clause's end
      {"一，二三四五六七八", 120, {"一，二三四五", "六七八"}},  // unless that leaves a short line
      {"hello world again", 70, {"hello", "world", "again"}},
      {"一\n\n二", 100, {"一", "", "二"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mRenderer->WrapLines(c.mText, 20, c.mWidth), c.mLines) << c.mText;
  }
  // A word wider than the box is cut between letters, losing none.
  std::vector<std::string> cut = mRenderer->WrapLines("abcdefghijklmnopqrstuvwxyz", 20, 60);
  ASSERT_GT(cut.size(), 2u);
  std::string joined;
  for (const std::string& line : cut) {
    EXPECT_FALSE(line.empty());
    joined += line;
  }
  EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
  // A wrapped text is drawn as several lines, taller than one.
  Ink one = FindInk(DrawOneText("一二三四五", 20, {100, 100, 100, 100, 0}, TextAlign::kCenter));
  Ink two = FindInk(DrawOneText("一二三四五六七八九十", 20, {100, 100, 100, 100, 0}, TextAlign::kCenter));
  EXPECT_GT(two.mBottom - two.mTop, 2 * (one.mBottom - one.mTop));
}

TEST_F(SdlRendererTest, RenderedTextsAreReusedAcrossFramesAndFadesAndDroppedWhenUnused) {
  auto drawAll = [&](const Color& pColor) {
    mRenderer->BeginFrame(kBackground);
    for (int i = 0; i < 300; ++i) {
      mRenderer->DrawText("第" + std::to_string(i) + "关", 18, pColor, {100, float(i % 200), 100, 20, 0},
                          TextAlign::kCenter);
    }
    mRenderer->EndFrame();
  };
  drawAll(Color::Black());
  EXPECT_EQ(mRenderer->GetTextRenderCount(), 300);
  drawAll(Color::Black());
  drawAll(Color::Black().WithAlpha(0.5f));  // a fade draws the same glyphs more lightly
  EXPECT_EQ(mRenderer->GetTextRenderCount(), 300);
  drawAll({1, 0, 0, 1});  // another colour is rendered anew
  EXPECT_EQ(mRenderer->GetTextRenderCount(), 600);
  EXPECT_EQ(mRenderer->GetCachedTextCount(), 600);

  for (int i = 0; i < SdlRenderer::kTextKeepFrames + 31; ++i) {
    mRenderer->BeginFrame(kBackground);
    mRenderer->EndFrame();
  }
  EXPECT_EQ(mRenderer->GetCachedTextCount(), 0);
}

TEST_F(SdlRendererTest, AWiderFontKeepsTheTextsDrawnAndRendersThoseTheFontInUseLacked) {
  std::string latin;
  for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/lato/Lato-Regular.ttf"}) {
    if (std::ifstream(candidate).good()) {
      latin = candidate;
    }
  }
  if (latin.empty()) GTEST_SKIP() << "no Latin-only font installed";
  const ScreenQuad upper{100, 50, 180, 60, 0}, lower{100, 150, 180, 60, 0};
  auto drawBoth = [&](SdlRenderer& pRenderer) {
    pRenderer.BeginFrame(kBackground);
    pRenderer.DrawText("Play", 30, Color::Black(), lower, TextAlign::kCenter);
    pRenderer.DrawText("成语", 30, Color::Black(), upper, TextAlign::kCenter);
    pRenderer.EndFrame();
  };
  mRenderer->SetFontFile(latin);
  drawBoth(*mRenderer);
  Frame();
  ASSERT_EQ(mRenderer->GetTextRenderCount(), 2);
  mRenderer->WidenFont(SdlRenderer::kRegularFont);
  drawBoth(*mRenderer);
  PixelImage widened = Frame();
  // "Play" stays as the Latin font drew it; only the characters it lacked are rendered again.
  EXPECT_EQ(mRenderer->GetTextRenderCount(), 3);
  auto fresh = SdlRenderer::CreateOffscreen(200, 200);
  fresh->BeginFrame(kBackground);
  fresh->DrawText("成语", 30, Color::Black(), upper, TextAlign::kCenter);
  fresh->EndFrame();
  PixelImage expected;
  ASSERT_TRUE(fresh->ReadFrame(expected));
  EXPECT_GT(FindInk(expected).mCount, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) ASSERT_EQ(widened.At(x, y).r, expected.At(x, y).r) << x << "," << y;
  }
}

TEST_F(SdlRendererTest, MissingFontSkipsTextsWithOneError) {
  ErrorLogGuard::Expect("cannot open the font ");
  Log::Capture log;
  mRenderer->SetFontFile("/nonexistent/NoSuchFont.ttc");
  mRenderer->BeginFrame(kBackground);
  mRenderer->DrawText("成语", 40, Color::Black(), {100, 100, 160, 80, 0}, TextAlign::kCenter);
  mRenderer->DrawText("寻宝", 40, Color::Black(), {100, 150, 160, 80, 0}, TextAlign::kCenter);
  mRenderer->EndFrame();
  EXPECT_EQ(FindInk(Frame()).mCount, 0);
  int errors = 0;
  for (const LogLine& line : log.Lines()) errors += line.mLevel == LogLevel::kError;
  EXPECT_EQ(errors, 1);
  // Going back to the real font draws again.
  mRenderer->SetFontFile(SdlRenderer::kRegularFont);
  EXPECT_GT(FindInk(DrawOneText("成语", 40, {100, 100, 160, 80, 0}, TextAlign::kCenter)).mCount, 100);
}

TEST_F(SdlRendererTest, UnreadablePicturesAndScreenshotsFailWithAnError) {
  ErrorLogGuard::Expect("cannot load the picture ");
  ErrorLogGuard::Expect("cannot write the screenshot ");
  std::string notPng = TempFile("not_a_picture.png");
  std::ofstream(notPng) << "just text";
  // PNG headers that declare pictures far larger than any the game has: refused before a byte
  // of them is decoded, as missing pictures are.
  auto declaring = [&](const char* pName, unsigned pWidth, unsigned pHeight) {
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned side : {pWidth, pHeight})
      for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((side >> shift) & 0xFF);
    header += std::string("\x08\x06\0\0\0", 5);
    std::string file = TempFile(pName);
    std::ofstream(file, std::ios::binary) << header << std::string(1 << 20, '\0');
    return file;
  };
  const std::string huge = declaring("huge.png", 16000, 16000);
  const std::string tall = declaring("tall.png", 1, 4097);
  const std::string wide = declaring("wide.png", 4096, 2049);
  for (const std::string& file : {std::string("/nonexistent/picture.png"), notPng, huge, tall, wide}) {
    Log::Capture log;
    int w = -1, h = -1;
    EXPECT_EQ(mRenderer->LoadTexture(file, w, h), 0) << file;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].mLevel, LogLevel::kError);
    EXPECT_NE(log.Lines()[0].mText.find(file), std::string::npos);
  }
  // The largest picture that is read at all.
  int w = -1, h = -1;
  EXPECT_NE(mRenderer->LoadTexture(declaring("largest.png", 4096, 2048), w, h), 0);
  EXPECT_EQ(w * h, 4096 * 2048);
  // Drawing with a texture that failed fills the quad instead of crashing.
  mRenderer->BeginFrame(kBackground);
  mRenderer->DrawTexture(0, {100, 100, 20, 20, 0}, {0, 0, 0, 1});
  mRenderer->EndFrame();
  EXPECT_TRUE(Near(Frame().At(100, 100), Color::Black()));

  // A file that cannot be made, and a device that takes no bytes (a full disk).
  for (const char* file : {"/nonexistent/dir/shot.png", "/dev/full"}) {
    Log::Capture log;
    EXPECT_FALSE(mRenderer->SaveScreenshot(file)) << file;
    ASSERT_EQ(log.Lines().size(), 1u) << file;
    EXPECT_NE(log.Lines()[0].mText.find(file), std::string::npos);
  }
}

// On the GPU, pictures land on whole pixels: a frame whose picture moved or grew by less than
// that shows exactly what the window shows already, so it is not drawn; a pixel more is.
TEST_F(SdlRendererTest, OnTheGpuInAWindowAPictureMovedLessThanAPixelIsNotDrawnAgain) {
  if (!HasDisplay()) GTEST_SKIP() << kNoDisplay;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Window* window = SDL_CreateWindow("gpu", 0, 0, 120, 120, SDL_WINDOW_OPENGL);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto gpu = SdlRenderer::CreateForWindow(window, 120, 120);
    ASSERT_NE(gpu, nullptr);
    ASSERT_EQ(gpu->GetName(), "opengl");
    int w = 0, h = 0;
    const TextureId picture =
        gpu->LoadTexture(WriteInkedPng("gpu_ink.png", {{16, 16, 8, 8, 0}, {40, 44, 12, 4, 0}}), w, h);
    auto show = [&](const ScreenQuad& pQuad, PixelImage* pPixels) {
      gpu->BeginFrame(kBackground);
      gpu->DrawTexture(picture, pQuad, Color::White());
      gpu->EndFrame();
      bool drawn = gpu->PresentToWindow();
      if (pPixels) {
        EXPECT_TRUE(gpu->ReadWindow(*pPixels));
      }
      return drawn;
    };
    const ScreenQuad at{50.2f, 50.2f, 40.3f, 30.2f, 0};
    PixelImage first, nudged, moved;
    EXPECT_TRUE(show(at, nullptr));
    // Every edge stays nearest the same pixel boundary.
    EXPECT_FALSE(show({50.25f, 50.15f, 40.3f, 30.1f, 0}, &nudged));
    EXPECT_TRUE(show(at, &first));
    EXPECT_EQ(nudged.mPixels, first.mPixels);
    EXPECT_TRUE(show({51.2f, 50.2f, 40.3f, 30.2f, 0}, &moved));
    EXPECT_NE(moved.mPixels, first.mPixels);
  }
  SDL_DestroyWindow(window);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
}

TEST(HeadlessBackendTest, RunsWithoutADisplayAtAFixedFrameRate) {
  const char* display = std::getenv("DISPLAY");
  std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  {
    HeadlessBackend backend(108, 192);
    EXPECT_TRUE(backend.IsHeadless());
    Screen::SetSize(1, 1);
    EXPECT_TRUE(backend.PumpEvents());
    EXPECT_EQ(Screen::GetWidth(), 108);
    EXPECT_EQ(Screen::GetHeight(), 192);
    EXPECT_FLOAT_EQ(backend.NextFrameSeconds(), 1.0f / 60.0f);
    Renderer& renderer = backend.GetRenderer();
    renderer.BeginFrame({0, 0, 1, 1});
    renderer.DrawText("成语", 30, Color::White(), {54, 96, 100, 40, 0}, TextAlign::kCenter);
    renderer.EndFrame();
    backend.Present();
    PixelImage frame;
    ASSERT_TRUE(backend.GetSdlRenderer().ReadFrame(frame));
    EXPECT_EQ(frame.mWidth, 108);
    EXPECT_EQ(frame.At(5, 5).b, 1.0f);
    int lit = 0;
    for (int y = 76; y < 116; ++y) {
      for (int x = 4; x < 104; ++x) lit += frame.At(x, y).r > 0.5f;
    }
    EXPECT_GT(lit, 50);
  }
  if (display) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace platform
