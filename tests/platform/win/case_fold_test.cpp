// Case folding without Qt gives what Qt's case folding gives, at every character.
#include "types/case_fold.h"
#include "types/utf8.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

// Qt's folding of one character. It follows an "a" because Qt's readers drop a byte order mark
// at the start of a text, which folding keeps.
std::string QtFolded(char32_t cp) {
    const char32_t text[] = {U'a', cp};
    const QByteArray folded = QString::fromUcs4(text, 2).toCaseFolded().toUtf8().mid(1);
    return std::string(folded.constData(), static_cast<std::size_t>(folded.size()));
}

TEST(CaseFold, AgreesWithQtAtEveryCodePoint) {
    int differing = 0;
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        std::string text;
        AppendUtf8(text, cp);
        if (FoldCase(text) != QtFolded(cp) && ++differing <= 5) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(CaseFold, FoldsWholeNamesAndKeepsMalformedBytes) {
    const struct {
        std::string text;
        std::string folded;
    } rows[] = {
        {"Degrees", "degrees"},
        {"\xC3\x84rger \xCE\xA3\xCE\xB9", "\xC3\xA4rger \xCF\x83\xCE\xB9"}, // Ärger Σι
        {"\xE2\x84\xAA", "k"},                                              // Kelvin sign
        {"A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3"},                        // not UTF-8
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"}, // U+FFFD itself
        {"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FoldCase(row.text), row.folded) << row.text;
    }
    // Two malformed names stay apart where a reading with replacement characters would join them.
    EXPECT_NE(FoldCase("x\xFE"), FoldCase("x\xFF"));
}

} // namespace
