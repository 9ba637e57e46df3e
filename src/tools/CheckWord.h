#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
class Text;
}

// The developer scene that pages through the playable idioms, 39 to a page in three columns,
// and checks once per visit that each is a four-character entry of the dictionary.
class CheckWord : public platform::Component {
 public:
  void OnStart() override;

  std::int32_t GetCurrentPage() const { return mCurrentPage; }
  std::int32_t GetTotalPage() const { return mTotalPage; }
  const std::vector<platform::Text*>& GetTextList() const { return mTextList; }

 private:
  void PreButton();
  void NextButton();
  void OKButton();
  void BackButton();
  void EndEdit(const std::string& pData);
  void InitWordObj();
  void UpdateIndex();
  void ShowWord();
  platform::Routine CheckAllWords();
  bool IsInAllWords(const std::u16string& pWord) const;

  std::vector<platform::Text*> mTextList;
  std::int32_t mWordNumPrePage = 39;
  std::int32_t mTotalPage = 100;
  std::int32_t mCurrentPage = 1;
  platform::Text* mIndexText = nullptr;
  std::int32_t mInputNum = 1;
};
