#include "race/data/level_data.h"

#include "engine/core/text.h"

bool HasLetters(const WordData& word) { return !engine::text::Trim(word.correct).empty(); }
