// The atom table: case-blind, shared, global atoms reference-counted.
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Exercises the table of named numbers behind the Win32 atom calls. Names enter through
// GlobalAddAtom, RegisterWindowMessage or RegisterClipboardFormat, which share one numbering, and
// are read back through GlobalGetAtomName or GetClipboardFormatName. Deleting undoes one
// GlobalAddAtom but leaves a registered name in place. The later tests cover refused names and
// buffers too small for the name.
class Atoms : public testing::Session {};

TEST_F(Atoms, GlobalAtomsAreCaseBlindAndCounted) {
    const ATOM atom = GlobalAddAtom("Notebook Item");
    ASSERT_GE(atom, 0xC000);
    EXPECT_EQ(GlobalAddAtom("NOTEBOOK ITEM"), atom);
    char name[64];
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 13u);
    EXPECT_STREQ(name, "Notebook Item") << "the first spelling is kept";

    // Zero means the delete succeeded. Failure returns the atom itself, as the third delete below
    // shows.
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 13u) << "added twice, deleted once";
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 0u);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << "a deleted atom cannot be deleted again";

    const ATOM again = GlobalAddAtom("Notebook Item");
    EXPECT_NE(again, atom) << "numbers are not reused";
    GlobalDeleteAtom(again);
}

TEST_F(Atoms, RegisteredNamesStayWhenTheirGlobalAtomIsDeleted) {
    const UINT message = RegisterWindowMessage("Shared Name");
    EXPECT_EQ(GlobalAddAtom("shared name"), message);
    EXPECT_EQ(GlobalDeleteAtom(static_cast<ATOM>(message)), 0);
    char name[64];
    // The registration still holds the name after its only global reference has gone.
    EXPECT_EQ(GlobalGetAtomName(static_cast<ATOM>(message), name, sizeof name), 11u);
    EXPECT_EQ(RegisterClipboardFormat("Shared Name"), message);
    EXPECT_EQ(GlobalDeleteAtom(static_cast<ATOM>(message)), message) << "not a global atom any more";
}

TEST_F(Atoms, BadNamesGetNoAtom) {
    const std::string longest(255, 'x');
    const std::string tooLong(256, 'x');
    EXPECT_EQ(GlobalAddAtom(nullptr), 0);
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterClipboardFormat(tooLong.c_str()), 0u);
    const ATOM atom = GlobalAddAtom(longest.c_str());
    EXPECT_NE(atom, 0);
    GlobalDeleteAtom(atom);
}

TEST_F(Atoms, NameIsCutToTheBufferOnACharacterBoundary) {
    const ATOM atom = GlobalAddAtom("Zürich");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // Three bytes leave two for text beside the terminator, and "Zü" needs three.
    EXPECT_EQ(GlobalGetAtomName(atom, buffer, 3), 1u) << "the two bytes of ü do not fit after Z";
    EXPECT_STREQ(buffer, "Z");
    // This is the first byte past the stated size, so the fill must still be there.
    EXPECT_EQ(buffer[3], '#');
    EXPECT_EQ(GlobalGetAtomName(atom, buffer, 4), 3u);
    EXPECT_STREQ(buffer, "Zü");
    EXPECT_EQ(GlobalGetAtomName(atom, buffer, 0), 0u);
    GlobalDeleteAtom(atom);
}

TEST_F(Atoms, ClipboardFormatNames) {
    const UINT format = RegisterClipboardFormat("Corvida Item Data");
    ASSERT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("CORVIDA ITEM DATA"), format);
    char name[64];
    std::memset(name, '#', sizeof name);
    EXPECT_EQ(GetClipboardFormatName(format, name, sizeof name), 17);
    EXPECT_STREQ(name, "Corvida Item Data");
    // Eight bytes hold seven characters and the terminator, which cuts the name after "Corvida".
    EXPECT_EQ(GetClipboardFormatName(format, name, 8), 7);
    EXPECT_STREQ(name, "Corvida");
    EXPECT_EQ(GetClipboardFormatName(format, name, 0), 0);
    // Standard formats have no name; nor has a number nobody registered.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
    EXPECT_EQ(GetClipboardFormatName(0xFFFF, name, sizeof name), 0);
    // Cut to 16 bits this would be 0xC000, a number in the atom range, so the whole value has to
    // be looked at.
    EXPECT_EQ(GetClipboardFormatName(0x1C000, name, sizeof name), 0);
}

} // namespace
