// The report document's messages for files it cannot read or write: one per cause, with the
// file's path in it; what is not a file failure gets the class library's message.
#include "report/report_pad_doc.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Needs nothing beyond the session, whose message box expectations stand in for the user. The
// document is called directly with made-up failures, so no file has to exist at the paths named.
class ReportPadDocTest : public testing::Session {};

TEST_F(ReportPadDocTest, EachFileFailureHasItsMessage) {
    const std::string path = "/data/notes.rtf";
    struct Case {
        int cause;
        // The system's own error number, or -1 where the failure carries none. It separates cases
        // that share a cause.
        LONG osError;
        BOOL saving;
        std::string text;
    };
    // The cause alone does not settle the text. Access denied reads differently when saving and
    // when loading, and EROFS turns it into the write-protected message. A full disk while saving
    // names either the disk or, for EDQUOT, the quota; while loading it gets a general sentence
    // without the path.
    const Case cases[] = {
        {CFileException::generic, -1, FALSE,
         path + "\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {CFileException::fileNotFound, ENOENT, TRUE,
         path + "\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {CFileException::tooManyOpenFiles, EMFILE, FALSE,
         "Unable to open " + path + ".  There are too many files already open."},
        {CFileException::accessDenied, EACCES, TRUE,
         "Unable to write to " + path + ", it is read-only or opened by someone else."},
        {CFileException::accessDenied, EACCES, FALSE,
         "Unable to read from " + path + ", it is opened by someone else."},
        {CFileException::accessDenied, EROFS, TRUE,
         "Unable to write to " + path +
             ".\nThe disk is write-protected.\nA file cannot be saved on a write-protected disk."},
        {CFileException::directoryFull, -1, TRUE,
         "Unable to create " + path +
             ". This folder is full. Use another folder or delete some files from this folder."},
        {CFileException::sharingViolation, -1, FALSE,
         "The document " + path + " is in use by another application and cannot be accessed."},
        {CFileException::diskFull, ENOSPC, TRUE,
         "Cannot write \"" + path + "\": the disk is full. The file was not changed."},
        {CFileException::diskFull, EDQUOT, TRUE,
         "Cannot write \"" + path + "\": the disk quota is used up. The file was not changed."},
        {CFileException::diskFull, ENOSPC, FALSE, "Destination disk drive is full."},
        {CFileException::hardIO, EIO, TRUE, "An unexpected error occurred while writing " + path + "."},
        {CFileException::badSeek, -1, FALSE, "An unexpected error occurred while reading " + path + "."},
        {CFileException::none, -1, FALSE, "An unexpected error occurred while reading " + path + "."},
        // Anything else: the caller's prompt.
        {CFileException::lockViolation, -1, FALSE, "Failed to open document."},
    };
    // One document serves the whole table, so a report must not leave anything behind that alters
    // the next one.
    CReportPadDoc doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFileException failure(c.cause, c.osError);
        // Set before the call, which shows the box itself.
        ui.expectMessageBox(c.text, IDOK);
        // The last argument is the prompt for causes without a message of their own. It is passed
        // for every row, but its text shows up only in the lockViolation row.
        doc.ReportSaveLoadException(path.c_str(), &failure, c.saving, AFX_IDP_FAILED_TO_OPEN_DOC);
    }
}

TEST_F(ReportPadDocTest, AFormatFailureGetsTheClassLibrarysMessage) {
    CReportPadDoc doc;
    // An archive failure is not a file failure, so it takes the other path: the box has neither
    // the file's path nor the prompt passed below.
    CArchiveException failure(CArchiveException::badSchema);
    ui.expectMessageBox("Unexpected file format.", IDOK);
    doc.ReportSaveLoadException("/data/notes.rtf", &failure, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
}

TEST_F(ReportPadDocTest, TypesFiveAndSixAreTheTextTypes) {
    // Runs from 0 through the embedded type, so a new type placed in that range is checked too and
    // must not count as text unless it is one of the two.
    for (int type = 0; type <= kDocTypeEmbedded; ++type)
        EXPECT_EQ(CReportPadDoc::IsTextType(type), type == kDocTypeText || type == kDocTypeOemText) << type;
    CReportPadDoc doc;
    // The type alone decides whether the document is rich; no text or file has been loaded. Going
    // from text to rich text on one object shows that the answer follows the current type.
    doc.SetDocType(kDocTypeText);
    EXPECT_FALSE(doc.IsRichFormat());
    doc.SetDocType(kDocTypeRichText);
    EXPECT_TRUE(doc.IsRichFormat());
    EXPECT_EQ(doc.GetDocType(), kDocTypeRichText);
}

} // namespace
