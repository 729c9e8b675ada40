// Documents kept in plain files: open, save, the save question and the reports of failures.
#include "platform/classlib/archive.h"
#include "platform/classlib/document.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/session.h"
#include "platform/ole/hresult.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using ::testing::HasSubstr;

// Checks saving, opening, the save question and failure reports with a document that holds a
// single string, using real files in a temporary folder. Saving and opening both pass through
// Serialize, with the direction taken from the archive, and opening clears the old contents
// through DeleteContents first. Message boxes and file dialogs are answered by replies queued on
// ui, so each expectation has to be set before the call that raises the question. The recorded
// questions are then examined for their style, title or proposed file name.
class TextDoc : public CDocument {
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Makes a save fail from inside Serialize, before the text goes into the archive, so
            // that a test can see whether the file on disk survives.
            if (failStore)
                AfxThrowArchiveException(CArchiveException::generic);
            ar << text;
        } else {
            ar >> text;
        }
    }
    // The counter shows how often an open cleared the document. Emptying the text here is also
    // what leaves the document empty after a failed open.
    void DeleteContents() override {
        text.Empty();
        ++deletes;
    }
    CString text;
    bool failStore = false;
    int deletes = 0;
};

// Reads the raw bytes without any conversion, for comparing a file before and after a save. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Documents : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        folder = (std::filesystem::temp_directory_path() / "classlib-doc-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so from here on folder holds the name of
        // the directory it made.
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        doc = new TextDoc;
        // A document normally deletes itself when it is closed. Turning that off leaves ownership
        // with the fixture, which deletes it in TearDown.
        doc->m_bAutoDelete = FALSE;
    }
    void TearDown() override {
        delete doc;
        // Removing the files needs write access to the folder. The error code keeps a failed
        // removal from throwing and so from failing the test.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        testing::Session::TearDown();
    }
    std::string Path(const char* name) const { return folder + "/" + name; }

    std::string folder;
    TextDoc* doc = nullptr;
};

TEST_F(Documents, SavedContentsOpenAgain) {
    doc->text = "hello";
    doc->SetModifiedFlag();
    const std::string path = Path("a.tst");
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc->IsModified());

    TextDoc other;
    // This document lives on the stack, so it must never delete itself.
    other.m_bAutoDelete = FALSE;
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    EXPECT_EQ(other.text, "hello");
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.deletes, 1) << "the contents before are deleted";

    // An empty file opens as an empty document.
    std::ofstream(Path("empty.tst")).close();
    // The document still holds "hello" at this point, so the empty text shows that the old
    // contents were cleared. An empty file is accepted although it lacks even the length that a
    // stored string begins with.
    ASSERT_TRUE(other.OnOpenDocument(Path("empty.tst").c_str()));
    EXPECT_EQ(other.text, "");
}

TEST_F(Documents, AFailedSaveLeavesTheFileAsItWas) {
    const std::string path = Path("kept.tst");
    doc->text = "first";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // Taken as raw bytes, because the file holds the archive's form of the string and not just its
    // characters.
    const std::string before = ReadFile(path);

    doc->text = "second";
    doc->failStore = true;
    doc->SetModifiedFlag();
    ui.expectMessageBox("Failed to save document.", IDOK);
    EXPECT_FALSE(doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(ReadFile(path), before);
    // The flag stays set after a failure, so the unsaved change is still known and can be saved
    // later.
    EXPECT_TRUE(doc->IsModified());

    // A folder that does not exist: nothing is created.
    doc->failStore = false;
    ui.expectMessageBox(HasSubstr("Cannot find this file."), IDOK);
    EXPECT_FALSE(doc->OnSaveDocument(Path("no/such/folder.tst").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Path("no")));
    // Only kept.tst may be in the folder. A temporary file left by either of the two failed saves
    // would raise the count.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST_F(Documents, OpenFailuresAreReportedAndLeaveTheDocumentEmpty) {
    ui.expectMessageBox(
        "missing.tst\nCannot find this file.\nPlease verify that the correct path and file name "
        "are given.",
        IDOK);
    EXPECT_FALSE(doc->OnOpenDocument(Path("missing.tst").c_str()));
    EXPECT_EQ(ui.questions().back().style & MB_ICONMASK, MB_ICONEXCLAMATION);

    // The first byte announces a string of five characters but only two follow, so reading runs
    // into the end of the file.
    std::ofstream(Path("short.tst"), std::ios::binary) << '\x05' << "ab";
    // The old text must not come back after the failure: it is given up before the file is read.
    doc->text = "old";
    ui.expectMessageBox("Unexpected file format.", IDOK);
    EXPECT_FALSE(doc->OnOpenDocument(Path("short.tst").c_str()));
    EXPECT_EQ(doc->text, "");
    EXPECT_FALSE(doc->IsModified()) << "a failed open leaves nothing to save";
}

TEST_F(Documents, ReportsFollowTheKindAndCauseOfTheFailure) {
    struct Case {
        CException* e;
        BOOL saving;
        const char* text; // null: no box
    };
    // These exceptions live on the stack and are only lent to the report, which must not delete
    // them.
    CArchiveException badSchema(CArchiveException::badSchema);
    CArchiveException generic(CArchiveException::generic);
    CFileException notFound(CFileException::fileNotFound);
    CFileException badPath(CFileException::badPath);
    CFileException full(CFileException::diskFull);
    CFileException denied(CFileException::accessDenied);
    CFileException shared(CFileException::sharingViolation);
    CFileException hardIO(CFileException::hardIO);
    CFileException badSeek(CFileException::badSeek);
    CFileException tooMany(CFileException::tooManyOpenFiles);
    // Failures given as result codes must read like their file counterparts: a sharing violation
    // gives the text of sharingViolation, and a full medium that of diskFull.
    COleException notCompound(STG_E_FILEALREADYEXISTS);
    COleException corrupt(STG_E_DOCFILECORRUPT);
    COleException locked(STG_E_SHAREVIOLATION);
    COleException medium(STG_E_MEDIUMFULL);
    COleException other(E_UNEXPECTED);
    CUserException user;
    CMemoryException memory;
    // The saving flag changes the text for the same cause: a full disk while saving names the
    // whole path and says that the file is unchanged, while opening gives a general message.
    // Causes without a text of their own, such as tooManyOpenFiles, fall back to the prompt passed
    // in. A user exception has already been reported to the user, so it shows no box.
    const Case cases[] = {
        {&badSchema, FALSE, "Unexpected file format."},
        {&generic, FALSE, "Failed to open document."},
        {&notFound, FALSE,
         "b.tst\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {&badPath, TRUE,
         "b.tst\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        // A full disk names the file it kept when saving.
        {&full, TRUE, "Cannot write \"/data/a/b.tst\": the disk is full. The file was not changed."},
        {&full, FALSE, "Destination disk drive is full."},
        {&denied, TRUE, "Unable to write to b.tst, it is read-only or opened by someone else."},
        {&shared, FALSE, "Unable to read from b.tst, it is opened by someone else."},
        {&hardIO, TRUE, "An unexpected error occurred while writing b.tst."},
        {&badSeek, FALSE, "An unexpected error occurred while reading b.tst."},
        {&tooMany, TRUE, "Failed to save document."},
        {&notCompound, FALSE, "Unexpected file format."},
        {&corrupt, FALSE, "Unexpected file format."},
        {&locked, FALSE, "Unable to read from b.tst, it is opened by someone else."},
        {&medium, TRUE, "Cannot write \"/data/a/b.tst\": the disk is full. The file was not changed."},
        {&other, TRUE, "Failed to save document."},
        {&user, TRUE, nullptr},
        {&memory, FALSE, "Failed to open document."},
    };
    for (const Case& c : cases) {
        // Questions add up over the loop, so each case is judged by how many it adds: one for a
        // text, none for the user exception.
        const std::size_t before = ui.questions().size();
        if (c.text)
            ui.expectMessageBox(c.text, IDOK);
        // The path is passed in full, yet most of the expected texts show only its last part,
        // b.tst.
        doc->ReportSaveLoadException("/data/a/b.tst", c.e, c.saving,
                                     c.saving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC);
        EXPECT_EQ(ui.questions().size(), before + (c.text ? 1 : 0)) << (c.text ? c.text : "user exception");
    }
}

TEST_F(Documents, TheSaveQuestionNamesTheFileOrTheTitle) {
    EXPECT_TRUE(doc->SaveModified()) << "unmodified: no question";
    doc->SetModifiedFlag();
    ui.expectMessageBox("Save changes to Untitled?", IDNO);
    // TRUE means the caller may go on, even though the changes were not saved. The answer No also
    // leaves the modified flag set, which is why the next call asks again without another
    // SetModifiedFlag.
    EXPECT_TRUE(doc->SaveModified());
    doc->SetTitle("Sheet");
    ui.expectMessageBox("Save changes to Sheet?", IDCANCEL);
    // FALSE tells the caller to stop what it was about to do, such as closing.
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(ui.questions().back().style & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));

    // Yes saves to the file, which the document keeps.
    const std::string path = Path("named.tst");
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->SetModifiedFlag();
    // FALSE keeps the path out of the list of recent files. Setting the path also replaces the
    // title "Sheet" with the file's name.
    doc->SetPathName(path.c_str(), FALSE);
    EXPECT_EQ(doc->GetTitle(), "named.tst");
    doc->text = "kept";
    ui.expectMessageBox("Save changes to named.tst?", IDYES);
    // The document has a path it can write to, so Yes saves there without a file dialog, and none
    // is queued.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(doc->IsModified());
    // A second document reads the file back, so the check rests on what reached the disk and not
    // on the first document's memory.
    TextDoc check;
    check.m_bAutoDelete = FALSE;
    ASSERT_TRUE(check.OnOpenDocument(path.c_str()));
    EXPECT_EQ(check.text, "kept");
}

TEST_F(Documents, AReadOnlyFileIsSavedElsewhere) {
    const std::string path = Path("readonly.tst");
    doc->text = "v1";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->SetPathName(path.c_str(), FALSE);
    chmod(path.c_str(), 0444);
    // A privileged process can write the file in spite of its mode. The save would then succeed
    // without asking, and the rest of the test would not apply.
    if (access(path.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this process may write any file";
    doc->text = "v2";
    doc->SetModifiedFlag();
    // File/Save finds the file read-only and asks where; Cancel keeps everything.
    ui.expectCancel(testing::QuestionKind::File);
    // A cancelled file dialog counts as a failed save, so a caller cannot take the changes for
    // saved.
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_TRUE(doc->IsModified());
    const std::string copy = Path("copy.tst");
    ui.expectFile(copy);
    EXPECT_TRUE(doc->DoFileSave());
    // After saving elsewhere the document belongs to the new file, and its title follows.
    EXPECT_EQ(doc->GetPathName(), copy.c_str());
    EXPECT_EQ(doc->GetTitle(), "copy.tst");
    const ui::FileRequest& request = std::get<ui::FileRequest>(ui.questions().back().request);
    // The dialog proposes the old path in full, although that file cannot be written.
    EXPECT_EQ(request.fileName, path);
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ(request.title, "Save As");
}

TEST_F(Documents, ACopyKeepsThePathAndANewNameComesFromTheTitle) {
    doc->SetTitle("Report Draft");
    doc->text = "draft";
    doc->SetModifiedFlag();
    const std::string copy = Path("draft-copy.tst");
    ui.expectFile(copy);
    // A null path makes it ask for a name. FALSE asks for a copy, so the document does not take
    // over the chosen path, which is still empty below.
    EXPECT_TRUE(doc->DoSave(nullptr, FALSE));
    const ui::FileRequest& request = std::get<ui::FileRequest>(ui.questions().back().request);
    EXPECT_EQ(request.title, "Save Copy As");
    EXPECT_EQ(request.fileName, "") << "no path yet, and a copy is not named after the title";
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(doc->GetPathName(), "");
    // The title without the characters a file name should not have.
    ui.expectFile(Path("Report.tst"));
    EXPECT_TRUE(doc->DoSave(nullptr, TRUE));
    // The title is cut at the first such character, here the space, and not joined up: "Report
    // Draft" gives "Report" and not "ReportDraft".
    EXPECT_EQ(std::get<ui::FileRequest>(ui.questions().back().request).fileName, "Report");
}

} // namespace
