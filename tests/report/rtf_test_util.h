#pragma once
// What the rich text tests compare: fixture files, the paragraphs of a document and the
// character formats of their runs, in the terms the writer and reader exchange.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <string>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace rtf::testing {

// The bytes of tests/data/rtf/<name>.
std::string ReadFixture(const std::string& name);

// The text of every paragraph.
QStringList BlockTexts(const QTextDocument& document);

// A run of text with the character formats rich text carries; adjacent runs of equal formats
// are merged, so two documents compare equal whatever their fragments.
struct Run {
    QString text;
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = QTextCharFormat::AlignNormal;
    QColor foreground;
    QColor background;
    bool operator==(const Run&) const = default;
};

std::vector<Run> Runs(const QTextBlock& block, const QTextDocument& document);

// The run whose text is text, else the first run holding it, else an empty run.
Run RunWith(const QTextDocument& document, const QString& text);

} // namespace rtf::testing
