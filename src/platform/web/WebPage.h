#pragma once
#include <string>
#include <vector>

namespace platform {

// What the game asks of the browser page it runs in. Sizes are in CSS pixels.
class WebPage {
 public:
  // Opens an address in a new tab, with no hold on this page.
  static bool OpenLinkInNewTab(const std::string& pUrl);
  // Whether the page can make a WebGL context (a browser may refuse, e.g. without a GPU).
  static bool HasWebGl();
  // Canvas pixels per CSS pixel: the screen's ratio, or 1 where the page has no WebGL.
  static float DevicePixelRatio();
  // The canvas's size on the page.
  static void CanvasSize(double& pWidth, double& pHeight);
  // The device's screen (window.screen), as the browser reports it in this orientation.
  static void DeviceScreenSize(double& pWidth, double& pHeight);
  // The bands the phone's status bar, notch or home indicator cover at the top and bottom.
  static void SafeAreaInsets(double& pTop, double& pBottom);
  // navigator.onLine: false when the browser knows it has no network.
  static bool IsOnline();
  // navigator.languages, most preferred first.
  static std::vector<std::string> Languages();
  // The language of the page's content (html lang), a BCP 47 tag.
  static void SetLanguage(const std::string& pTag);
  // The address's query, without the "?".
  static std::string Query();
  // The full address of pFile beside the page (in the site's own folder).
  static std::string SiteAddress(const std::string& pFile);
};

}  // namespace platform
