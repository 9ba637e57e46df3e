#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The one face of a font collection that texts are drawn in, opened once and resized on
// demand: Noto CJK keeps JP, KR, SC, TC and HK faces in one file, and many characters look
// different in each, so the face is the one of the chosen script.
class FontFace {
 public:
  explicit FontFace(std::string pFile);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The face at pPixelSize pixels to the em; null (logged once) when the file cannot be opened.
  TTF_Font* At(int pPixelSize);
  // Both close the face, so the next At looks the face up again.
  void SetFile(const std::string& pFile);
  void SetSimplified(bool pSimplified);
  const std::string& GetFile() const { return mFile; }
  bool IsSimplified() const { return mSimplified; }

 private:
  // The index of the chosen script's face; 0 for a font without script faces, -1 when the file
  // cannot be opened.
  int FindFace() const;
  void Close();

  std::string mFile;
  bool mSimplified = false;
  bool mMissing = false;
  int mFaceIndex = -1;  // -1 until looked up
  TTF_Font* mFont = nullptr;
  int mSize = 0;
};

}  // namespace platform
