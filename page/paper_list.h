#pragma once
// The papers the page set-up sheet offers: those of the default printer; without a printer
// that names any, the "Paper Names and Sizes" section of OSTREL.INI (lines "name=width,height"
// in tenths of a millimetre); without that either, the common paper sizes. At most 32.

#include <string>
#include <vector>

struct Paper {
    std::string name;
    int width;  // tenths of a millimetre
    int height; // tenths of a millimetre
};

inline constexpr std::size_t kMostPapers = 32;

std::vector<Paper> PaperList();
// The papers of a section's text: "name = width, height" lines, spaces around the parts
// skipped; a line without a name, an equals sign or two positive sizes is left out.
std::vector<Paper> PapersOfSection(const std::vector<std::string>& lines);
// The index of the paper nearest a page of the two sides (tenths of a millimetre, either way
// round): the first whose differences from the smaller and larger side are both no worse and
// one better than the best before; 0 for an empty list.
int NearestPaper(const std::vector<Paper>& papers, int side1, int side2);
