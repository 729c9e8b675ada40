#pragma once
// Paragraphs of the report are kept below a length: the editor lays a paragraph out whole
// whenever it changes, which for a paragraph of a megabyte (one long word, one long line of a
// text file) takes seconds per keystroke. Longer ones are divided as they are read in.

#include <QString>
#include <QStringView>

namespace report {

// The most characters a paragraph read in holds.
inline constexpr qsizetype kLongestParagraph = 10000;

// How much of the text goes into a paragraph that has room for `room` characters: all of it
// when it fits; else up to and with the last blank within that room, when one lies in its
// second half; else the room, less one when that would part a surrogate pair.
qsizetype ParagraphCut(QStringView text, qsizetype room);
// The lines of plain text with each line longer than kLongestParagraph divided at its cuts;
// *divided counts the cuts made.
QString DivideLongLines(const QString& text, int* divided);

} // namespace report
