/*
 * Takes the equation lines out of a fit text and paints them into a small bitmap.
 * DrawEquationPicture collects the lines, measures them to choose the picture's size, paints them
 * with Qt into a grey image and copies that image row by row into the CDIB. The bitmap is created
 * only once there is something to show.
 */
#include "regression/equation_picture.h"

#include "util/dib.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kMargin = 4;

std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool IsHeading(const std::string& line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool IsEquationsHeading(const std::string& line) {
    return QString::fromStdString(line).compare(QStringLiteral("[Equations]"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<std::string> EquationLines(const std::string& fitText) {
    std::vector<std::string> lines;
    bool inside = false;
    std::size_t start = 0;
    while (start <= fitText.size()) {
        const std::size_t end = std::min(fitText.find('\n', start), fitText.size());
        const std::string line = Trimmed(fitText.substr(start, end - start));
        // One past the line's end, even when no newline was found: after the last line this
        // exceeds the text's size and ends the loop.
        start = end + 1;
        // A bracketed line closes the section unless it is the Equations heading itself, so the
        // lines of several such sections are joined.
        if (IsHeading(line)) {
            inside = IsEquationsHeading(line);
            continue;
        }
        if (inside && !line.empty())
            lines.push_back(line);
    }
    return lines;
}

bool DrawEquationPicture(const std::string& fitText, CDIB& picture) {
    const std::vector<std::string> lines = EquationLines(fitText);
    if (lines.empty())
        return false;
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const int available = kEquationPictureWidth - 2 * kMargin;
    int widest = 0;
    std::vector<QString> shown;
    for (const std::string& line : lines) {
        // A line is taken only if its whole height fits: with a line spacing of 15, five lines
        // need 2 * 4 + 5 * 15 = 83 pixels and a sixth would need 98, over the limit of 96.
        if (2 * kMargin + static_cast<int>(shown.size() + 1) * metrics.lineSpacing() > kEquationPictureHeight)
            break;
        shown.push_back(metrics.elidedText(QString::fromStdString(line), Qt::ElideRight, available));
        widest = std::max(widest, metrics.horizontalAdvance(shown.back()));
    }
    if (shown.empty())
        return false;
    const int width = std::min(kEquationPictureWidth, widest + 2 * kMargin);
    const int height = 2 * kMargin + static_cast<int>(shown.size()) * metrics.lineSpacing();

    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        int y = kMargin + metrics.ascent();
        for (const QString& line : shown) {
            painter.drawText(kMargin, y, line);
            y += metrics.lineSpacing();
        }
    }

    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height; // rows from the bottom
    header.biPlanes = 1;
    header.biBitCount = 8;
    std::array<RGBQUAD, 256> greys;
    // A Grayscale8 pixel is its own grey level, so with entry i set to grey i the image bytes
    // serve unchanged as colour indexes.
    for (std::size_t i = 0; i < greys.size(); ++i) {
        const auto level = static_cast<BYTE>(i);
        greys[i] = RGBQUAD{level, level, level, 0};
    }
    if (!picture.Create(header, greys.data()))
        return false;
    const long row = picture.GetRowLength();
    // The bitmap keeps its bottom row first, so image row 0 goes to row height - 1. Only width
    // bytes are copied, since the two sides may pad their rows differently.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.GetBits() +
                        static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(row),
                    image.constScanLine(y), static_cast<std::size_t>(width));
    return true;
}
