/*
 * Builds the list of papers from the first of three sources that yields any: the default printer,
 * a profile section, then a fixed set of common sizes. PaperList tries them in that order, and the
 * fixed set makes sure that the list is not empty. Printer and common sizes pass through PaperOf,
 * profile lines through PapersOfSection, so that all come out in tenths of a millimetre.
 * NearestPaper then matches a page against such a list.
 */
#include "page/paper_list.h"

#include "platform/win/profile.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr char kPaperSection[] = "Paper Names and Sizes";
constexpr char kPaperProfile[] = "OSTREL.INI";
constexpr int kSectionSize = 1024;

// Millimetres times ten, rounded to whole numbers: A4, 210 by 297, becomes 2100 by 2970.
Paper PaperOf(const QPageSize& size) {
    const QSizeF tenths = size.size(QPageSize::Millimeter) * 10.0;
    return {size.name().toStdString(), static_cast<int>(std::lround(tenths.width())),
            static_cast<int>(std::lround(tenths.height()))};
}

std::vector<Paper> PrinterPapers() {
    std::vector<Paper> papers;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return papers;
    for (const QPageSize& size : printer.supportedPageSizes()) {
        if (papers.size() >= kMostPapers)
            break;
        papers.push_back(PaperOf(size));
    }
    return papers;
}

std::vector<Paper> ProfilePapers() {
    std::vector<char> buffer(kSectionSize, '\0');
    // The section arrives as strings that each end in a zero character, one after another, with a
    // further zero after the last.
    const DWORD length = GetPrivateProfileSection(kPaperSection, buffer.data(), kSectionSize, kPaperProfile);
    std::vector<std::string> lines;
    for (DWORD at = 0; at < length && buffer[at];) {
        std::string line(buffer.data() + at);
        // The extra 1 steps over the zero that ends the line; without it the loop would stop after
        // the first line.
        at += static_cast<DWORD>(line.size()) + 1;
        lines.push_back(std::move(line));
    }
    return PapersOfSection(lines);
}

std::vector<Paper> CommonPapers() {
    std::vector<Paper> papers;
    for (const QPageSize::PageSizeId id :
         {QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid, QPageSize::A3,
          QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5})
        papers.push_back(PaperOf(QPageSize(id)));
    return papers;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The whole text must be a number, so "210mm" is refused, as are 0, negative numbers and those too
// large for an int. Spaces are trimmed first because std::from_chars does not skip them.
bool PositiveNumber(std::string_view text, int& value) {
    const std::string plain = Trimmed(text);
    const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return error == std::errc() && stop == plain.data() + plain.size() && value > 0;
}

} // namespace

std::vector<Paper> PapersOfSection(const std::vector<std::string>& lines) {
    std::vector<Paper> papers;
    for (const std::string& line : lines) {
        if (papers.size() >= kMostPapers)
            break;
        const auto equals = line.find('=');
        // The search starts at the equals sign, so a comma in the name does no harm: "Card, small
        // = 1000, 1500" gives the name "Card, small".
        const auto comma = line.find(',', equals == std::string::npos ? 0 : equals);
        if (equals == std::string::npos || comma == std::string::npos)
            continue;
        Paper paper{Trimmed(std::string_view(line).substr(0, equals)), 0, 0};
        if (paper.name.empty() ||
            !PositiveNumber(std::string_view(line).substr(equals + 1, comma - equals - 1), paper.width) ||
            !PositiveNumber(std::string_view(line).substr(comma + 1), paper.height))
            continue;
        papers.push_back(std::move(paper));
    }
    return papers;
}

std::vector<Paper> PaperList() {
    std::vector<Paper> papers = PrinterPapers();
    if (papers.empty())
        papers = ProfilePapers();
    if (papers.empty())
        papers = CommonPapers();
    return papers;
}

// Paper widths are compared with the smaller side and heights with the larger. A page of 2970 by
// 2100 therefore differs from A4 by 0 and 0, and from a paper of 2159 by 2794 by 59 and 176.
int NearestPaper(const std::vector<Paper>& papers, int side1, int side2) {
    const int smaller = std::min(side1, side2);
    const int larger = std::max(side1, side2);
    int best = 0;
    int best1 = 0;
    int best2 = 0;
    for (std::size_t i = 0; i < papers.size(); ++i) {
        const int d1 = std::abs(smaller - papers[i].width);
        const int d2 = std::abs(larger - papers[i].height);
        // The first paper sets the mark. A later one that is closer on one side but further off on
        // the other does not replace it, so the order of the list matters.
        if (i == 0 || (d1 < best1 && d2 <= best2) || (d2 < best2 && d1 <= best1)) {
            best = static_cast<int>(i);
            best1 = d1;
            best2 = d2;
        }
    }
    return best;
}
