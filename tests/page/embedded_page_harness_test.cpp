// A graph page served to a container, through the embedding harness: a new object storage
// round-trips (created, drawn, saved, reopened, drawn the same), its picture reads back as SVG
// and PNG, another reader finds the page's stream and class at the root, the page's data
// given to a new object makes the same page, and damaged storages are refused without harm.

#include "external_programs.h"
#include "page/storage_format.h"

#include "platform/ole/compobj.h"
#include "platform/ole/storage.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct HarnessRun {
    int status = -1;
    std::string out;
    std::string err;
};

class EmbeddingHarness : public ::testing::Test {
protected:
    std::string File(const char* name) const { return dir.filePath(name).toStdString(); }

    HarnessRun Harness(const std::vector<std::string>& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CORVIDA_CONFIG", dir.filePath("config"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The harness's temporary files go to a folder of the test's own.
        QDir().mkpath(dir.filePath("tmp"));
        environment.insert("TMPDIR", dir.filePath("tmp"));
        process.setProcessEnvironment(environment);
        QStringList args;
        for (const std::string& argument : arguments)
            args << QString::fromStdString(argument);
        process.start(EMBED_HARNESS, args);
        HarnessRun run;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the harness did not finish";
            return run;
        }
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

    static QByteArray Contents(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The share of pixels that are not white.
    static double InkShare(const QImage& image) {
        qint64 ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                    ++ink;
        return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
    }

    QTemporaryDir dir;
};

TEST_F(EmbeddingHarness, ANewPageRoundTripsThroughItsObjectStorage) {
    const std::string storage = File("object.stg");
    const HarnessRun first = Harness(
        {"--new", "--label", "Served page", "--svg", File("first.svg"), "--png", File("first.png"), storage});
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    EXPECT_EQ(first.out, "created\nshown\ndata worksheet Data for Graph Page 1\noffers METAFILEPICT;Ostrel "
                         "Internal Data Stream;Ostrel Internal Data Stream.2\npicture 21590 27940\nsaved\n");

    // The picture: a letter page (8.5 x 11 in, in HIMETRIC) whose SVG parses with the page's
    // frame as its view box and whose PNG shows the text and the line.
    QSvgRenderer svg(QString::fromStdString(File("first.svg")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 816, 1056));
    QXmlStreamReader xml(Contents(File("first.svg")));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(Contents(File("first.svg")).contains("Served page"));
    const QImage picture(QString::fromStdString(File("first.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(816, 1056));
    const double ink = InkShare(picture);
    EXPECT_GT(ink, 0.001);
    EXPECT_LT(ink, 0.2);

    // Opened again, the page draws the same picture.
    const HarnessRun second = Harness({"--png", File("second.png"), "--no-save", storage});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out.substr(0, 7), "loaded\n");
    EXPECT_EQ(QImage(QString::fromStdString(File("second.png"))), picture);
}

// Another reader of compound files finds the page's stream at the root of the object storage
// and the class of a graph page on the root.
TEST_F(EmbeddingHarness, AnotherReaderFindsThePageAtTheRoot) {
    const std::string storage = File("object.stg");
    ASSERT_EQ(Harness({"--new", "--label", "x", storage}).status, 0);
    ASSERT_TRUE(testing::HasProgram("python3:olefile"));
    QProcess reader;
    reader.start(
        "/usr/bin/python3",
        {"-c",
         "import sys, olefile\n"
         "o = olefile.OleFileIO(sys.argv[1])\n"
         "print(sorted('/'.join(e) for e in o.listdir(streams=True, storages=True)))\n"
         "print(o.root.clsid)\n"
         "print(o.get_type('GPDoc Contents') == olefile.STGTY_STREAM, o.get_size('GPDoc Contents') > 0)\n",
         QString::fromStdString(storage)});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_EQ(reader.readAllStandardOutput().toStdString(), "['\\x01CompObj', 'GPDoc Contents']\n"
                                                            "6E73CA00-CE63-11CF-B59C-0000929132CE\n"
                                                            "True True\n");
}

// The data a container reads in the private format, given to a new object, makes the same
// page; a second object's own data is then what it was given.
TEST_F(EmbeddingHarness, ThePagesDataRoundTripsThroughThePrivateFormat) {
    ASSERT_EQ(
        Harness({"--new", "--label", "Data", "--data", File("a.dat"), "--png", File("a.png"), File("a.stg")})
            .status,
        0);
    const QByteArray data = Contents(File("a.dat"));
    ASSERT_FALSE(data.isEmpty());
    const HarnessRun given = Harness({"--new", "--set-data", File("a.dat"), "--data", File("b.dat"), "--png",
                                      File("b.png"), File("b.stg")});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("data set " + std::to_string(data.size()) + "\n"), std::string::npos);
    EXPECT_EQ(QImage(QString::fromStdString(File("b.png"))), QImage(QString::fromStdString(File("a.png"))));
    // Reopened, the object given the data still shows it.
    ASSERT_EQ(Harness({"--png", File("c.png"), "--no-save", File("b.stg")}).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(File("c.png"))), QImage(QString::fromStdString(File("a.png"))));
}

// A storage to hold a page is refused with a message, and left as it was, when it is not a
// compound file, is cut short, holds no page, or holds a page stream that does not read.
TEST_F(EmbeddingHarness, DamagedStoragesAreRefusedAndLeftAsTheyWere) {
    ASSERT_EQ(Harness({"--new", "--label", "x", File("good.stg")}).status, 0);
    const QByteArray good = Contents(File("good.stg"));
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(QString::fromStdString(File(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("garbage.stg", QByteArray("this is no compound file at all, only text"));
    write("cut.stg", good.left(700));
    // Compound files of our own: one without a page, one whose page stream is noise.
    auto compound = [&](const char* name, const char* stream, const QByteArray& bytes) {
        IStorage* root = nullptr;
        ASSERT_EQ(StgCreateDocfile(File(name).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                   &root),
                  S_OK);
        IStream* s = nullptr;
        ASSERT_EQ(root->CreateStream(stream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s),
                  S_OK);
        ULONG written = 0;
        s->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written);
        s->Release();
        root->Commit(STGC_DEFAULT);
        root->Release();
    };
    compound("nopage.stg", "Something Else", QByteArray(64, 'z'));
    compound("noise.stg", "GPDoc Contents", QByteArray(300, '\x7f'));

    struct Case {
        const char* name;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"garbage.stg", 2, "is not an object storage"},
        {"cut.stg", 2, "is not an object storage"},
        {"nopage.stg", 3, "holds no graph page"},
        {"noise.stg", 3, "holds no graph page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = Contents(File(c.name));
        const HarnessRun run = Harness({"--png", File("out.png"), File(c.name)});
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(Contents(File(c.name)), before);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(File("out.png"))));
    }
}

// An earlier program's OLE1 object (its native data a data file) opened as a notebook page
// converts: its data comes in as a worksheet, and the storage is written back as a notebook of
// this version without the OLE1 streams.
TEST_F(EmbeddingHarness, AnOle1ObjectConvertsIntoANotebook) {
    const std::string storage = File("ole1.stg");
    {
        IStorage* root = nullptr;
        ASSERT_EQ(
            StgCreateDocfile(storage.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
            S_OK);
        const std::string data = "Time\tSignal\n1\t10.5\n2\t21\n3\t31.5\n";
        std::string native;
        const auto length = static_cast<std::uint32_t>(data.size() + 4);
        for (int shift = 0; shift < 32; shift += 8)
            native += static_cast<char>((length >> shift) & 0xFF);
        native += "SKIP" + data;
        for (const char* name : {"\001Ole10Native", "\001Ole10ItemName"}) {
            IStream* stream = nullptr;
            ASSERT_EQ(
                root->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream),
                S_OK);
            ULONG written = 0;
            stream->Write(native.data(), static_cast<ULONG>(native.size()), &written);
            stream->Release();
        }
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
    }
    const HarnessRun run = Harness({"--notebook", storage});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out, "loaded\nno item\nsaved\n");

    ASSERT_TRUE(testing::HasProgram("python3:olefile"));
    QProcess reader;
    reader.start("/usr/bin/python3",
                 {"-c",
                  "import sys, olefile\n"
                  "o = olefile.OleFileIO(sys.argv[1])\n"
                  "names = ['/'.join(e) for e in o.listdir(streams=True, storages=True)]\n"
                  "print(any(n.startswith('\\x01Ole10') for n in names))\n"
                  "print(sorted(n for n in names if not n.startswith(('\\x01', '\\x05'))))\n"
                  "print(o.get_size('Data 1ONB/ONBContents') > 0)\n",
                  QString::fromStdString(storage)});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_EQ(reader.readAllStandardOutput().toStdString(),
              "False\n['Data 1ONB', 'Data 1ONB/ONBContents', 'Data 1ONB/ONBSummaryInformation', 'Data "
              "1ONB/ONBVersion', "
              "'ONBDirectory', 'ONBNotebookInfo', 'ONBSummaryInformation', 'ONBVersion']\nTrue\n");
    // No temporary copy stays behind.
    EXPECT_TRUE(QDir(dir.filePath("tmp")).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// A page object of the earlier version (its storage's class that version's graph object)
// opens as an object of that version: with nothing the earlier format cannot hold it draws
// without a question, and its save keeps the earlier class on the storage.
TEST_F(EmbeddingHarness, AnEarlierGraphObjectKeepsItsVersionAndClass) {
    const std::string storage = File("earlier.stg");
    ASSERT_EQ(Harness({"--new", "--label", "Earlier", "--png", File("new.png"), storage}).status, 0);
    {
        IStorage* root = nullptr;
        ASSERT_EQ(StgOpenStorage(storage.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                 &root),
                  S_OK);
        ASSERT_EQ(WriteClassStg(root, CLSID_PageData28), S_OK);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
    }
    const HarnessRun run = Harness({"--png", File("earlier.png"), storage});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QImage(QString::fromStdString(File("earlier.png"))),
              QImage(QString::fromStdString(File("new.png"))));
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(storage.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              S_OK);
    CLSID clsid = CLSID_NULL;
    EXPECT_EQ(ReadClassStg(root, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_PageData28);
    root->Release();
}

} // namespace
