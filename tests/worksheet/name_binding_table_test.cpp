// Names bound to keys: duplicates by case-blind name, renaming by key, cut names, lookups,
// iteration order, and the column keys.
#include "worksheet/name_binding_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives a different key for each n. The second word is 1, where a column key has 0, so none of
// these is taken for a column key.
BindingKey OtherKey(std::uint32_t n) {
    return BindingKey{{n, 1, 2, 3}};
}

// Walks the table from its head and copies the names, so the result stays usable when the table
// changes later.
std::vector<std::string> NamesInOrder(NameBindingTable& table) {
    std::vector<std::string> names;
    for (NameBindingEntry* e = table.GetFirst(); e; e = table.GetNext(e)) {
        names.emplace_back(e->name);
    }
    return names;
}

TEST(ColumnKey, IsAMissingValueCarryingTheColumnTwice) {
    const BindingKey key = MakeColumnKey(7);
    EXPECT_EQ(key.words[0], 7u);
    EXPECT_EQ(key.words[1], 0u);
    EXPECT_EQ(key.words[2], 7u);
    EXPECT_EQ(key.words[3], 0xFFFFFFFFu);
    unsigned char bytes[16];
    // Copied into bytes to look at the last one, which is 0xFF and so -1 when read as signed.
    std::memcpy(bytes, &key, 16);
    EXPECT_EQ(static_cast<signed char>(bytes[15]), -1) << "the tag byte of a missing value";
    EXPECT_TRUE(IsColumnKey(key));
    EXPECT_EQ(ColumnOfKey(key), 7);
}

TEST(ColumnKey, RecognisesOnlyTheColumnPattern) {
    struct Case {
        BindingKey key;
        bool column;
    };
    // Columns 0 and 65535 are both accepted. The rejected keys for column 3 each break one part of
    // the pattern: unequal columns, a second word that is not 0, a last word that is not all ones.
    const Case cases[] = {
        {BindingKey{{0, 0, 0, 0xFFFFFFFF}}, true},  {BindingKey{{65535, 0, 65535, 0xFFFFFFFF}}, true},
        {BindingKey{{3, 0, 4, 0xFFFFFFFF}}, false}, {BindingKey{{3, 1, 3, 0xFFFFFFFF}}, false},
        {BindingKey{{3, 0, 3, 0xFFFFFFFE}}, false}, {BindingKey{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsColumnKey(c.key), c.column)
            << c.key.words[0] << "," << c.key.words[1] << "," << c.key.words[2] << "," << c.key.words[3];
    }
}

TEST(NameBindingTable, AddRefusesANameBoundAlreadyWhateverItsCaseOrKey) {
    NameBindingTable table;
    ASSERT_EQ(table.Add("Weight", MakeColumnKey(0)), kDataOk);
    EXPECT_EQ(table.Add("weight", MakeColumnKey(1)), kDataDuplicateName);
    // The name is checked before the key, so this is a refusal and not a renaming. To change only
    // the case of a name, its binding has to be removed first.
    EXPECT_EQ(table.Add("WEIGHT", MakeColumnKey(0)), kDataDuplicateName) << "even with the same key";
    EXPECT_EQ(table.Add("Weight", MakeColumnKey(0)), kDataDuplicateName);
    EXPECT_EQ(NamesInOrder(table), std::vector<std::string>{"Weight"});
}

TEST(NameBindingTable, CaseBlindBeyondAscii) {
    NameBindingTable table;
    // Folding ASCII letters alone would keep the two spellings of the first letter apart and let
    // both names in.
    ASSERT_EQ(table.Add("Äpfel", OtherKey(1)), kDataOk);
    EXPECT_EQ(table.Add("äPFEL", OtherKey(2)), kDataDuplicateName);
    BindingKey key;
    EXPECT_EQ(table.GetKey("ÄPFEL", &key), kDataOk);
    // The refused Add has not replaced the key of the existing binding.
    EXPECT_EQ(key, OtherKey(1));
}

TEST(NameBindingTable, AddingASecondNameForABoundKeyRenamesIt) {
    NameBindingTable table;
    ASSERT_EQ(table.Add("Time", MakeColumnKey(2)), kDataOk);
    ASSERT_EQ(table.Add("Dose", MakeColumnKey(3)), kDataOk);
    ASSERT_EQ(table.Add("Seconds", MakeColumnKey(2)), kDataOk);
    // The renamed binding keeps its place: the order was Dose, Time and becomes Dose, Seconds. A
    // new binding would have gone in front of Dose.
    EXPECT_EQ(NamesInOrder(table), (std::vector<std::string>{"Dose", "Seconds"}));
    EXPECT_EQ(table.GetKey("Time", nullptr), kDataNotFound);
    char buffer[32];
    // The result is the length without the terminator, 7 for "Seconds".
    EXPECT_EQ(table.GetName(MakeColumnKey(2), buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Seconds");
}

TEST(NameBindingTable, NewBindingsGoToTheHead) {
    NameBindingTable table;
    for (const char* name : {"a", "b", "c"}) {
        // The character code serves as a distinct key for each name; equal keys would rename one
        // binding instead of adding three.
        ASSERT_EQ(table.Add(name, OtherKey(static_cast<std::uint32_t>(name[0]))), kDataOk);
    }
    EXPECT_EQ(NamesInOrder(table), (std::vector<std::string>{"c", "b", "a"}));
    // Stepping on from null gives null again.
    EXPECT_EQ(table.GetNext(nullptr), nullptr);
}

TEST(NameBindingTable, ALongNameIsStoredCutToThirtyBytes) {
    NameBindingTable table;
    const std::string forty(40, 'x');
    // The differing last letter lies beyond the cut and is lost, leaving thirty times x.
    ASSERT_EQ(table.Add((forty.substr(0, 39) + "Y").c_str(), OtherKey(1)), kDataOk);
    char buffer[64];
    EXPECT_EQ(table.GetName(OtherKey(1), buffer, sizeof buffer), 30);
    EXPECT_EQ(std::string(buffer), forty.substr(0, 30));
    // GetKey does not cut the name it is given, so a caller holding a long name has to look it up
    // in its stored form.
    EXPECT_EQ(table.GetKey((forty.substr(0, 39) + "Y").c_str(), nullptr), kDataNotFound)
        << "the full forty characters no longer match";
    EXPECT_EQ(table.GetKey(forty.substr(0, 30).c_str(), nullptr), kDataOk);
}

TEST(NameBindingTable, ALongNameIsCutOnACharacterBoundary) {
    NameBindingTable table;
    // 29 ASCII bytes then a two-byte character: the character does not fit in 30 bytes whole.
    const std::string name = std::string(29, 'a') + "é" + "b";
    // The two-byte character would take bytes 30 and 31. It is dropped whole, so 29 bytes remain,
    // and the b after it is not moved up into the gap.
    ASSERT_EQ(table.Add(name.c_str(), OtherKey(1)), kDataOk);
    char buffer[64];
    EXPECT_EQ(table.GetName(OtherKey(1), buffer, sizeof buffer), 29);
    EXPECT_EQ(std::string(buffer), std::string(29, 'a'));
}

TEST(NameBindingTable, GetNameCopiesOnlyIntoABufferLongerThanTheName) {
    NameBindingTable table;
    ASSERT_EQ(table.Add("Height", OtherKey(5)), kDataOk);
    struct Case {
        int size;
        const char* expected;
    };
    // "Height" needs 7 bytes with its terminator. One byte less gives an empty string, not a
    // shortened name.
    const Case cases[] = {{7, "Height"}, {6, ""}, {1, ""}};
    for (const Case& c : cases) {
        char buffer[16];
        // The filler proves that the terminator is written by GetName and was not there before.
        std::memset(buffer, '#', sizeof buffer);
        // The full length comes back even when nothing fits, so a caller can tell how large a
        // buffer to provide.
        EXPECT_EQ(table.GetName(OtherKey(5), buffer, c.size), 6) << c.size;
        EXPECT_STREQ(buffer, c.expected) << "size " << c.size;
    }
    char untouched[4] = {'#', '#', '#', '#'};
    // With size 0 not even a terminator is written. A null buffer is allowed as well and still
    // yields the length.
    EXPECT_EQ(table.GetName(OtherKey(5), untouched, 0), 6);
    EXPECT_EQ(untouched[0], '#');
    EXPECT_EQ(table.GetName(OtherKey(5), nullptr, 10), 6);
}

TEST(NameBindingTable, AnUnknownKeyHasNoName) {
    NameBindingTable table;
    ASSERT_EQ(table.Add("Height", OtherKey(5)), kDataOk);
    // Filled beforehand to show that an unknown key empties the buffer and does not leave old text
    // in it.
    char buffer[8] = "junk";
    EXPECT_EQ(table.GetName(OtherKey(6), buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(NameBindingTable, GetKeyCopiesTheKeyOnlyWhenAsked) {
    NameBindingTable table;
    ASSERT_EQ(table.Add("Height", OtherKey(5)), kDataOk);
    BindingKey key;
    EXPECT_EQ(table.GetKey("HEIGHT", &key), kDataOk);
    EXPECT_EQ(key, OtherKey(5));
    EXPECT_EQ(table.GetKey("Height", nullptr), kDataOk);
    EXPECT_EQ(table.GetKey("Width", &key), kDataNotFound);
}

TEST(NameBindingTable, RemoveByKeyAndByName) {
    NameBindingTable table;
    ASSERT_EQ(table.Add("a", OtherKey(1)), kDataOk);
    ASSERT_EQ(table.Add("b", OtherKey(2)), kDataOk);
    ASSERT_EQ(table.Add("c", OtherKey(3)), kDataOk);
    EXPECT_EQ(table.Remove(OtherKey(2)), kDataOk);
    EXPECT_EQ(table.Remove(OtherKey(2)), kDataNotFound);
    // Taking out the middle binding must join its neighbours and keep their order.
    EXPECT_EQ(NamesInOrder(table), (std::vector<std::string>{"c", "a"}));
    // Removal by name ignores case as well, and an unknown name leaves the table as it is.
    table.RemoveByName("C");
    table.RemoveByName("unknown");
    EXPECT_EQ(NamesInOrder(table), std::vector<std::string>{"a"});
    EXPECT_EQ(table.Add("b", OtherKey(2)), kDataOk) << "a removed name can be bound again";
    table.Clear();
    EXPECT_EQ(table.GetFirst(), nullptr);
}

} // namespace
