// Copying an earlier program's OLE1 object out of its storage: the data after its length and
// the skipped word lands in a new temporary file; taken names are never touched; a stream
// too short for its length, or without a length, fails and leaves no file behind.

#include "notebook_test_util.h"
#include "stream_bytes.h"

#include "notebook/cvd_notebook_doc.h"

#include "platform/classlib/exception.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>

using namespace nbtest;

namespace {

class Ole1Notebook : public OCVDNotebookDoc {
public:
    Ole1Notebook() { m_bAutoDelete = FALSE; }
    ~Ole1Notebook() override {
        if (m_lpRootStg)
            m_lpRootStg->Release();
        m_lpRootStg = nullptr;
    }
    // A root in memory holding the native stream with these bytes (none: no stream).
    void MakeRoot(const std::string* native) {
        ASSERT_EQ(StgCreateDocfile(nullptr,
                                   STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                                   0, &m_lpRootStg),
                  S_OK);
        if (!native)
            return;
        IStream* stream = nullptr;
        ASSERT_EQ(m_lpRootStg->CreateStream(kOle1NativeStream,
                                            STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream),
                  S_OK);
        ULONG written = 0;
        ASSERT_EQ(stream->Write(native->data(), static_cast<ULONG>(native->size()), &written), S_OK);
        stream->Release();
    }
};

std::string NativeData(std::uint32_t length, const std::string& skipped, const std::string& data) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((length >> shift) & 0xFF);
    return bytes + skipped + data;
}

class Ole1Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        if (old)
            oldTemp = old;
        hadTemp = old != nullptr;
        setenv("TMPDIR", dir.Path().c_str(), 1);
    }
    void TearDown() override {
        if (hadTemp)
            setenv("TMPDIR", oldTemp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    QStringList TempFiles() const { return QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files); }
    std::string Name(int i) const {
        char name[32];
        std::snprintf(name, sizeof name, "/~Ole1%03d.CVD", i);
        return dir.Path() + name;
    }
    // The cause of the file exception the conversion throws, -1 for another exception, -2 for
    // none.
    int ConversionFailure(Ole1Notebook& doc) {
        CString path;
        try {
            doc.ConvertOle1Object(path);
        } catch (CFileException* e) {
            const int cause = e->m_cause;
            e->Delete();
            return cause;
        } catch (CException* e) {
            e->Delete();
            return -1;
        }
        return -2;
    }

    TempDir dir;
    std::string oldTemp;
    bool hadTemp = false;
};

TEST_F(Ole1Conversion, TheDataAfterTheSkippedWordIsCopiedInPiecesToTheFirstFreeName) {
    // Larger than one copy piece, so the copy takes several.
    std::string data;
    for (int i = 0; i < 0x8000 * 2 + 123; ++i)
        data += static_cast<char>(i * 7 % 251);
    const std::string native = NativeData(static_cast<std::uint32_t>(data.size() + 4), "SKIP", data);
    QFile taken(QString::fromStdString(Name(0)));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's");
    taken.close();

    Ole1Notebook doc;
    doc.MakeRoot(&native);
    CString path;
    ASSERT_TRUE(doc.ConvertOle1Object(path));
    EXPECT_EQ(path.str(), Name(1));
    QFile copied(QString::fromStdString(Name(1)));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll().toStdString(), data);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("someone else's"));
}

TEST_F(Ole1Conversion, TwentyTakenNamesFailWithAFileExceptionAndReplaceNone) {
    for (int i = 0; i < kOle1TempNameTries; ++i) {
        QFile taken(QString::fromStdString(Name(i)));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("x");
    }
    const std::string native = NativeData(8, "SKIP", "DATA");
    Ole1Notebook doc;
    doc.MakeRoot(&native);
    EXPECT_GE(ConversionFailure(doc), 0);
    EXPECT_EQ(TempFiles().size(), kOle1TempNameTries);
    for (int i = 0; i < kOle1TempNameTries; ++i) {
        QFile taken(QString::fromStdString(Name(i)));
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readAll(), QByteArray("x"));
    }
}

TEST_F(Ole1Conversion, DamagedNativeDataFailsAndLeavesNoFile) {
    struct Case {
        const char* what;
        std::string native;
        int cause; // -1: not a file exception
    };
    const Case cases[] = {
        {"no length", std::string("\x08\x00", 2), -1},
        {"a length below the skipped word", NativeData(3, "SKIP", "DATA"), CFileException::invalidFile},
        {"less data than the length says", NativeData(100, "SKIP", "DATA"), CFileException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ole1Notebook doc;
        doc.MakeRoot(&c.native);
        EXPECT_EQ(ConversionFailure(doc), c.cause);
        EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(",").toStdString();
    }
}

TEST_F(Ole1Conversion, AStorageWithoutNativeDataFailsWithItsStreamError) {
    Ole1Notebook doc;
    doc.MakeRoot(nullptr);
    EXPECT_EQ(ConversionFailure(doc), CFileException::OsErrorToException(STG_E_FILENOTFOUND));
    EXPECT_TRUE(TempFiles().isEmpty());
}

} // namespace

namespace {

std::string StreamBytes(IStorage* root, const char* name) {
    HRESULT opened = S_OK;
    std::string bytes = testing::StreamBytes(root, name, &opened);
    return FAILED(opened) ? "<none>" : bytes;
}

// An OLE1 object opened as an embedding that cannot be converted (a conversion is pending on
// the storage already, or there is no page view to import it into) fails the open and leaves
// the object's data where it was: nothing is written back over it.
TEST_F(Ole1Conversion, AnObjectThatIsNotConvertedKeepsItsStorage) {
    for (const bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "conversion pending" : "no page view");
        const std::string native = NativeData(8, "SKIP", "1\t2\n");
        Ole1Notebook doc;
        doc.MakeRoot(&native);
        doc.SetOpenedOnRequest(TRUE);
        if (pending) {
            ASSERT_EQ(SetConvertStg(doc.GetRootStorage(), TRUE), S_OK);
        }
        EXPECT_FALSE(doc.OnOpenDocument(nullptr));
        EXPECT_FALSE(doc.IsOle1Converted());
        EXPECT_EQ(StreamBytes(doc.GetRootStorage(), kOle1NativeStream), native);
        EXPECT_TRUE(TempFiles().isEmpty());
    }
}

} // namespace
