#include "board/WordData.h"

void WordData::Init() { mWordList.clear(); }
