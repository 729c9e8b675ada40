#pragma once
// What a report keeps beyond its text, as rich text carries it: a header and a footer that
// every printed page shows, and the paragraph styles its paragraphs follow. They live with the
// report's QTextDocument (the header and footer as documents of their own, its children), so
// they go wherever the text goes: into the notebook, into files written, onto paper.

#include <QString>
#include <QTextFormat>

#include <memory>
#include <vector>

class QTextDocument;

namespace report {

enum class PagePart { Header, Footer };

// The text of a page-number field: a run with this property shows the page's number on paper.
inline constexpr int kPageNumberProperty = QTextFormat::UserProperty + 1;
// The number of the paragraph style a paragraph follows (a block format property).
inline constexpr int kStyleProperty = QTextFormat::UserProperty + 2;

// The report's header or footer; null when it has none.
QTextDocument* PagePartOf(const QTextDocument& document, PagePart part);
// A new, empty header or footer in place of the one the report had.
QTextDocument* MakePagePart(QTextDocument& document, PagePart part);
// The part as a page shows it: a copy with its page-number fields showing the number.
std::unique_ptr<QTextDocument> PagePartForPage(const QTextDocument& part, int page);

// A paragraph style: its number, its name and the formats it gives.
struct ParagraphStyle {
    int number = 0;
    QString name;
    QTextBlockFormat paragraph;
    QTextCharFormat character;
};
// The report's paragraph styles, in the order they were defined; empty when it has none.
std::vector<ParagraphStyle> StylesOf(const QTextDocument& document);
void SetStyles(QTextDocument& document, std::vector<ParagraphStyle> styles);

// The report has no header, footer or styles any more (its text read anew).
void ClearReportParts(QTextDocument& document);

// The report as it is (its text and pictures, header, footer and styles), to be put back whole
// when reading a file into it fails.
class ReportSnapshot {
public:
    explicit ReportSnapshot(const QTextDocument& document);
    ~ReportSnapshot();
    ReportSnapshot(const ReportSnapshot&) = delete;
    ReportSnapshot& operator=(const ReportSnapshot&) = delete;
    // Once: the snapshot's parts go to the document.
    void Restore(QTextDocument& document);

private:
    std::unique_ptr<QTextDocument> text_, header_, footer_;
    std::vector<ParagraphStyle> styles_;
};

} // namespace report
