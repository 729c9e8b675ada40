// Fuzz target for the report editor's rich text reader: any bytes are read into a document
// and the document is written back. Reading must never crash, hang or read past the input,
// and whatever it kept must write out and read back as the same text.

#include "report/rtf_reader.h"
#include "report/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Documents lay out their text with fonts, which need the application object.
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static const bool platform = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);
    static QGuiApplication app(argc, argv);
    (void)platform;

    QTextDocument document;
    const rtf::ReadResult result =
        rtf::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), document);
    if (result.ok) {
        // What was kept writes out and reads back as the same paragraphs.
        const std::string written = rtf::WriteRtf(document);
        QTextDocument again;
        const rtf::ReadResult reread = rtf::ReadRtf(written, again);
        if (!reread.ok || reread.damaged || again.blockCount() != document.blockCount() ||
            again.toRawText() != document.toRawText())
            std::abort();
    }
    return 0;
}
