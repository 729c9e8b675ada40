/*
 * Checks how the library's exceptions are thrown, described, shown to the user and derived from
 * system error numbers. Thrown exceptions travel as CException pointers: the handler catches the
 * base, looks at the object and then calls Delete, while the other tests build exceptions on the
 * stack and pass their address. Texts are read through Message, and the message box is replaced by
 * Record, which leaves what it was given in the shared variable shown. The last test covers the
 * application name and the module handles.
 */
#include "platform/classlib/exception.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

std::string Message(CException* e, UINT size = 512) {
    std::string buffer(size, '#');
    if (!e->GetErrorMessage(buffer.data(), size))
        return "<none:" + std::string(buffer.c_str()) + ">";
    return buffer.c_str();
}

struct Shown {
    std::string text;
    UINT type = 0;
    UINT help = 0;
};
// Nothing resets this between calls: it holds the arguments of the latest Record call until the
// next one.
Shown shown;

int Record(const char* text, UINT type, UINT help) {
    // The text is copied into a std::string, so it can still be compared after the caller's buffer
    // is gone.
    shown = {text, type, help};
    // ReportError has to hand this answer back; it differs from the 0 that stands for a box that
    // was not shown.
    return 2;
}

} // namespace

TEST(Exceptions, ThrownAsPointersCaughtByTheBase) {
    const struct {
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*raise)();
        CRuntimeClass* kind;
    } rows[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {[] { AfxThrowFileException(CFileException::diskFull, 28, "a.onb"); }, RUNTIME_CLASS(CFileException)},
        {[] { AfxThrowArchiveException(CArchiveException::badSchema); }, RUNTIME_CLASS(CArchiveException)},
        {[] { AfxThrowOleException(static_cast<LONG>(0x80004005u)); }, RUNTIME_CLASS(COleException)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind->m_lpszClassName);
        try {
            row.raise();
            // Reached only when raise returns normally. The failure is recorded without leaving
            // the loop, so the remaining rows still run.
            ADD_FAILURE() << "nothing thrown";
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(row.kind));
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
            EXPECT_TRUE(e->m_bAutoDelete);
            e->Delete(); // the sanitizer build reports a leak otherwise
        }
    }
}

TEST(Exceptions, StaticExceptionsAreNotDeleted) {
    CFileException onStack(CFileException::generic);
    // The object lives on the stack, so Delete must not free it. With the flag cleared it can
    // still be read after the call.
    onStack.m_bAutoDelete = FALSE;
    onStack.Delete();
    EXPECT_EQ(onStack.m_cause, CFileException::generic);
}

TEST(Exceptions, MessagesFromTheStringTable) {
    CFileException denied(CFileException::accessDenied, 13, "/data/a.onb");
    EXPECT_EQ(Message(&denied), "Access to /data/a.onb was denied.");
    CFileException unnamed(CFileException::fileNotFound);
    // Without a file name the phrase "an unnamed file" takes its place, in lower case even at the
    // start of the sentence.
    EXPECT_EQ(Message(&unnamed), "an unnamed file was not found.");
    CArchiveException schema(CArchiveException::badSchema, "b.onb");
    EXPECT_EQ(Message(&schema), "b.onb contains an incorrect schema.");
    CMemoryException memory;
    EXPECT_EQ(Message(&memory), "Out of memory.");
    // The code has its top bit set, so it is written unsigned and cast to the signed LONG; the
    // message shows the same eight hex digits again.
    COleException ole(static_cast<LONG>(0x80030005u));
    EXPECT_EQ(Message(&ole), "An unexpected error occurred (code 0x80030005).");
    CUserException user;
    // A user exception has no text of its own: the call fails and leaves an empty string instead
    // of the '#' filling.
    EXPECT_EQ(Message(&user), "<none:>");
    // Every cause has a text.
    for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause) {
        CFileException e(cause);
        // rfind with position 0 can match only at the start, so this is a prefix test: 0 would
        // mean that the cause has no text. The loop counts on the causes being consecutive
        // numbers.
        EXPECT_NE(Message(&e).rfind("<none", 0), 0u) << cause;
    }
    for (int cause = CArchiveException::none; cause <= CArchiveException::badSchema; ++cause) {
        CArchiveException e(cause);
        EXPECT_NE(Message(&e).rfind("<none", 0), 0u) << cause;
    }
}

TEST(Exceptions, MessageIsCutOnACharacterBoundary) {
    // "Access to é..." : 10 bytes, then the two bytes of "é".
    CFileException e(CFileException::accessDenied, 13, "\u00e9t\u00e9");
    // The size includes the terminator: 11 leaves room for exactly the 10 bytes before the name.
    // With 12 only half of the two-byte character would fit, so it is dropped whole; 13 holds all
    // 12 bytes and the terminator.
    EXPECT_EQ(Message(&e, 11), "Access to ");
    EXPECT_EQ(Message(&e, 12), "Access to ");
    EXPECT_EQ(Message(&e, 13), "Access to \u00e9");
    UINT help = 99;
    char small[4];
    // A text that had to be cut still counts as success. help starts at 99 so that the 0 proves
    // the call wrote to it.
    EXPECT_TRUE(e.GetErrorMessage(small, sizeof small, &help));
    EXPECT_EQ(help, 0u);
}

TEST(Exceptions, ReportErrorGoesThroughTheMessageBoxHandler) {
    // The handler is shared by the whole process, so the previous one is kept and put back at the
    // end. The checks in between are EXPECTs, which do not leave the test early.
    AfxMessageBoxHandler previous = AfxSetMessageBoxHandler(Record);
    CArchiveException e(CArchiveException::endOfFile, "c.onb");
    EXPECT_EQ(e.ReportError(0x30), 2);
    EXPECT_EQ(shown.text, "An unexpected end of file was found while reading c.onb.");
    EXPECT_EQ(shown.type, 0x30u);
    CUserException user;
    // With no message of its own, the exception is shown with the string of the given id, and the
    // same id arrives as the help context.
    user.ReportError(0, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(shown.text, "Ready");
    EXPECT_EQ(shown.help, AFX_IDS_IDLEMESSAGE);
    // Neither a message nor an id is available here, so a fixed fallback text is shown.
    user.ReportError();
    EXPECT_EQ(shown.text, "No error message is available.");
    AfxSetMessageBoxHandler(previous);
    // Without a handler nothing can be shown: 0, as for a box that could not be made.
    AfxSetMessageBoxHandler(nullptr);
    EXPECT_EQ(e.ReportError(), 0);
    AfxSetMessageBoxHandler(previous);
}

TEST(Exceptions, OperatingSystemErrorsToCauses) {
    const struct {
        int error;
        int cause;
    } errnoRows[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},
        {EISDIR, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {ETXTBSY, CFileException::sharingViolation},
        {EAGAIN, CFileException::lockViolation},
        {ENOSPC, CFileException::diskFull},
        {EDQUOT, CFileException::diskFull},
        {EPIPE, CFileException::generic},
    };
    for (const auto& row : errnoRows)
        EXPECT_EQ(CFileException::ErrnoToException(row.error), row.cause) << row.error;
    const struct {
        LONG error;
        // These codes are numbered separately from errno, hence the second table and the second
        // function. 9999 takes the generic way out.
        int cause;
    } systemRows[] = {
        {0, CFileException::none},
        {2, CFileException::fileNotFound},
        {3, CFileException::badPath},
        {4, CFileException::tooManyOpenFiles},
        {5, CFileException::accessDenied},
        {6, CFileException::invalidFile},
        {16, CFileException::removeCurrentDir},
        {19, CFileException::accessDenied},
        {32, CFileException::sharingViolation},
        {33, CFileException::lockViolation},
        {38, CFileException::endOfFile},
        {112, CFileException::diskFull},
        {131, CFileException::badSeek},
        {9999, CFileException::generic},
    };
    for (const auto& row : systemRows)
        EXPECT_EQ(CFileException::OsErrorToException(row.error), row.cause) << row.error;

    try {
        CFileException::ThrowErrno(ENOSPC, "full.onb");
    } catch (CException* e) {
        auto* file = static_cast<CFileException*>(e);
        EXPECT_EQ(file->m_cause, CFileException::diskFull);
        // The untranslated error number is kept beside the cause, so the detail lost in the
        // translation can still be read.
        EXPECT_EQ(file->m_lOsError, ENOSPC);
        EXPECT_EQ(file->m_strFileName, "full.onb");
        e->Delete();
    }
}

TEST(Exceptions, OleResultOfAnyException) {
    COleException ole(static_cast<LONG>(0x80030002u));
    CMemoryException memory;
    CUserException user;
    // An OLE exception gives back the code it carries; the other kinds are mapped to a result by
    // their class.
    EXPECT_EQ(COleException::Process(&ole), static_cast<LONG>(0x80030002u));
    EXPECT_EQ(COleException::Process(&memory), static_cast<LONG>(0x8007000Eu));
    EXPECT_EQ(COleException::Process(&user), static_cast<LONG>(0x8000FFFFu));
}

TEST(Globals, ApplicationNameAndModules) {
    // Expects the default name on entry, so a test that changes the name must restore it, as this
    // one does below.
    EXPECT_STREQ(AfxGetAppName(), "Corvida");
    AfxSetAppName("Other");
    EXPECT_STREQ(AfxGetAppName(), "Other");
    AfxSetAppName("Corvida");
    EXPECT_NE(AfxGetInstanceHandle(), nullptr);
    // As long as no separate resource module is set, resources come from the program's own module.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}
