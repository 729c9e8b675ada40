/*
 * Divides the overlong lines of a plain text, asking ParagraphCut for one cut after another until
 * the rest of the line fits. Only newlines are added; the blank at a cut stays at the end of the
 * first part.
 */
#include "report/long_paragraphs.h"

namespace report {

qsizetype ParagraphCut(QStringView text, qsizetype room) {
    if (text.size() <= room)
        return text.size();
    if (room <= 0)
        return 0;
    // With room 8, "abcdef gh" is cut after 7 characters, behind the blank at index 6. A blank
    // below index 4 is passed over, as cutting there would leave a short piece.
    for (qsizetype i = room - 1; i >= room / 2; --i)
        if (text[i] == QLatin1Char(' '))
            return i + 1;
    if (text[room - 1].isHighSurrogate() && text[room].isLowSurrogate())
        return room - 1;
    return room;
}

QString DivideLongLines(const QString& text, int* divided) {
    int cuts = 0;
    QString out;
    out.reserve(text.size());
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        while (line.size() > kLongestParagraph) {
            const qsizetype cut = ParagraphCut(line, kLongestParagraph);
            out += line.left(cut);
            out += QLatin1Char('\n');
            line = line.mid(cut);
            ++cuts;
        }
        out += line;
        if (lineEnd < text.size())
            out += QLatin1Char('\n');
        lineStart = lineEnd + 1;
    }
    if (divided)
        *divided = cuts;
    return out;
}

} // namespace report
