#pragma once
// Case-blind comparison of UTF-8 names without a text library: a name's folded form, by the
// simple case folding of Unicode, the one-to-one mapping Qt's QString::toCaseFolded applies.
// Two names compare equal case-blind exactly when their folded forms are equal.

#include <string>
#include <string_view>

// The text with each character replaced by its case-folded form. Bytes that are not valid
// UTF-8 are kept as they are, so two different malformed texts never fold to the same one.
std::string FoldCase(std::string_view text);
