#include "platform/web/WebTextField.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Input.h"
#include "platform/Log.h"

namespace platform {
namespace {
// The rectangle in the frame's pixels from the top left, as the page measures it.
EM_JS(void, JsShowTextField,
      (float pLeft, float pTop, float pWidth, float pHeight, int pFrameWidth, int pFrameHeight, const char* pText,
       int pFocused),
      {
        // The page's names are quoted: the loader's minifier shortens every name it is not told of.
        var field = window["idiomHuntTextField"];
        if (!field) return;
        field["show"]({
          "left" : pLeft,
          "top" : pTop,
          "width" : pWidth,
          "height" : pHeight,
          "frameWidth" : pFrameWidth,
          "frameHeight" : pFrameHeight,
          "text" : UTF8ToString(pText),
          "focused" : pFocused != 0
        });
      });

EM_JS(void, JsHideTextField, (), {
  if (window["idiomHuntTextField"]) window["idiomHuntTextField"]["hide"]();
});

// The page input's events since the last call as a JSON array, in a heap string the caller
// frees; null when there were none.
EM_JS(char*, JsTakeTextFieldEvents, (), {
  var text = window["idiomHuntTextField"] ? window["idiomHuntTextField"]["take"]() : "";
  if (!text) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
}  // namespace

void WebTextField::TakeEvents() {
  char* text = JsTakeTextFieldEvents();
  if (!text) return;
  nlohmann::json events = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  if (!events.is_array()) return;
  // Each is ["focus", true|false] or ["text", "the input's whole text"].
  for (const auto& event : events) {
    if (!event.is_array() || event.size() != 2 || !event[0].is_string()) continue;
    if (event[0] == "focus" && event[1].is_boolean()) Input::QueueEditorFocus(event[1].get<bool>());
    if (event[0] == "text" && event[1].is_string()) Input::QueueEditorText(event[1].get<std::string>());
  }
}

void WebTextField::EndFrame(int pFrameWidth, int pFrameHeight) {
  std::optional<TextFieldView> shown = mThisFrame;
  mThisFrame.reset();
  if (shown == mOnPage) return;
  mOnPage = shown;
  if (!shown) {
    JsHideTextField();
    Log::Debug("text field: none on screen");
    return;
  }
  JsShowTextField(shown->mLeft, static_cast<float>(pFrameHeight) - shown->mTop, shown->mRight - shown->mLeft,
                  shown->mTop - shown->mBottom, pFrameWidth, pFrameHeight, shown->mText.c_str(),
                  shown->mFocused ? 1 : 0);
}

}  // namespace platform
