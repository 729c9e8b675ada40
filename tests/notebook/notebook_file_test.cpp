// The notebook's compound file: what a written notebook holds, byte for byte as an
// independent reader sees it; reading it back; the older layouts; and files that must be
// refused.

#include "notebook_test_util.h"

#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace nbtest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Fixture for notebooks written to and read back from real files. It fixes the author in the
// application profile, because that name ends up in the summaries the tests compare, and it
// supplies one ready-made notebook and one text form of a notebook's directory.
class NotebookFile : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        // Set after the base set-up and removed before the base tear-down, so the profile is
        // touched only while the session stands. A summary that brings no author of its own is
        // expected to show this one.
        AfxGetApp()->WriteProfileString("Application", "Author", "Ada");
    }
    void TearDown() override {
        // A null value deletes the profile entry instead of storing an empty text, so the name
        // does not carry over into later tests.
        AfxGetApp()->WriteProfileString("Application", "Author", nullptr);
        Session::TearDown();
    }

    // A new notebook with Section 1 holding the worksheet Data 1, saved to path.
    std::unique_ptr<TestNotebook> MakeSaved(const std::string& path) {
        // Failures are reported with EXPECT because ASSERT returns without a value and would not
        // compile in a function that returns something. The notebook comes back still open, so a
        // caller can change it and save it again.
        auto doc = std::make_unique<TestNotebook>();
        EXPECT_TRUE(doc->OnNewDocument());
        ONotebookEntry* section = doc->AddSection(nullptr);
        ONotebookEntry* entry = doc->NewEntry(kEntryWorksheet, "Data 1", doc.get(), section);
        entry->Place();
        // The name Data 1 is given by hand above, so the worksheet counter has to be moved on
        // separately, while AddSection(nullptr) picks a numbered name itself. Both counters then
        // stand at 2, which the stream comparison and the reading test rely on.
        doc->NextNameNumber(kEntryWorksheet);
        auto* item = new TestItem(doc.get(), kEntryWorksheet, "1,2,3");
        item->CreateIn(entry);
        // This mark belongs to the item, and SetEntryModified below sets the one kept on the
        // directory entry. After the save the entry is expected to keep kEntryShown alone.
        item->modified = TRUE;
        doc->SetEntryModified(entry, TRUE, TRUE);
        EXPECT_TRUE(doc->DoSave(path.c_str(), TRUE));
        return doc;
    }

    // Turns the directory into one text line per entry, in list order, so that a whole tree can be
    // compared at once. Storage name, flags and owner appear only where they add something: a
    // level 2 worksheet renamed from Data 1 to Raw, with flags 1, gives ">>Raw [Data 1] #1 in
    // Section 1".
    std::vector<std::string> Tree(ONotebookDoc& doc) {
        std::vector<std::string> names;
        // GetNext returns the entry at pos and moves pos on; pos turns null after the last entry,
        // which ends the loop.
        for (POSITION pos = doc.GetEntryList()->GetHeadPosition(); pos;) {
            auto* entry = static_cast<ONotebookEntry*>(doc.GetEntryList()->GetNext(pos));
            std::string line = std::string(entry->GetLevel(), '>') + entry->GetName().str();
            if (entry->GetStorageName() != entry->GetName())
                line += " [" + entry->GetStorageName().str() + "]";
            if (entry->GetFlags())
                line += " #" + std::to_string(entry->GetFlags());
            if (entry->GetOwner())
                line += " in " + entry->GetOwner()->GetName().str();
            names.push_back(line);
        }
        return names;
    }

    // The test framework builds a new fixture object for each test, so every test has its own
    // TempDir object.
    TempDir dir;
};

// The version is written as two 16-bit numbers and, from minor 5 on, once more as two 32-bit
// numbers. So 9.9 takes 12 bytes and 2.3 takes 4; 10.0 also takes 4, because the minor alone
// decides.
Bytes VersionBytes(unsigned major, unsigned minor) {
    Bytes out;
    Put16(out, major);
    Put16(out, minor);
    if (minor >= 5) {
        Put32(out, major);
        Put32(out, minor);
    }
    return out;
}

// The fields go out in stream order: title, type, two times, author, description. Both times are
// the same fixed text, so the expected bytes do not depend on when the test runs.
Bytes SummaryBytes(const std::string& title, const std::string& type, const std::string& author,
                   const std::string& description) {
    Bytes out;
    PutString(out, title);
    PutString(out, type);
    PutString(out, FixedTimeText());
    PutString(out, FixedTimeText());
    PutString(out, author);
    PutString(out, description);
    return out;
}

// One directory record of the current layout.
void PutRecord(Bytes& out, unsigned kind, const std::string& name, unsigned level, const std::string& storage,
               unsigned flags) {
    // The field order is the layout: the level stands between the two names and the flags come
    // last. A record does not state its own length, so one field too many or too few would shift
    // everything after it.
    Put16(out, kind);
    PutString(out, name);
    Put16(out, level);
    PutString(out, storage);
    Put16(out, flags);
}

} // namespace

// The file is taken apart by ReadWithOlefile and not by the notebook, so a mistake made alike in
// the notebook's writer and reader would still show. The expected bytes are built by hand from the
// layout for the same reason.
TEST_F(NotebookFile, AnIndependentReaderFindsEveryStreamAsTheLayoutSays) {
    const std::string path = dir.File("A.ONB");
    auto doc = MakeSaved(path);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->FindEntry("Data 1")->GetFlags(), kEntryShown);

    const OleFileListing file = ReadWithOlefile(path);
    // This notebook was given no class factory, and its root carries no class id. The export test
    // in the save tests sets a factory and finds that factory's id here.
    EXPECT_EQ(file.rootClassId, "");
    // Only the worksheet has a sub-storage. The notebook and the section exist as directory
    // records alone, although their records name a storage too.
    EXPECT_THAT(file.storages, ElementsAre("Data 1"));
    std::vector<std::string> names;
    for (const auto& [name, bytes] : file.streams)
        names.push_back(name);
    EXPECT_THAT(names, ElementsAre("%05SummaryInformation", "Data 1/ONBContents",
                                   "Data 1/ONBSummaryInformation", "Data 1/ONBVersion", "ONBDirectory",
                                   "ONBNotebookInfo", "ONBSummaryInformation", "ONBVersion"));

    EXPECT_EQ(file.streams.at("ONBVersion"), VersionBytes(9, 9));
    Bytes info;
    Put16(info, 10);
    // A counter's position is the kind number used in the directory: position 1 counts worksheets
    // and position 3 counts sections. Both hold 2, the next number to give out, and the untouched
    // ones hold 1. The word 10 in front is how many counters follow.
    for (unsigned counter : {1, 2, 1, 2, 1, 1, 1, 1, 1, 1}) // a section and a worksheet were named
        Put16(info, counter);
    EXPECT_EQ(file.streams.at("ONBNotebookInfo"), info);
    Bytes directory;
    // The record count comes first and must match the records that follow: the root at level 0,
    // the section at level 1 and the worksheet at level 2.
    Put16(directory, 3);
    PutRecord(directory, 7, "Notebook", 0, "Notebook", 0);
    PutRecord(directory, 3, "Section 1", 1, "Section 1", 0);
    PutRecord(directory, 1, "Data 1", 2, "Data 1", 0x0001); // loaded; the changed mark cleared
    EXPECT_EQ(file.streams.at("ONBDirectory"), directory);
    // Nobody entered a description, and the name of the kind is expected in its place: "Notebook"
    // here and "Worksheet" for Data 1 below.
    EXPECT_EQ(file.streams.at("ONBSummaryInformation"),
              SummaryBytes("Notebook", "Notebook", "Ada", "Notebook"));
    EXPECT_EQ(file.streams.at("%05SummaryInformation"),
              ExpectedPropertySet(Text("Notebook"), Text("Ada"), Text("Corvida Tessara"), Text("Notebook")));
    EXPECT_EQ(file.streams.at("Data 1/ONBVersion"), VersionBytes(9, 9));
    EXPECT_EQ(file.streams.at("Data 1/ONBSummaryInformation"),
              SummaryBytes("Data 1", "Worksheet", "Ada", "Worksheet"));
    EXPECT_EQ(file.streams.at("Data 1/ONBContents"), Text("1,2,3"));
}

// Writes a notebook with a renamed entry, a shown section and an entry without contents, then
// reads it with a second object. The inner block closes and destroys the writer first, so whatever
// the reader knows must have come from the file.
TEST_F(NotebookFile, AReadNotebookHasTheSameEntriesCountersAndItems) {
    const std::string path = dir.File("A.ONB");
    {
        auto doc = MakeSaved(path);
        ONotebookEntry* second = doc->AddSection("Results");
        doc->NewEntry(kEntryGraphPage, "Graph Page 1", doc.get(), second)->Place();
        // Section 1, which is never shown, is read back without flags, while Results is expected
        // with flags 5.
        doc->ShowItem(second, TRUE);
        // Renaming changes the name in the directory but not the sub-storage, so the tree below
        // reads "Raw [Data 1]" and the contents must still be found through the old storage name.
        ASSERT_TRUE(doc->RenameEntry(doc->FindEntry("Data 1"), "Raw"));
        ASSERT_TRUE(doc->DoSave(path.c_str(), TRUE));
        doc->OnCloseDocument();
    }
    TestNotebook doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.IsOpenedNatively());
    EXPECT_FALSE(doc.IsImported());
    EXPECT_THAT(Tree(doc), ElementsAre("Notebook", ">Section 1 in Notebook", ">>Raw [Data 1] #1 in Section 1",
                                       ">Results #5 in Notebook", ">>Graph Page 1 in Results"));
    // The counter stays at 2 although there are two sections: Results was given its name by the
    // caller and used up no number.
    EXPECT_EQ(doc.GetNameCounter(kEntrySection), 2);
    EXPECT_EQ(doc.GetNameCounter(kEntryWorksheet), 2);
    EXPECT_EQ(doc.GetVersion(), OItemVersion::Current());

    // The item starts without contents, so the "1,2,3" checked below can only come from the
    // storage that LoadFrom reads.
    auto* item = new TestItem(&doc, kEntryWorksheet);
    ASSERT_TRUE(item->LoadFrom(doc.FindEntry("Raw")));
    EXPECT_EQ(item->contents, "1,2,3");
    EXPECT_TRUE(item->CheckVersion());
    ONotebookEntry* root = doc.GetRootEntry();
    root->LoadInfo();
    EXPECT_EQ(root->GetSummary()->m_strAuthor, "Ada");
    EXPECT_EQ(root->GetSummary()->m_strCreated.str(), FixedTimeText());
    EXPECT_EQ(*root->GetVersion(), OItemVersion::Current());
    doc.OnCloseDocument();
}

namespace {

// A notebook of an older layout, written from the layout tables: its version, the
// notebook information as that minor version has it, and its directory.
struct OlderCase {
    unsigned minor;
    // The expected directory, in the line format that Tree produces.
    std::vector<std::string> tree;
    std::vector<unsigned> counters; // sections, worksheets, graph pages, Excel worksheets
};

// Returns the streams of one and the same six-entry notebook as the given minor version lays them
// out. The differences are steps: the second version pair and ten counters from minor 5, flags
// from 6, the ONB prefix from 7, and stored levels from 8. Tests change or erase single streams of
// the result to make their own cases.
std::map<std::string, Bytes> OlderFile(unsigned minor) {
    const std::string prefix = minor >= 7 ? "ONB" : "";
    std::map<std::string, Bytes> streams;
    streams[prefix + "Version"] = VersionBytes(2, minor);
    Bytes info;
    if (minor >= 5) {
        Put16(info, 10);
        // The four values the reading test looks for are all different, so a mix-up of positions
        // would show: 4 worksheets at position 1, 5 graph pages at 2, 3 sections at 3 and 6 Excel
        // worksheets at 8.
        for (unsigned counter : {1, 4, 5, 3, 1, 1, 1, 1, 6, 1})
            Put16(info, counter);
    } else {
        for (unsigned counter : {3, 4, 5}) // sections, worksheets, graph pages
            Put16(info, counter);
    }
    streams[prefix + "NotebookInfo"] = info;
    Bytes directory;
    // Must equal the number of record calls below; a new record needs a higher count here and a
    // new line in both expected trees.
    Put16(directory, 6);
    // Below minor 8 the level is not written, so a reader has to work it out from the order and
    // the kinds of the records. The "S-" in the storage names makes them differ from the entry
    // names, which makes Tree print them and shows that they are read and not rebuilt from the
    // names.
    auto record = [&](unsigned kind, const std::string& name, unsigned level, unsigned flags) {
        if (minor >= 8) {
            PutRecord(directory, kind, name, level, "S-" + name, flags);
            return;
        }
        Put16(directory, kind);
        PutString(directory, name);
        PutString(directory, "S-" + name);
        if (minor >= 6)
            Put16(directory, flags);
    };
    // Nearly every entry gets its own flag value, so flags landing on the wrong entry would show
    // in the tree. Tree prints them in decimal: 0x0010 on Data 1 appears as #16.
    record(7, "Book", 0, 0x0005);
    record(1, "Loose", 1, 0x0001); // before the first section: owned by the root
    record(3, "Section 1", 1, 0x0004);
    record(1, "Data 1", 2, 0x0010);
    record(3, "Section 2", 1, 0);
    record(2, "Graph Page 1", 2, 0x0002);
    streams[prefix + "Directory"] = directory;
    return streams;
}

} // namespace

// Reads the same notebook in several older layouts and expects one tree, with or without flags.
// Loose comes before any section and must end up at level 1 under the root; entries after a
// section belong to that section at level 2. Below minor 8 this has to follow from the record
// order alone.
TEST_F(NotebookFile, OlderLayoutsReadWithTheirNamesCountersAndDirectories) {
    const std::vector<std::string> withFlags = {"Book [S-Book] #5",
                                                ">Loose [S-Loose] #1 in Book",
                                                ">Section 1 [S-Section 1] #4 in Book",
                                                ">>Data 1 [S-Data 1] #16 in Section 1",
                                                ">Section 2 [S-Section 2] in Book",
                                                ">>Graph Page 1 [S-Graph Page 1] #2 in Section 2"};
    const std::vector<std::string> withoutFlags = {"Book [S-Book]",
                                                   ">Loose [S-Loose] in Book",
                                                   ">Section 1 [S-Section 1] in Book",
                                                   ">>Data 1 [S-Data 1] in Section 1",
                                                   ">Section 2 [S-Section 2] in Book",
                                                   ">>Graph Page 1 [S-Graph Page 1] in Section 2"};
    // The minor 2 file does contain a counter stream, since OlderFile writes one for each version,
    // so counters of 1 show that the reader passes over it. For minors 3 and 4 the Excel count
    // repeats the worksheet count of 4, because the three words have no place for it.
    const std::vector<OlderCase> cases = {
        {2, withoutFlags, {1, 1, 1, 1}}, // no notebook information before minor 3
        {3, withoutFlags, {3, 4, 5, 4}}, // three words; Excel worksheets count with worksheets
        {4, withoutFlags, {3, 4, 5, 4}}, {6, withFlags, {3, 4, 5, 6}},
        {7, withFlags, {3, 4, 5, 6}},    {8, withFlags, {3, 4, 5, 6}},
    };
    for (const OlderCase& c : cases) {
        SCOPED_TRACE("minor " + std::to_string(c.minor));
        const std::string path = dir.File("older" + std::to_string(c.minor) + ".ONB");
        WriteCompoundFile(path, OlderFile(c.minor));
        TestNotebook doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.GetVersion().m_nMinor, c.minor);
        // Files below minor 5 store no 32-bit numbers, so for them the long major has to be filled
        // in from the 16-bit one.
        EXPECT_EQ(doc.GetVersion().m_nMajorLong, 2u);
        EXPECT_EQ(Tree(doc), c.tree);
        EXPECT_EQ(doc.GetSummaryItemName(), "Book");
        EXPECT_EQ(doc.GetNameCounter(kEntrySection), c.counters[0]);
        EXPECT_EQ(doc.GetNameCounter(kEntryWorksheet), c.counters[1]);
        EXPECT_EQ(doc.GetNameCounter(kEntryGraphPage), c.counters[2]);
        EXPECT_EQ(doc.GetNameCounter(kEntryExcelWorksheet), c.counters[3]);
        // A 2.8 file records the older native format.
        EXPECT_EQ(*doc.GetStoredClassId(), CLSID_Notebook28);
        EXPECT_EQ(doc.GetUserTypeName(), "Corvida 3.0 Notebook Page");
        doc.OnCloseDocument();
    }
}

// The stream holds a single string here. The title is expected from the entry's own name and the
// author from the profile, because the file has neither.
TEST_F(NotebookFile, SummariesBeforeMinorFourHoldOnlyTheDescription) {
    const std::string path = dir.File("summary3.ONB");
    auto streams = OlderFile(3);
    Bytes summary;
    PutString(summary, "old notes");
    // Minor 3 comes before the ONB prefix, so the stream must be added under its bare name to be
    // found.
    streams["SummaryInformation"] = summary;
    WriteCompoundFile(path, streams);
    TestNotebook doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    ONotebookEntry* root = doc.GetRootEntry();
    root->LoadInfo();
    EXPECT_EQ(root->GetSummary()->m_strDescription, "old notes");
    EXPECT_EQ(root->GetSummary()->m_strTitle, "Book");
    EXPECT_EQ(root->GetSummary()->m_strAuthor, "Ada");
    // The version stream of the root is found under its bare name.
    EXPECT_EQ(root->GetVersion()->m_nMinor, 3);
    doc.OnCloseDocument();
}

// The counters are not worked out from the directory: this one lists Section 1, Section 2 and Data
// 1, yet every counter stays at 1 as in a new notebook.
TEST_F(NotebookFile, AFileWithoutNotebookInformationKeepsTheNewCounters) {
    const std::string path = dir.File("noinfo.ONB");
    auto streams = OlderFile(8);
    streams.erase("ONBNotebookInfo");
    WriteCompoundFile(path, streams);
    TestNotebook doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    for (int kind = 0; kind < kNameCounterCount; ++kind)
        EXPECT_EQ(doc.GetNameCounter(kind), 1) << kind;
    doc.OnCloseDocument();
}

TEST_F(NotebookFile, ANotebookOfANewerFormatIsRefused) {
    const std::string path = dir.File("newer.ONB");
    auto streams = OlderFile(8);
    // Only the version stream changes, so the refusal cannot come from the rest of the file. With
    // minor 0 the stream has just the two 16-bit numbers, and they must be enough to recognise the
    // newer format.
    streams["ONBVersion"] = VersionBytes(10, 0);
    WriteCompoundFile(path, streams);
    const Bytes before = ReadFile(path);
    TestNotebook doc;
    // Two messages are expected in this order: first the reason, then the general report of the
    // failed open. They are set up before the call because the boxes come up inside it.
    ui.expectMessageBox(
        ::testing::StartsWith("The file you are trying to open was created with a more recent version"),
        IDOK);
    ui.expectMessageBox("Unexpected file format.", IDOK);
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.GetRootStorage(), nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(NotebookFile, DamagedNotebooksFailCleanly) {
    const std::string good = dir.File("good.ONB");
    // The temporary notebook is closed and destroyed at the end of this statement, so the bytes
    // read next are those of a finished file.
    MakeSaved(good)->OnCloseDocument();
    const Bytes bytes = ReadFile(good);
    // Keeps the cuts apart: with more than 2048 bytes, half the file is more than 1024 and so lies
    // beyond the cut at 512.
    ASSERT_GT(bytes.size(), 2048u);

    // Cut short at several places.
    for (std::size_t size : {std::size_t{8}, std::size_t{512}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(size);
        const std::string path = dir.File("cut.ONB");
        WriteFile(path, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
        EXPECT_TRUE(ONotebookDoc::ProbeNotebookFile(path.c_str()));
        TestNotebook doc;
        ui.expectMessageBox(::testing::_, IDOK);
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.GetRootStorage(), nullptr);
    }

    // Directories that claim more than they hold, or a level deeper than the tree allows.
    Bytes shortDirectory;
    // Five records are announced and one is written, so reading the second one runs off the end of
    // the stream.
    Put16(shortDirectory, 5);
    PutRecord(shortDirectory, 7, "Book", 0, "Book", 0);
    Bytes deep;
    Put16(deep, 2);
    PutRecord(deep, 7, "Book", 0, "Book", 0);
    PutRecord(deep, 3, "Deep", 9, "Deep", 0);
    Bytes longName;
    Put16(longName, 1);
    Put16(longName, 7);
    longName.push_back(200); // a name of 200 bytes with 3 present
    PutBytes(longName, "abc");
    for (const Bytes& directory : {shortDirectory, deep, longName}) {
        const std::string path = dir.File("directory.ONB");
        // Everything but the directory comes from a readable 2.8 file, so the directory alone
        // causes the refusal.
        auto streams = OlderFile(8);
        streams["ONBDirectory"] = directory;
        WriteCompoundFile(path, streams);
        TestNotebook doc;
        ui.expectMessageBox("Unexpected file format.", IDOK);
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.GetRootStorage(), nullptr);
    }
}

// The probe answers yes for a compound file with the notebook's streams, under prefixed or bare
// names, and for one too damaged to look into. It answers no for plain text, a missing file, and
// an intact compound file holding other streams.
TEST_F(NotebookFile, TheProbeTellsNotebooksFromOtherFiles) {
    const std::string text = dir.File("data.txt");
    WriteFile(text, Text("1\t2\n3\t4\n"));
    EXPECT_FALSE(ONotebookDoc::ProbeNotebookFile(text.c_str()));
    EXPECT_FALSE(ONotebookDoc::ProbeNotebookFile(dir.File("missing.ONB").c_str()));

    const std::string other = dir.File("other.cfb");
    WriteCompoundFile(other, {{"Contents", Text("x")}});
    EXPECT_FALSE(ONotebookDoc::ProbeNotebookFile(other.c_str()));
    const std::string older = dir.File("older.ONB");
    WriteCompoundFile(older, OlderFile(3));
    EXPECT_TRUE(ONotebookDoc::ProbeNotebookFile(older.c_str()));

    // A damaged compound file is still taken for a notebook, so that its open reports it.
    Bytes damaged = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // The first eight bytes are kept and the rest is filler, so the start looks right while
    // nothing behind it can be read.
    damaged.resize(700, 0x5A);
    const std::string broken = dir.File("broken.ONB");
    WriteFile(broken, damaged);
    EXPECT_TRUE(ONotebookDoc::ProbeNotebookFile(broken.c_str()));

    // A foreign file is not read as a notebook: it goes to the import filters, and a notebook
    // that cannot make a worksheet for it fails the open and leaves the file as it was.
    TestNotebook doc;
    ui.expectMessageBox("Failed to open document.", IDOK);
    EXPECT_FALSE(doc.OnOpenDocument(text.c_str()));
    EXPECT_EQ(ReadFile(text), Text("1\t2\n3\t4\n"));
}

// A compound file without the notebook's own streams is no notebook: opening it fails with
// the class library's report and leaves the file as it was, instead of showing an empty
// notebook that a save would write over it.
TEST_F(NotebookFile, ACompoundFileWithoutTheNotebookStreamsFailsToOpen) {
    struct Case {
        const char* what;
        std::map<std::string, Bytes> streams;
    };
    // Starts from a complete 2.8 notebook and removes the named streams, so each case lacks
    // exactly what its description says.
    auto without = [](std::initializer_list<const char*> names) {
        auto streams = OlderFile(8);
        for (const char* name : names)
            streams.erase(name);
        return streams;
    };
    const std::vector<Case> cases = {
        {"a notebook whose root lost its children", {}},
        {"another program's file", {{"Contents", Text("x")}, {"Book/Sheet", Text("y")}}},
        {"no directory", without({"ONBDirectory"})},
        {"no version, so the prefixed names", without({"ONBVersion"})},
        {"an older directory without its version", {{"Directory", OlderFile(6)["Directory"]}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("foreign.ONB");
        WriteCompoundFile(path, c.streams);
        // Taken before the open, so that any write made while trying to open the file would show
        // in the comparison at the end.
        const Bytes before = ReadFile(path);
        TestNotebook doc;
        ui.expectMessageBox("Unexpected file format.", IDOK);
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.GetRootStorage(), nullptr);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(ReadFile(path), before);
    }
}

// A damaged summary of the notebook loses only the summary: the notebook opens with every
// entry, the user is told, and the summary starts again as a new notebook's would.
TEST_F(NotebookFile, ADamagedSummaryLosesOnlyTheSummary) {
    const std::string path = dir.File("summary.ONB");
    auto streams = OlderFile(8);
    // The 2.8 directory can stay as it is, because its record layout is also the current one. Only
    // the version and the summary are replaced.
    streams["ONBVersion"] = VersionBytes(9, 9);
    // The author differs from the Ada of the profile, so finding Ada after the open proves that
    // the summary was started anew and not partly read.
    streams["ONBSummaryInformation"] = SummaryBytes("Book", "Notebook", "Grace", "results");
    Bytes cut = streams["ONBSummaryInformation"];
    cut.resize(12); // the title and the type, then a time text cut short
    const std::vector<std::pair<const char*, Bytes>> damages = {
        {"cut short", cut},
        {"a length past the end", Bytes{0xFF, 0x00, 0x10, 'a'}},
    };
    for (const auto& [what, damaged] : damages) {
        SCOPED_TRACE(what);
        streams["ONBSummaryInformation"] = damaged;
        // The file is written afresh for each kind of damage. Otherwise the second round would
        // start from the file that the first round's save had already repaired.
        WriteCompoundFile(path, streams);
        TestNotebook doc;
        ui.expectMessageBox(HasSubstr("The summary information of Book could not be read"), IDOK);
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(Tree(doc).size(), 6u);
        ONotebookEntry* root = doc.GetRootEntry();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetSummary()->m_strTitle, "Book");
        EXPECT_EQ(root->GetSummary()->m_strType, "Notebook");
        EXPECT_EQ(root->GetSummary()->m_strAuthor, "Ada");
        // Showing the notebook's summary later does not read the damaged stream again, and
        // the next save writes the new summary.
        EXPECT_TRUE(root->IsInfoLoaded());
        EXPECT_TRUE(root->IsInfoChanged());
        ASSERT_TRUE(doc.DoSave(path.c_str(), TRUE));
        doc.OnCloseDocument();
        TestNotebook again;
        ASSERT_TRUE(again.OnOpenDocument(path.c_str()));
        EXPECT_EQ(again.GetRootEntry()->GetSummary()->m_strAuthor, "Ada");
        again.OnCloseDocument();
    }
}

// A notebook read from a file whose stream names have no prefix is written in the current
// version: every item's version and summary go under the names that version reads, so
// nothing is lost; a copy saved elsewhere leaves the open notebook in its own version.
TEST_F(NotebookFile, ANotebookOfBareStreamNamesIsSavedWhole) {
    const std::string path = dir.File("bare.ONB");
    const std::string copy = dir.File("copy.ONB");
    // Minor 6 is the last layout with bare stream names, and it already has flags and the long
    // version numbers.
    auto streams = OlderFile(6);
    for (const char* name : {"Loose", "Data 1", "Graph Page 1"}) {
        const std::string storage = std::string("S-") + name;
        // The sub-storage names must match those in the directory, which are the entry name with
        // "S-" in front; otherwise the entries would not find these streams.
        streams[storage + "/Version"] = VersionBytes(2, 6);
        streams[storage + "/SummaryInformation"] =
            SummaryBytes(name, "Worksheet", "Grace", std::string("notes of ") + name);
    }
    streams["S-Data 1/Contents"] = Text("old cells");
    WriteCompoundFile(path, streams);

    // Opens a saved file with a fresh notebook and checks every item. A failed ASSERT in here
    // leaves the lambda only, and the test itself goes on.
    auto readsWhole = [](const std::string& file) {
        SCOPED_TRACE(file);
        TestNotebook doc;
        ASSERT_TRUE(doc.OnOpenDocument(file.c_str()));
        EXPECT_EQ(doc.GetVersion(), OItemVersion::Current());
        for (const char* name : {"Loose", "Data 1", "Graph Page 1"}) {
            ONotebookEntry* entry = doc.FindEntry(name);
            ASSERT_NE(entry, nullptr) << name;
            entry->LoadInfo();
            EXPECT_EQ(entry->GetSummary()->m_strAuthor, "Grace") << name;
            EXPECT_EQ(entry->GetSummary()->m_strDescription, std::string("notes of ") + name);
            // The item keeps its own version, which names its contents stream.
            EXPECT_EQ(*entry->GetVersion(), OItemVersion(2, 6, 2, 6)) << name;
        }
        doc.OnCloseDocument();
        // The contents stay under their bare name while the version and the summary move to
        // prefixed ones. This goes together with the item keeping version 2.6.
        EXPECT_EQ(ReadWithOlefile(file).streams.at("S-Data 1/Contents"), Text("old cells"));
    };

    TestNotebook doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    // Opening through OnOpenDocument directly leaves the path name to the caller, so it is set
    // here as the program would do it. FALSE keeps the file out of the recent file list.
    doc.SetPathName(path.c_str(), FALSE);
    ui.expectFile(copy);
    doc.OnFileSaveCopyAs();
    readsWhole(copy);
    EXPECT_EQ(doc.GetVersion(), OItemVersion(2, 6, 2, 6)) << "a copy leaves the open notebook as it was";
    // After the copy the open notebook must still find its streams under the bare names of its own
    // file, which loading this summary shows.
    ONotebookEntry* loose = doc.FindEntry("Loose");
    loose->LoadInfo();
    EXPECT_EQ(loose->GetSummary()->m_strAuthor, "Grace");

    // Saving over its own path, unlike the copy, moves the open notebook itself to the current
    // version.
    ASSERT_TRUE(doc.DoSave(path.c_str(), TRUE));
    EXPECT_EQ(doc.GetVersion(), OItemVersion::Current());
    doc.OnCloseDocument();
    readsWhole(path);
}
