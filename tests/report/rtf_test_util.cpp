/*
 * Loads the test files and turns a document into plain values that tests can compare. Runs walks
 * the fragments of one block, fills in the document's default font where a fragment names none,
 * and joins neighbours of equal format; RunWith gathers the runs of all blocks and searches them
 * by text.
 */
#include "rtf_test_util.h"

#include <QTextBlock>
#include <QTextDocument>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rtf::testing {

// Without the environment variable the path is relative, so the tests must then start in the
// folder that holds tests/data.
std::string ReadFixture(const std::string& name) {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    const std::string path = std::string(data ? data : "tests/data") + "/rtf/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

QStringList BlockTexts(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

std::vector<Run> Runs(const QTextBlock& block, const QTextDocument& document) {
    std::vector<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        Run run;
        run.text = fragment.text();
        const QStringList families = format.fontFamilies().toStringList();
        run.family = families.isEmpty() ? document.defaultFont().family() : families.front();
        run.points =
            format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
        run.bold = format.fontWeight() >= QFont::DemiBold;
        run.italic = format.fontItalic();
        run.underline = format.fontUnderline();
        run.strike = format.fontStrikeOut();
        run.vertical = format.verticalAlignment();
        // Without a brush of its own the run keeps an invalid colour, which differs from black.
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            run.foreground = format.foreground().color();
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            run.background = format.background().color();
        if (!runs.empty()) {
            // Given the same text, the copy equals the new run exactly when all formats agree.
            Run merged = runs.back();
            merged.text = run.text;
            if (merged == run) {
                runs.back().text += run.text;
                continue;
            }
        }
        runs.push_back(run);
    }
    return runs;
}

Run RunWith(const QTextDocument& document, const QString& text) {
    std::vector<Run> all;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const Run& run : Runs(block, document))
            all.push_back(run);
    }
    // Exact matches in the whole document go before partial ones, even earlier ones, so short
    // texts such as "2" can be found.
    for (const Run& run : all) {
        if (run.text == text)
            return run;
    }
    for (const Run& run : all) {
        if (run.text.contains(text))
            return run;
    }
    return {};
}

} // namespace rtf::testing
