// An independent reader, Debian's unrtf, reads what the rich text writer writes: its HTML
// translation, read back by Qt, holds the same text line for line.

#include "external_programs.h"
#include "report/rtf_writer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

namespace rtf {
namespace {

constexpr const char* kUnrtf = "/usr/bin/unrtf";

// The lines of a text with runs of blanks (tabs and no-break spaces too) as one space, list
// bullets dropped and empty lines left out.
QStringList Lines(QString text) {
    text.replace(QChar::Nbsp, ' ');
    text.remove(QChar(0x2022));
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

TEST(RtfUnrtfTest, UnrtfReadsTheSameTextFromWhatWeWrite) {
    ASSERT_TRUE(testing::HasProgram("unrtf"));

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies({"Arial"});
    plain.setFontPointSize(11);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    cursor.insertText("Results of the fit ", plain);
    cursor.insertText("in bold red", bold);
    cursor.insertBlock();
    cursor.insertText(
        QString::fromUtf8("Caf\u00e9 \u00fcber \u20ac5 \u03b1=0.5 \u4f60\u597d braces { } and \\ "
                          "a\tb") +
            QChar::LineSeparator + "after a line break",
        plain);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText("A picture: ", plain);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    document.addResource(QTextDocument::ImageResource, QUrl("blue"), image);
    QTextImageFormat picture;
    picture.setName("blue");
    cursor.insertImage(picture);
    cursor.insertText(" and text after it", plain);
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.createList(bullets);
    cursor.insertText("first point", plain);
    cursor.insertBlock();
    cursor.insertText("second point", plain);
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("The end.", plain);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("written.rtf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = WriteRtf(document);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QProcess unrtf;
    unrtf.setWorkingDirectory(folder.path());
    unrtf.start(kUnrtf, {"--html", "--nopict", path});
    ASSERT_TRUE(unrtf.waitForFinished(30000));
    ASSERT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().toStdString();
    QTextDocument translated;
    translated.setHtml(QString::fromUtf8(unrtf.readAllStandardOutput()));

    // The image is no text: unrtf leaves it out and Qt shows it as one object character.
    QString ours = document.toPlainText();
    ours.remove(QChar::ObjectReplacementCharacter);
    EXPECT_EQ(Lines(translated.toPlainText()), Lines(ours));
    EXPECT_EQ(Lines(ours).size(), 7);
}

} // namespace
} // namespace rtf
