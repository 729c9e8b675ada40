// Text: output at a point, formatted output in a rectangle, extents and metrics.

#include "platform/win/gdi_private.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace win::gdi;

namespace {

// A count of zero or less is answered here because QString::fromUtf8 takes a negative length to
// mean zero-terminated text. The count is in bytes, so the string can come out shorter: the two
// bytes of "é" become one QChar.
QString TextOf(LPCSTR text, int count) {
    if (!text || count <= 0)
        return QString();
    return QString::fromUtf8(text, count);
}

// One line of DrawText: what shows, and which characters carry the prefix underline.
struct ShownLine {
    QString text;
    std::vector<int> underlined; // indexes into text
};

// "&x" underlines x, "&&" shows one "&"; a lone "&" at the end shows nothing.
ShownLine StripPrefixes(const QString& raw, bool prefixes) {
    ShownLine line;
    if (!prefixes) {
        line.text = raw;
        return line;
    }
    line.text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('&')) {
            line.text += raw[i];
            continue;
        }
        if (i + 1 >= raw.size())
            break;
        // "a&&b&c" becomes "a&bc" with underlined holding 3: the second "&" of a pair is copied
        // unmarked, and "c" is recorded at the length reached just before it is appended.
        ++i;
        if (raw[i] != QLatin1Char('&'))
            line.underlined.push_back(static_cast<int>(line.text.size()));
        line.text += raw[i];
    }
    return line;
}

// Only the plain space goes; tabs and no-break spaces stay and count towards the width.
QString TrimTrailingBlanks(QString s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// The result has at least one entry, even for empty text, so DrawText has a line to measure. In
// single-line mode the breaks vanish without a blank in their place: "a\r\nb" gives "ab".
std::vector<QString> ParagraphsOf(const QString& text, bool singleLine) {
    std::vector<QString> result;
    if (singleLine) {
        QString line = text;
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        result.push_back(line);
        return result;
    }
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            result.push_back(current);
            current.clear();
            // CR LF counts as one break, so "a\r\nb" gives two lines. A lone CR or LF breaks too,
            // and "a\n\rb" gives three lines with an empty one in the middle.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            continue;
        }
        current += c;
    }
    result.push_back(current);
    return result;
}

// Breaks a paragraph between words so that each line fits the width; a word wider than
// the width stays whole on a line of its own. Blanks at a break are dropped.
std::vector<QString> Wrap(const QString& paragraph, int width, const QFontMetrics& fm, bool prefixes) {
    std::vector<QString> lines;
    // Widths are taken without the prefix marks, since an "&" that only underlines takes no room
    // on screen; the lines themselves keep their marks for DrawText to strip later.
    auto shownWidth = [&](const QString& s) { return fm.horizontalAdvance(StripPrefixes(s, prefixes).text); };
    QString line;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        // A word with the blanks after it.
        qsizetype j = i;
        while (j < paragraph.size() && paragraph[j] != QLatin1Char(' '))
            ++j;
        while (j < paragraph.size() && paragraph[j] == QLatin1Char(' '))
            ++j;
        const QString token = paragraph.mid(i, j - i);
        i = j;
        // Leading blanks form a token of their own and are joined to the first word instead of
        // becoming an empty line. No width check is made here, which is how an overlong first word
        // stays whole.
        if (line.isEmpty() || TrimTrailingBlanks(line).isEmpty()) {
            line += token;
            continue;
        }
        const QString trial = line + token;
        // Blanks at the end do not count against the width. If "one two" fits but "one two three"
        // does not, "one two" is stored and "three" starts the next line.
        if (shownWidth(TrimTrailingBlanks(trial)) <= width) {
            line = trial;
        } else {
            lines.push_back(TrimTrailingBlanks(line));
            line = token;
        }
    }
    // An empty paragraph reaches this with an empty line and still yields one entry, so blank
    // lines keep their height.
    lines.push_back(TrimTrailingBlanks(line));
    return lines;
}

// The state's font pointer is dereferenced unchecked, so a device context must have a font
// selected before any call that measures or draws.
QFont FontOf(const Dc& dc) {
    return QtFont(dc, *dc.state.font);
}

} // namespace

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics) {
    const Dc* dc = FindDc(hdc);
    if (!dc || !metrics)
        return FALSE;
    const QFont font = FontOf(*dc);
    const QFontMetrics fm(font);
    const DcState& s = dc->state;
    const LOGFONT& lf = dc->state.font->log;
    auto vertical = [&](int v) { return LengthToLogical(s, v, true); };
    auto horizontal = [&](int v) { return LengthToLogical(s, v, false); };
    // Filled in a local record and copied out at the end, so a failed call leaves the caller's
    // record as it was.
    TEXTMETRIC tm;
    tm.tmAscent = vertical(fm.ascent());
    tm.tmDescent = vertical(fm.descent());
    // Summed from the converted parts, so that height equals ascent plus descent exactly, whatever
    // rounding the mapping brings.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the line height beyond the nominal font size: ascent 13, descent 3 and pixel
    // size 13 give 3 when units are pixels. It is held at 0 for faces shorter than their size.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - vertical(font.pixelSize()));
    tm.tmExternalLeading = vertical(std::max(0, fm.leading()));
    tm.tmAveCharWidth = horizontal(fm.averageCharWidth());
    tm.tmMaxCharWidth = horizontal(fm.maxWidth());
    tm.tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = dc->dpiX;
    tm.tmDigitizedAspectY = dc->dpiY;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // Some monospaced faces do not declare their spacing to the font service; their widths
    // tell the truth.
    const bool fixed = QFontInfo(font).fixedPitch() ||
                       fm.horizontalAdvance(QLatin1Char('i')) == fm.horizontalAdvance(QLatin1Char('W'));
    // The high four bits carry the family and the low ones the requested pitch; the pitch is
    // dropped here and replaced by what was measured.
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_DONTCARE)
        family = fixed ? FF_MODERN : FF_SWISS;
    // TMPF_FIXED_PITCH has an inverted sense in Win32: the bit is set for variable-pitch fonts and
    // clear for fixed ones.
    tm.tmPitchAndFamily =
        static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | family);
    tm.tmCharSet = lf.lfCharSet;
    *metrics = tm;
    return TRUE;
}

// Null text is accepted with a count of 0 and gives width 0 with the full line height. Font
// metrics are in device units, so both results are converted to logical ones.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    const Dc* dc = FindDc(hdc);
    if (!dc || !size || count < 0 || (!text && count > 0))
        return FALSE;
    const QFontMetrics fm(FontOf(*dc));
    size->cx = LengthToLogical(dc->state, fm.horizontalAdvance(TextOf(text, count)), false);
    size->cy = LengthToLogical(dc->state, fm.ascent() + fm.descent(), true);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const INT* dx) {
    Dc* dc = FindDc(hdc);
    if (!dc || (!text && count > 0) || count > 0x7FFFFFFF)
        return FALSE;
    DcState& s = dc->state;
    const QString str = TextOf(text, static_cast<int>(count));
    const QFont font = FontOf(*dc);
    const QFontMetrics fm(font);
    // With dx, text is placed by code point, so dx must hold one advance for each code point, not
    // for each byte: "é" uses one entry although it is two bytes.
    const QList<uint> codePoints = dx ? str.toUcs4() : QList<uint>();

    int width = 0;
    if (dx) {
        int logicalWidth = 0;
        for (qsizetype i = 0; i < codePoints.size(); ++i)
            logicalWidth += dx[i];
        // The sum is converted once rather than each advance, so rounding does not pile up: at 1.5
        // pixels a unit, advances of 7 and 7 make 14 units, exactly 21 pixels. The pen below
        // follows the same rule.
        width = LengthToDevice(s, logicalWidth, false);
    } else {
        width = fm.horizontalAdvance(str);
    }

    // The reference point is the text's top-left corner.
    const POINT at = ToDevice(s, POINT{x, y});
    const int left = at.x;
    const int baseline = at.y + fm.ascent();

    Canvas canvas(*dc);
    if (!canvas.ok())
        return FALSE;
    QPainter& p = canvas.painter();
    // The rectangle is handled before the empty-text return, so a call without text can serve just
    // to fill a box. It also comes before the rotation, so the box stays upright when the text is
    // turned.
    if (rect) {
        const QRect box = DeviceRect(s, rect->left, rect->top, rect->right, rect->bottom);
        if (options & ETO_OPAQUE)
            p.fillRect(box, Qcolour(*dc, s.bkColor));
        if (options & ETO_CLIPPED)
            p.setClipRect(box, Qt::IntersectClip);
    }
    if (str.isEmpty())
        return TRUE;
    const LONG escapement = s.font->log.lfEscapement;
    p.save();
    if (escapement != 0) {
        // Tenths of a degree, counter-clockwise, about the reference point.
        p.translate(at.x, at.y);
        // QPainter turns clockwise for positive angles, hence the minus: an escapement of 900
        // becomes -90 degrees and the text runs upwards. The two shifts around it keep the
        // reference point in place.
        p.rotate(-escapement / 10.0);
        p.translate(-at.x, -at.y);
    }
    if (s.bkMode == OPAQUE)
        p.fillRect(QRect(left, baseline - fm.ascent(), width, fm.ascent() + fm.descent()),
                   Qcolour(*dc, s.bkColor));
    p.setFont(font);
    p.setPen(Qcolour(*dc, s.textColor));
    if (dx) {
        int pen = left;
        int logical = 0;
        for (qsizetype i = 0; i < codePoints.size(); ++i) {
            const char32_t c = codePoints[i];
            p.drawText(QPoint(pen, baseline), QString::fromUcs4(&c, 1));
            logical += dx[i];
            pen = left + LengthToDevice(s, logical, false);
        }
    } else {
        p.drawText(QPoint(left, baseline), str);
    }
    p.restore();
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    // A negative count must stop here, because the cast to UINT would turn -1 into 4294967295.
    if (count < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect || count < -1 || (!text && count != 0))
        return 0;
    // Text cannot be null here: the check above lets null through only with a count of 0.
    if (count == -1)
        count = static_cast<int>(std::strlen(text));
    const DcState& s = dc->state;
    const QFont font = FontOf(*dc);
    const QFontMetrics fm(font);
    const bool prefixes = (format & DT_NOPREFIX) == 0;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const QRect box = DeviceRect(s, rect->left, rect->top, rect->right, rect->bottom);
    int lineHeight = fm.ascent() + fm.descent();
    if (format & DT_EXTERNALLEADING)
        lineHeight += std::max(0, fm.leading());

    std::vector<ShownLine> lines;
    // Order matters: paragraphs are split and wrapped with their "&" marks in place, and only
    // finished lines are stripped, so the underline indexes refer to the line that is drawn.
    for (const QString& paragraph : ParagraphsOf(TextOf(text, count), singleLine)) {
        if ((format & DT_WORDBREAK) && !singleLine) {
            for (const QString& line : Wrap(paragraph, box.width(), fm, prefixes))
                lines.push_back(StripPrefixes(line, prefixes));
        } else {
            lines.push_back(StripPrefixes(paragraph, prefixes));
        }
    }
    int widest = 0;
    std::vector<int> widths;
    for (const ShownLine& line : lines) {
        widths.push_back(fm.horizontalAdvance(line.text));
        widest = std::max(widest, widths.back());
    }
    const int total = lineHeight * static_cast<int>(lines.size());

    // Measuring ends before a Canvas is made, so nothing is painted. The extents are added in
    // device units and the corner mapped back, which lets ToLogical account for origin and scale
    // together.
    if (format & DT_CALCRECT) {
        // The rectangle grows or shrinks to the text from its top-left corner.
        const POINT topLeft = ToDevice(s, POINT{rect->left, rect->top});
        const POINT corner = ToLogical(s, POINT{topLeft.x + widest, topLeft.y + total});
        rect->right = corner.x;
        rect->bottom = corner.y;
        return LengthToLogical(s, total, true);
    }

    int top = box.top();
    if (singleLine) {
        // In a box 40 high with a line of 16, centring starts 12 down and bottom alignment 24
        // down. A line taller than the box gives a negative offset and sticks out above it.
        if (format & DT_VCENTER)
            top = box.top() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = box.top() + box.height() - lineHeight;
    }
    Canvas canvas(*dc);
    if (!canvas.ok())
        return 0;
    QPainter& p = canvas.painter();
    if (!(format & DT_NOCLIP))
        p.setClipRect(box, Qt::IntersectClip);
    p.setFont(font);
    const QColor ink = Qcolour(*dc, s.textColor);
    const QColor paper = Qcolour(*dc, s.bkColor);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ShownLine& line = lines[i];
        const int w = widths[i];
        int x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = box.left() + box.width() - w;
        const int y = top + lineHeight * static_cast<int>(i);
        // The fill is as high as the line step, so backgrounds of successive lines meet even with
        // external leading; an empty line paints none.
        if (s.bkMode == OPAQUE && w > 0)
            p.fillRect(QRect(x, y, w, lineHeight), paper);
        const int baseline = y + fm.ascent();
        p.setPen(ink);
        p.drawText(QPoint(x, baseline), line.text);
        for (const int index : line.underlined) {
            // A character outside the basic plane takes two QChars, and StripPrefixes records the
            // first, so both must be measured for the underline to span it.
            const int n = line.text[index].isHighSurrogate() && index + 1 < line.text.size() ? 2 : 1;
            const int start = fm.horizontalAdvance(line.text.left(index));
            const int cw = fm.horizontalAdvance(line.text.mid(index, n));
            p.fillRect(QRect(x + start, baseline + 1, cw, 1), ink);
        }
    }
    // For a centred or bottom-aligned line the answer is the distance from the box's top to the
    // text's bottom: 12 + 16 = 28 in the centring case above.
    const int bottom = (top - box.top()) + total;
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)))
        return LengthToLogical(s, bottom, true);
    return LengthToLogical(s, total, true);
}
