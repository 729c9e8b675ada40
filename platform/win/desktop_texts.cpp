// The texts of a desktop registration: the desktop entry, in freedesktop.org's desktop entry
// format, and the shared-mime-info package.
#include "platform/win/desktop_files.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <cstdio>

namespace win {
namespace {

// A value of type string or localestring: a backslash and the control characters the format
// names are escaped.
std::string EscapeValue(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One argument of the Exec key: quoted when it holds a reserved character, with '"', '`', '$'
// and '\' escaped inside the quotes; a '%' is doubled, as the field codes take it. The value's
// own escaping (EscapeValue) comes on top.
std::string ExecArgument(std::string_view argument) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool quoted = argument.find_first_of(kReserved) != std::string_view::npos;
    std::string out = quoted ? "\"" : "";
    for (const char c : argument) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\'))
            out += '\\';
        if (c == '%')
            out += '%';
        out += c;
    }
    if (quoted)
        out += '"';
    return out;
}

// A content test's bytes as shared-mime-info's string values write them: printable ASCII as
// it is, a backslash doubled, every other byte as \xHH.
QString MagicValue(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return QString::fromStdString(out);
}

void WriteMatch(QXmlStreamWriter& xml, const MimeMagic& magic) {
    xml.writeStartElement("match");
    xml.writeAttribute("type", "string");
    xml.writeAttribute("value", MagicValue(magic.bytes));
    xml.writeAttribute("offset", QString::fromStdString(magic.offset));
    for (const MimeMagic& inner : magic.anyOf)
        WriteMatch(xml, inner);
    xml.writeEndElement();
}

} // namespace

std::string DesktopEntryText(const DesktopRegistration& registration) {
    std::string types;
    for (const MimeTypeInfo& type : registration.types)
        types += type.type + ";";
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n";
    text += "Name=" + EscapeValue(registration.name) + "\n";
    text += "GenericName=" + EscapeValue(registration.genericName) + "\n";
    text += "Comment=" + EscapeValue(registration.comment) + "\n";
    text += "Icon=" + EscapeValue(registration.id) + "\n";
    text += "TryExec=" + EscapeValue(registration.program) + "\n";
    text += "Exec=" + EscapeValue(ExecArgument(registration.program) + " %f") + "\n";
    text += "Terminal=false\n";
    text += "Categories=" + registration.categories + "\n";
    text += "MimeType=" + types + "\n";
    return text;
}

std::string MimePackageText(const DesktopRegistration& registration) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDefaultNamespace("http://www.freedesktop.org/standards/shared-mime-info");
    xml.writeStartElement("mime-info");
    for (const MimeTypeInfo& type : registration.types) {
        xml.writeStartElement("mime-type");
        xml.writeAttribute("type", QString::fromStdString(type.type));
        xml.writeTextElement("comment", QString::fromStdString(type.comment));
        if (!type.subClassOf.empty()) {
            xml.writeEmptyElement("sub-class-of");
            xml.writeAttribute("type", QString::fromStdString(type.subClassOf));
        }
        xml.writeEmptyElement("icon");
        xml.writeAttribute("name", QString::fromStdString(registration.id));
        for (const std::string& glob : type.globs) {
            xml.writeEmptyElement("glob");
            xml.writeAttribute("pattern", QString::fromStdString(glob));
        }
        if (!type.magic.empty()) {
            xml.writeStartElement("magic");
            xml.writeAttribute("priority", QString::number(type.magicPriority));
            for (const MimeMagic& magic : type.magic)
                WriteMatch(xml, magic);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

} // namespace win
