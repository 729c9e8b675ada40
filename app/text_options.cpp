// The page engine's default text attributes, kept between runs in the profile section
// "Text Options": read at start-up and given to the engine's default-attribute object, whose
// first text object new texts copy; written back at shutdown.
#include "app/cvd_notebook_app.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/textdlg/textdlg_api.h"
#include "platform/classlib/exception.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSection = "Text Options";
constexpr std::size_t kFaceChars = 31;

// Enumeration callback: stores a text object through the context, which carries the address of the
// caller's handle, and returns TRUE. Other kinds give FALSE and leave that handle untouched.
BOOL KeepFirstTextObject(pagewin::Handle object, LPARAM, LPARAM context) {
    auto* getKind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!getKind || getKind(object) != static_cast<int>(pagewin::Kind::Text))
        return FALSE;
    *reinterpret_cast<pagewin::Handle*>(context) = object;
    return TRUE;
}

// The default-attribute object's first text object; 0 when there is none.
pagewin::Handle FindDefaultTextObject(HINSTANCE instance) {
    auto* defaultObject = pagewin::Entry<pagewin::Ordinal::DefaultObject>();
    auto* newEnumerator = pagewin::Entry<pagewin::Ordinal::NewEnumerator>();
    auto* setEnumerator = pagewin::Entry<pagewin::Ordinal::SetEnumerator>();
    if (!defaultObject || !newEnumerator || !setEnumerator)
        return 0;
    const pagewin::Handle defaults = defaultObject(instance);
    if (!defaults)
        return 0;
    const pagewin::Handle enumerator = newEnumerator(defaults);
    pagewin::Handle found = 0;
    // The context is set before the callback because found is read straight after the callback is
    // set; by then KeepFirstTextObject must already have had somewhere to store its result. If
    // either step fails, found stays 0.
    if (enumerator && setEnumerator(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&found)) ==
                          pagewin::kResultOk)
        setEnumerator(enumerator, pagewin::kEnumCallback, reinterpret_cast<LPARAM>(&KeepFirstTextObject));
    return found;
}

// A colour is kept as its decimal value followed by the letter l.
CString ColourText(COLORREF colour) {
    char text[16];
    // The trailing l is a literal letter after the %lu conversion: 255 becomes "255l". Ten digits,
    // the letter and the terminator fit easily in the buffer.
    std::snprintf(text, sizeof(text), "%lul", static_cast<unsigned long>(colour));
    return CString(text);
}

} // namespace

// Overlays the profile on the engine's own defaults. The record is first filled from the default
// text object, and each value then serves as the fallback for its profile key, so a missing key
// keeps the engine's setting.
void OCVDNotebookApp::ReadTextOptions() {
    const pagewin::Handle text = FindDefaultTextObject(m_hInstance);
    auto* read = textdlg::Entry<textdlg::Ordinal::ReadTextAttributes>();
    auto* apply = textdlg::Entry<textdlg::Ordinal::ApplyTextAttributes>();
    if (!text || !read || !apply)
        return;
    textdlg::TextAttributeRecord record;
    record.recordSize = textdlg::kRecordSize;
    if (!read(text, &record))
        return;
    try {
        // The order matters: record.faceName is the fallback here, so it may be cleared only after
        // face holds its own copy. The clearing is needed because strncpy adds no terminator when
        // the name has kFaceChars characters or more.
        const CString face = GetProfileString(kSection, "Name", record.faceName);
        std::memset(record.faceName, 0, sizeof(record.faceName));
        std::strncpy(record.faceName, face, kFaceChars);
        record.italic = static_cast<LONG>(GetProfileInt(kSection, "Italic", record.italic));
        record.weight = static_cast<LONG>(GetProfileInt(kSection, "Weight", record.weight));
        record.underline = static_cast<LONG>(GetProfileInt(kSection, "Underline", record.underline));
        record.size = static_cast<LONG>(GetProfileInt(kSection, "Size", record.size));
        const CString colour = GetProfileString(kSection, "Color", ColourText(record.colour));
        // strtoul stops at the letter that ColourText appends, so "255l" reads as 255.
        record.colour = static_cast<COLORREF>(std::strtoul(colour, nullptr, 10));
        record.lineSpacing = static_cast<LONG>(GetProfileInt(kSection, "LineSpacing", record.lineSpacing));
        record.alignment = static_cast<LONG>(GetProfileInt(kSection, "Alignment", record.alignment));
        record.rotation = static_cast<LONG>(GetProfileInt(kSection, "Rotation", record.rotation));
    } catch (CException* e) {
        e->Delete();
        // Leaves before apply, so a record only partly read from the profile never reaches the
        // engine.
        return;
    }
    apply(text, &record);
}

// Saves what the default text object holds now, not what ReadTextOptions once read, so changes
// made during the run are kept. The section, key names and colour form must match those in
// ReadTextOptions. When the object or its attributes cannot be had, the profile keeps its earlier
// values.
void OCVDNotebookApp::WriteTextOptions() {
    const pagewin::Handle text = FindDefaultTextObject(m_hInstance);
    auto* read = textdlg::Entry<textdlg::Ordinal::ReadTextAttributes>();
    if (!text || !read)
        return;
    textdlg::TextAttributeRecord record;
    record.recordSize = textdlg::kRecordSize;
    if (!read(text, &record))
        return;
    WriteProfileString(kSection, "Name", record.faceName);
    WriteProfileInt(kSection, "Italic", record.italic);
    WriteProfileInt(kSection, "Weight", record.weight);
    WriteProfileInt(kSection, "Underline", record.underline);
    WriteProfileInt(kSection, "Size", record.size);
    WriteProfileString(kSection, "Color", ColourText(record.colour));
    WriteProfileInt(kSection, "LineSpacing", record.lineSpacing);
    WriteProfileInt(kSection, "Alignment", record.alignment);
    WriteProfileInt(kSection, "Rotation", record.rotation);
}
