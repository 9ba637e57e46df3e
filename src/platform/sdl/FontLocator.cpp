/*
 * Asks fontconfig to rank the installed fonts against a regular, upright Noto Sans CJK pattern and
 * takes the first that holds every required character. Find answers from a map kept for the
 * process and searches only for a key it has not met. Failure is an empty path and is remembered
 * like a hit, so the error is logged once per key.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

#include "platform/Log.h"

namespace platform {

namespace {

// Frees a fontconfig object when it leaves scope.
template <typename T, void (*Free)(T*)>
struct Owned {
  T* mObject;
  ~Owned() {
    if (mObject) Free(mObject);
  }
};

std::string FindUncached(bool pSimplified, std::u32string_view pMustDraw) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  // Destructors run in reverse order, so the config outlives the pattern and the font set made
  // from it.
  Owned<FcConfig, FcConfigDestroy> ownedConfig{config};
  Owned<FcPattern, FcPatternDestroy> pattern{FcPatternCreate()};
  const auto* family = reinterpret_cast<const FcChar8*>(pSimplified ? "Noto Sans CJK SC" : "Noto Sans CJK TC");
  FcPatternAddString(pattern.mObject, FC_FAMILY, family);
  FcPatternAddString(pattern.mObject, FC_LANG, reinterpret_cast<const FcChar8*>(pSimplified ? "zh-cn" : "zh-tw"));
  FcPatternAddInteger(pattern.mObject, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.mObject, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern.mObject, FcMatchPattern);
  FcDefaultSubstitute(pattern.mObject);

  Owned<FcCharSet, FcCharSetDestroy> needed{FcCharSetCreate()};
  for (char32_t code : pMustDraw) FcCharSetAddChar(needed.mObject, code);
  FcResult result = FcResultNoMatch;
  // FcFalse keeps the list untrimmed: trimming drops fonts whose characters the earlier ones cover
  // between them, even one that has them all by itself.
  Owned<FcFontSet, FcFontSetDestroy> fonts{FcFontSort(config, pattern.mObject, FcFalse, nullptr, &result)};
  if (!fonts.mObject) return {};
  for (int i = 0; i < fonts.mObject->nfont; ++i) {
    FcPattern* font = fonts.mObject->fonts[i];
    FcChar8* file = nullptr;
    FcCharSet* has = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) continue;
    // The path belongs to the font's pattern; the returned string copies it before the set is
    // freed.
    if (FcCharSetIsSubset(needed.mObject, has)) return reinterpret_cast<const char*>(file);
  }
  return {};
}

}  // namespace

std::string FontLocator::Find(bool pSimplified, std::u32string_view pMustDraw) {
  static std::map<std::pair<bool, std::u32string>, std::string> found;
  auto key = std::make_pair(pSimplified, std::u32string(pMustDraw));
  if (auto known = found.find(key); known != found.end()) return known->second;
  std::string file = FindUncached(pSimplified, pMustDraw);
  if (file.empty()) Log::Error("no installed font draws every character of the game (apt-get install fonts-noto-cjk)");
  return found[std::move(key)] = file;
}

}  // namespace platform
