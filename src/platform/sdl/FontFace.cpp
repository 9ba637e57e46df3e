/*
 * Opens one face of a font file on first use and hands it out at the size asked for. At looks the
 * face index up once, resizes the open font when the size changes, and remembers a failed open so
 * that later calls return null at once. Changing the file or the script closes the font, so a
 * pointer taken from At before that must not be used afterwards.
 */
#include "platform/sdl/FontFace.h"

#include <SDL_ttf.h>

#include <utility>

#include "platform/Log.h"

namespace platform {

FontFace::FontFace(std::string pFile) : mFile(std::move(pFile)) {}

FontFace::~FontFace() { Close(); }

void FontFace::Close() {
  if (mFont) TTF_CloseFont(mFont);
  mFont = nullptr;
  mSize = 0;
}

void FontFace::SetFile(const std::string& pFile) {
  mFile = pFile;
  mMissing = false;
  mFaceIndex = -1;
  Close();
}

void FontFace::SetSimplified(bool pSimplified) {
  mSimplified = pSimplified;
  mFaceIndex = -1;
  Close();
}

int FontFace::FindFace() const {
  TTF_Font* probe = TTF_OpenFontIndex(mFile.c_str(), 16, 0);
  if (!probe) return -1;
  long faces = TTF_FontFaces(probe);
  TTF_CloseFont(probe);
  const std::string wanted = mSimplified ? "CJK SC" : "CJK TC";
  for (long i = 0; i < faces; ++i) {
    TTF_Font* face = TTF_OpenFontIndex(mFile.c_str(), 16, i);
    if (!face) continue;
    const char* family = TTF_FontFaceFamilyName(face);
    std::string name = family ? family : "";
    TTF_CloseFont(face);
    // A monospaced face can carry the same script tag in its family name, hence the second test.
    if (name.find(wanted) != std::string::npos && name.find("Mono") == std::string::npos) {
      return static_cast<int>(i);
    }
  }
  return 0;  // a font without script faces draws both scripts alike
}

TTF_Font* FontFace::At(int pPixelSize) {
  if (mMissing) return nullptr;
  // At 72 dpi SDL_ttf's point size is the em size in pixels.
  if (mFont && mSize != pPixelSize && TTF_SetFontSize(mFont, pPixelSize) != 0) Close();
  // There is no font here on the first call, after a setter, or when the resize above failed; in
  // the last case the face index is still known and the font is reopened at the new size.
  if (!mFont) {
    if (mFaceIndex < 0) mFaceIndex = FindFace();
    mFont = mFaceIndex < 0 ? nullptr : TTF_OpenFontIndex(mFile.c_str(), pPixelSize, mFaceIndex);
    if (!mFont) {
      mMissing = true;
      Log::Error("cannot open the font " + mFile + "; texts are not drawn: " + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(mFont, TTF_HINTING_LIGHT);
  }
  mSize = pPixelSize;
  return mFont;
}

}  // namespace platform
