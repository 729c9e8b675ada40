// The Text Properties dialog: a text object's text, face, size, style, alignment, rotation
// and colour.

#include "engines/textdlg/text_dialog.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "engines/textdlg/text_record.h"
#include "engines/textdlg/textdlg_dialog_ids.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/globals.h"
#include "platform/ui/common_dialogs.h"

#include <cmath>
#include <cstring>
#include <string>

namespace textdlg {
namespace {

// Text sizes are kept in thousandths of an inch; a point is 1/72 inch.
constexpr double kThousandthsPerPoint = 1000.0 / 72.0;
// In thousandths of an inch: 20000 is 20 inches or 1440 points, and 1 is 0.072 point.
constexpr LONG kSmallestSize = 1;
constexpr LONG kLargestSize = 20000;
constexpr double kFullTurn = 360.0;

// The page engine's entries, as registered at the time of the call.
struct PageEngine {
    pagewin::GetAttributeFn* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    pagewin::SetAttributeFn* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    pagewin::GetKindFn* kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    // Selection and IsKind call through these pointers untested, so this must hold before either
    // is used.
    bool Complete() const { return get && set && kind; }

    // Asks the window for its page, then the page for its selection; 0 when the window answers
    // with no page, which IsKind takes as no match.
    pagewin::Handle Selection(HWND pageWindow) const {
        const auto page =
            static_cast<pagewin::Handle>(SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
        return page ? static_cast<pagewin::Handle>(get(page, pagewin::kPageSelection, 0)) : 0;
    }
    bool IsKind(pagewin::Handle object, pagewin::Kind wanted) const {
        return object && kind(object) == static_cast<int>(wanted);
    }
};

class TextDialog : public CDialog {
public:
    // Turns record units into what the controls show: size 1000 becomes 72 points, rotation 450
    // becomes 45 degrees, and a weight of kWeightBold or more ticks the bold box.
    TextDialog(CWnd* parent, const std::string& text, const TextAttributeRecord& record)
        : CDialog(kTextDialog, parent), text(text.c_str()), record(record), face(record.faceName),
          points(record.size / kThousandthsPerPoint), bold(record.weight >= pagewin::kWeightBold),
          italic(record.italic != 0), underline(record.underline != 0), alignment(record.alignment),
          degrees(record.rotation / 10.0) {}

    // Serves both directions: it fills the controls on opening and reads them back on OK. As in
    // MFC, Fail leaves by an exception, so a failed check skips the later exchanges and Store, and
    // the record keeps its values.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kTextEdit, text);
        Check(dx, text.GetLength() <= static_cast<int>(pagewin::kTextBytes), "The text is too long.");
        DDX_Text(dx, kFaceEdit, face);
        // Strictly less than the field's 32 bytes, which leaves room for the terminating zero.
        Check(dx, !face.IsEmpty() && face.GetLength() < static_cast<int>(sizeof record.faceName),
              "Type a font name of at most 31 bytes.");
        DDX_Text(dx, kSizeEdit, points);
        // Rounded before the range check, so the value tested is the one stored: 12 points give
        // 166.67, stored as 167.
        const double size = std::round(points * kThousandthsPerPoint);
        Check(dx, size >= kSmallestSize && size <= kLargestSize,
              "The size must lie between 0.1 and 1440 points.");
        DDX_Check(dx, kBoldCheck, bold);
        DDX_Check(dx, kItalicCheck, italic);
        DDX_Check(dx, kUnderlineCheck, underline);
        DDX_Radio(dx, kAlignLeftRadio, alignment);
        // DDX_Radio gives the button's place in its group, 0 for left, and -1 when none is chosen.
        Check(dx, alignment >= 0, "Choose an alignment.");
        DDX_Text(dx, kRotationEdit, degrees);
        Check(dx, degrees >= 0 && degrees < kFullTurn, "The rotation must lie from 0 up to 360 degrees.");
        if (dx->m_bSaveAndValidate)
            Store(static_cast<LONG>(size));
    }
    // Works on the dialog's own copy of the record, so cancelling drops the new colour.
    void OnColour() { ui::ChangeColor(m_hWnd, record.colour); }

    CString text;
    TextAttributeRecord record;

private:
    static void Check(CDataExchange* dx, bool ok, const char* message) {
        if (dx->m_bSaveAndValidate && !ok) {
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            dx->Fail();
        }
    }
    // The checked values into the record; a weight is kept unless bold was switched.
    void Store(LONG size) {
        // Clearing the whole field first ends the name with a zero and leaves no tail of a longer
        // old name; ApplyTextAttributes refuses a face without a terminator.
        std::memset(record.faceName, 0, sizeof record.faceName);
        std::memcpy(record.faceName, face.GetString(), static_cast<std::size_t>(face.GetLength()));
        record.size = size;
        if (bold != (record.weight >= pagewin::kWeightBold))
            record.weight = bold ? pagewin::kWeightBold : pagewin::kWeightNormal;
        record.italic = italic;
        record.underline = underline;
        record.alignment = alignment;
        // Tenths of a degree. The remainder is needed because 359.96 passes the range check but
        // rounds to 3600, which must become 0.
        record.rotation = std::lround(degrees * 10) % 3600;
    }

    CString face;
    double points;
    int bold;
    int italic;
    int underline;
    int alignment;
    double degrees;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TextDialog, CDialog)
    ON_BN_CLICKED(kColourButton, OnColour)
END_MESSAGE_MAP()

// Runs the dialog on the text object and writes the text and then its attributes; when the
// attributes are refused the text is put back, so that nothing changes.
BOOL EditText(pagewin::Handle object, HWND pageWindow) {
    TextAttributeRecord record;
    // Must be set before the call, since ReadTextAttributes refuses a record of any other size.
    // Reading the whole record also carries line spacing, which has no control here, through
    // unchanged.
    record.recordSize = kRecordSize;
    if (!ReadTextAttributes(object, &record))
        return FALSE;
    std::string previous;
    pagewin::GetText(object, pagewin::kTextString, previous);
    TextDialog dialog(CWnd::FromHandle(pageWindow), previous, record);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (pagewin::SetText(object, pagewin::kTextString, dialog.text.GetString()) != pagewin::kResultOk)
        return FALSE;
    // ApplyTextAttributes puts the old attributes back itself when one is refused, so only the
    // text is left to undo here.
    if (!ApplyTextAttributes(object, &dialog.record)) {
        pagewin::SetText(object, pagewin::kTextString, previous);
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL EditTextProperties(HWND pageWindow) {
    const PageEngine engine;
    if (!engine.Complete() || !IsWindow(pageWindow))
        return FALSE;
    const pagewin::Handle selected = engine.Selection(pageWindow);
    if (!engine.IsKind(selected, pagewin::Kind::Text))
        return FALSE;
    return EditText(selected, pageWindow);
}

BOOL EditAxisTextProperties(HWND pageWindow) {
    const PageEngine engine;
    if (!engine.Complete() || !IsWindow(pageWindow))
        return FALSE;
    pagewin::Handle text = engine.Selection(pageWindow);
    // An axis is swapped for its text object. The test below then covers both routes, and also
    // turns away an axis that answers 0 and a selection of another kind.
    if (engine.IsKind(text, pagewin::Kind::Axis))
        text = static_cast<pagewin::Handle>(engine.get(text, pagewin::kAxisTextObject, 0));
    if (!engine.IsKind(text, pagewin::Kind::Text))
        return FALSE;
    return EditText(text, pageWindow);
}

} // namespace textdlg
