#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace platform {
namespace {
EM_JS(int, JsOpenInNewTab, (const char* pUrl), {
  // With noopener the browser returns null even when the tab opened, so there is no answer.
  window.open(UTF8ToString(pUrl), "_blank", "noopener,noreferrer");
  return 1;
});

// The bounding rectangle gives the laid-out size in CSS pixels, possibly fractional, whereas the
// canvas's own width attribute counts its drawing pixels.
EM_JS(double, JsCanvasWidth, (), {
  var canvas = Module["canvas"];
  return canvas ? canvas.getBoundingClientRect().width : window.innerWidth;
});

EM_JS(double, JsCanvasHeight, (), {
  var canvas = Module["canvas"];
  return canvas ? canvas.getBoundingClientRect().height : window.innerHeight;
});

EM_JS(double, JsScreenWidth, (), { return window.screen ? window.screen.width : 0; });
EM_JS(double, JsScreenHeight, (), { return window.screen ? window.screen.height : 0; });

// The page's stylesheet keeps the insets on an element of its own (#safe-area) as padding.
EM_JS(double, JsSafeInset, (int pBottom), {
  var probe = document.getElementById("safe-area");
  if (!probe) return 0;
  var style = getComputedStyle(probe);
  var value = parseFloat(pBottom ? style.paddingBottom : style.paddingTop);
  return isFinite(value) ? value : 0;
});

// Whether the page can make the WebGL context SDL's accelerated renderer asks for.
EM_JS(int, JsHasWebGl, (), {
  try {
    return document.createElement("canvas").getContext("webgl") ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// Only an explicit false counts as offline; a browser that leaves the property undefined is taken
// to be online.
EM_JS(int, JsIsOnline, (), { return navigator.onLine === false ? 0 : 1; });

// Heap strings the caller frees.
EM_JS(char*, JsLanguages, (), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  var text = Array.prototype.join.call(list, String.fromCharCode(10));
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

EM_JS(char*, JsSiteAddress, (const char* pFile), {
  var text = new URL(UTF8ToString(pFile), location.href).href;
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

// The buffer is sized in UTF-8 bytes plus the terminating null, as a character can take several
// bytes. Percent escapes in the query are left undecoded.
EM_JS(char*, JsQuery, (), {
  var text = location.search;
  if (text.charAt(0) == "?") text = text.substring(1);
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

EM_JS(void, JsSetLanguage, (const char* pTag), { document.documentElement.lang = UTF8ToString(pTag); });

// Takes ownership of the buffer, so each pointer may be passed just once; null gives an empty
// string.
std::string TakeString(char* pText) {
  std::string text = pText ? pText : "";
  std::free(pText);
  return text;
}
}  // namespace

// True means only that the request was made, since the script returns 1 whether or not a tab
// opened.
bool WebPage::OpenLinkInNewTab(const std::string& pUrl) { return JsOpenInNewTab(pUrl.c_str()) != 0; }

bool WebPage::HasWebGl() {
  static const bool sWebGl = JsHasWebGl() != 0;
  return sWebGl;
}

float WebPage::DevicePixelRatio() {
  // Without WebGL, SDL draws through a 2D canvas in frames of the window's CSS size, so a
  // canvas of more pixels than that would show the frame shrunk into its corner.
  if (!HasWebGl()) return 1.0f;
  double ratio = emscripten_get_device_pixel_ratio();
  return ratio > 0 ? static_cast<float>(ratio) : 1.0f;
}

void WebPage::CanvasSize(double& pWidth, double& pHeight) {
  pWidth = JsCanvasWidth();
  pHeight = JsCanvasHeight();
}

void WebPage::DeviceScreenSize(double& pWidth, double& pHeight) {
  pWidth = JsScreenWidth();
  pHeight = JsScreenHeight();
}

void WebPage::SafeAreaInsets(double& pTop, double& pBottom) {
  pTop = JsSafeInset(0);
  pBottom = JsSafeInset(1);
}

bool WebPage::IsOnline() { return JsIsOnline() != 0; }

std::vector<std::string> WebPage::Languages() {
  std::string text = TakeString(JsLanguages());
  std::vector<std::string> tags;
  size_t start = 0;
  // For "de\nen", five characters long, the pieces are 0 to 2 and 3 to 5; start then becomes 6 and
  // the loop ends. Empty pieces are skipped, so an empty text gives no tags.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) tags.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tags;
}

void WebPage::SetLanguage(const std::string& pTag) { JsSetLanguage(pTag.c_str()); }

std::string WebPage::Query() { return TakeString(JsQuery()); }

std::string WebPage::SiteAddress(const std::string& pFile) { return TakeString(JsSiteAddress(pFile.c_str())); }

}  // namespace platform
