#pragma once
#include <optional>
#include <string_view>

// The English meaning of the idiom at a dictionary position (both scripts share positions),
// UTF-8 with its senses joined by "; ", or nothing where no meaning is known. The texts live in
// one generated file of their own, read only through these two functions.
std::optional<std::string_view> IdiomMeaning(int pDictionaryIndex);
// How many positions the meanings cover: the dictionary's length.
int IdiomMeaningCount();
