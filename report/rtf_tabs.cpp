/*
 * Moves tab stops between two origins, the page margin and the start of a paragraph's first line,
 * by adding or subtracting the same distance.
 */
#include "report/rtf_tabs.h"

#include "report/rtf_units.h"

#include <algorithm>

namespace rtf {
namespace {

// A list level's indent in the editor, in pixels.
constexpr qreal kListIndentPixels = TwipsToPixels(kListIndentTwips);

} // namespace

qreal FirstLineStart(const QTextBlockFormat& format, int listLevels) {
    return format.leftMargin() + format.textIndent() + kListIndentPixels * std::max(listLevels, 0);
}

QList<QTextOption::Tab> TabsFromMargin(const QTextBlockFormat& format, int listLevels) {
    // With a left margin of 40, a text indent of -20 and one list level, the start is 60, so a
    // stop stored at 36 is reported at 96.
    const qreal start = FirstLineStart(format, listLevels);
    QList<QTextOption::Tab> tabs = format.tabPositions();
    for (QTextOption::Tab& tab : tabs)
        tab.position += start;
    return tabs;
}

void SetTabsFromMargin(QTextBlockFormat& format, int listLevels, QList<QTextOption::Tab> tabs) {
    const qreal start = FirstLineStart(format, listLevels);
    std::sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    for (QTextOption::Tab& tab : tabs)
        tab.position -= start;
    format.setTabPositions(tabs);
}

} // namespace rtf
