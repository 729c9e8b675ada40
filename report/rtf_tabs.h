#pragma once
// Tab stops count from the page's left margin in the report: on the ruler, in the Tabs dialog
// and in rich text. The editor's layout counts them from where a paragraph's line starts
// (its indents, and a list's own indent, added). These turn one into the other, for the first
// line of a paragraph, where tabs are set.

#include <QList>
#include <QTextFormat>
#include <QTextOption>

namespace rtf {

// Where the first line of a paragraph of the format starts, in the layout's pixels from the
// margin; listLevels is the indent of the list it is in (0 outside lists).
qreal FirstLineStart(const QTextBlockFormat& format, int listLevels);
// The paragraph's tab stops, from the margin.
QList<QTextOption::Tab> TabsFromMargin(const QTextBlockFormat& format, int listLevels);
// Sets the paragraph's tab stops given from the margin, in order. A stop before the start of
// the first line is kept (the layout passes over it) so that it stays with the paragraph. The
// indents must be set first.
void SetTabsFromMargin(QTextBlockFormat& format, int listLevels, QList<QTextOption::Tab> tabs);

} // namespace rtf
