// The graph property pages: the graph's name, the axis scale and the plot's symbol.

#include "engines/grafprop/property_pages.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/globals.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/controls/messages.h"
#include "platform/win/last_error.h"

#include <iterator>
#include <vector>

namespace grafprop {
namespace {

constexpr int kLongestGraphName = 255;

// The page engine's entries, as registered at the time of the call, and the objects of a
// page window's current graph.
struct PageEngine {
    pagewin::GetAttributeFn* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    pagewin::SetAttributeFn* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    // ShowPropertyPage tests this once before it runs a page, which is why the methods below and
    // the page functions call get and set without testing them.
    bool Complete() const { return get && set; }

    // A zero object gives zero without a call, so reads can be chained. With no current graph,
    // CurrentPlot gives 0, the axis read from it is 0 too, and the page function needs just one
    // test at the end.
    pagewin::Handle Read(pagewin::Handle object, UINT code, LPARAM index = 0) const {
        return object ? static_cast<pagewin::Handle>(get(object, code, index)) : 0;
    }
    pagewin::Handle CurrentGraph(HWND pageWindow) const {
        const auto page =
            static_cast<pagewin::Handle>(SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
        return Read(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex);
    }
    pagewin::Handle CurrentPlot(HWND pageWindow) const {
        return Read(CurrentGraph(pageWindow), pagewin::kGraphCurrentPlot);
    }
};

// The writes a page makes, all of them attempted; true when every one succeeded.
class Writes {
public:
    // Only a reference to the engine is held, so the engine must outlive this object.
    explicit Writes(const PageEngine& engine) : engine_(engine) {}
    void operator()(pagewin::Handle object, UINT code, LPARAM value) {
        // The compound &= always evaluates its right side, so a write is still made after an
        // earlier one has failed; an && here would skip it. One failure leaves ok_ false for good.
        ok_ &= engine_.set(object, code, value) == pagewin::kResultOk;
    }
    bool ok() const { return ok_; }

private:
    const PageEngine& engine_;
    bool ok_ = true;
};

class GraphDialog : public CDialog {
public:
    GraphDialog(CWnd* parent, const char* name) : CDialog(kGraphDialog, parent), name(name) {}
    // The exchange runs in both directions: it fills the edit box when the dialog opens and reads
    // it back on OK, when the length limit is applied.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kGraphNameEdit, name);
        DDV_MaxChars(dx, name, kLongestGraphName);
    }
    CString name;
};

class AxisScaleDialog : public CDialog {
public:
    explicit AxisScaleDialog(CWnd* parent) : CDialog(kAxisScaleDialog, parent) {}
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kAxisFromEdit, from);
        DDX_Text(dx, kAxisToEdit, to);
        // Written as a negated "less than" so that equal ends and a NaN are refused too. It must
        // come before the step's check, which takes to - from as a positive length. The tests
        // apply only when values are being saved, so an axis with unusual ends can still be shown.
        if (dx->m_bSaveAndValidate && !(from < to)) {
            AfxMessageBox("The axis must end above the value it starts at.", MB_ICONEXCLAMATION);
            dx->Fail();
        }
        DDX_Check(dx, kAxisAutomaticCheck, automatic);
        DDX_Text(dx, kAxisStepEdit, step);
        // For an axis from 0 to 10, steps of 0, 2.5 and 10 pass, while -1 and 11 are refused. The
        // automatic box makes no difference to this test.
        if (dx->m_bSaveAndValidate && !(step >= 0 && step <= to - from)) {
            AfxMessageBox("The tick step must lie between 0 (automatic) and the axis's length.",
                          MB_ICONEXCLAMATION);
            dx->Fail();
        }
    }
    double from = 0;
    double to = 0;
    double step = 0;
    int automatic = 0;
};

// Symbol names in the order of pagewin::SymbolType.
constexpr const char* kSymbolNames[] = {
    "None",
    "Circle",
    "Square",
    "Triangle Up",
    "Triangle Down",
    "Diamond",
    "Plus",
    "Cross",
    "Star",
    "Dot",
    "Filled Circle",
    "Filled Square",
    "Filled Triangle Up",
    "Filled Triangle Down",
    "Filled Diamond",
};

class SymbolDialog : public CDialog {
public:
    SymbolDialog(CWnd* parent, int type, COLORREF colour)
        : CDialog(kSymbolDialog, parent), type(type), colour(colour) {}
    // The names go in before the base class runs, because its OnInitDialog does the first data
    // exchange, and DDX_CBIndex can only select a row that already exists.
    BOOL OnInitDialog() override {
        const HWND combo = ::GetDlgItem(m_hWnd, kSymbolTypeCombo);
        for (const char* name : kSymbolNames)
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_CBIndex(dx, kSymbolTypeCombo, type);
        // DDX_CBIndex reads -1 when no row is selected, which also happens if the plot's type had
        // no row in the list and the user chose none.
        if (dx->m_bSaveAndValidate && type < 0) {
            AfxMessageBox("Choose a symbol.", MB_ICONEXCLAMATION);
            dx->Fail();
        }
    }
    // Only the dialog's own colour is involved here; RunSymbolPage writes it to the plot after OK,
    // so Cancel leaves the plot's colour alone.
    void OnColour() { ui::ChangeColor(m_hWnd, colour); }
    int type;
    COLORREF colour;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SymbolDialog, CDialog)
    ON_BN_CLICKED(kSymbolColourButton, OnColour)
END_MESSAGE_MAP()

int RunGraphPage(const PageEngine& engine, HWND pageWindow, CWnd* parent) {
    const pagewin::Handle graph = engine.CurrentGraph(pageWindow);
    if (!graph)
        return kPropertiesUnchanged;
    // The buffer starts zeroed and its last byte is set to null again after the read, so the name
    // ends within the buffer whatever was copied into it.
    std::vector<char> name(pagewin::kTextBytes + 1, '\0');
    engine.get(graph, pagewin::kGraphName, reinterpret_cast<LPARAM>(name.data()));
    name.back() = '\0';
    GraphDialog dialog(parent, name.data());
    if (dialog.DoModal() != IDOK)
        return kPropertiesUnchanged;
    Writes write(engine);
    write(graph, pagewin::kGraphName, reinterpret_cast<LPARAM>(dialog.name.GetString()));
    return write.ok() ? kPropertiesChanged : kPropertiesUnchanged;
}

int RunAxisScalePage(const PageEngine& engine, HWND pageWindow, CWnd* parent) {
    // This is zero when the graph, the plot or the axis is missing, so the single test below
    // covers all three.
    const pagewin::Handle axis = engine.Read(engine.CurrentPlot(pageWindow), pagewin::kPlotAxis);
    if (!axis)
        return kPropertiesUnchanged;
    AxisScaleDialog dialog(parent);
    // The three real values travel by address, with the dialog's members as their buffers; the
    // scale is the call's own result. A different member type would break the reads here and the
    // writes below.
    engine.get(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&dialog.from));
    engine.get(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&dialog.to));
    engine.get(axis, pagewin::kAxisStep, reinterpret_cast<LPARAM>(&dialog.step));
    const auto scale = static_cast<DWORD>(engine.get(axis, pagewin::kAxisScale, 0));
    // Only the low byte of the scale is compared, so bits above it do not affect whether the box
    // starts out checked.
    dialog.automatic = (scale & 0xFF) == pagewin::kScaleAutomatic;
    if (dialog.DoModal() != IDOK)
        return kPropertiesUnchanged;
    Writes write(engine);
    write(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&dialog.from));
    write(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&dialog.to));
    write(axis, pagewin::kAxisStep, reinterpret_cast<LPARAM>(&dialog.step));
    write(axis, pagewin::kAxisScale, dialog.automatic ? pagewin::kScaleAutomatic : pagewin::kScaleFixed);
    return write.ok() ? kPropertiesChanged : kPropertiesUnchanged;
}

int RunSymbolPage(const PageEngine& engine, HWND pageWindow, CWnd* parent) {
    const pagewin::Handle plot = engine.CurrentPlot(pageWindow);
    if (!plot)
        return kPropertiesUnchanged;
    // The type doubles as a row number in the dialog's list, so kSymbolNames must stay in step
    // with the values of the type.
    const auto type = static_cast<int>(engine.get(plot, pagewin::kSymbolType, 0));
    const auto colour = static_cast<COLORREF>(engine.get(plot, pagewin::kSymbolColour, 0));
    SymbolDialog dialog(parent, type, colour);
    if (dialog.DoModal() != IDOK)
        return kPropertiesUnchanged;
    Writes write(engine);
    write(plot, pagewin::kSymbolType, dialog.type);
    write(plot, pagewin::kSymbolColour, static_cast<LPARAM>(dialog.colour));
    return write.ok() ? kPropertiesChanged : kPropertiesUnchanged;
}

struct PropertyPage {
    UINT code;
    int (*run)(const PageEngine& engine, HWND pageWindow, CWnd* parent);
};
// A new page needs its function and a row here; both ShowPropertyPage and IsPropertyPageAvailable
// find pages through this table.
constexpr PropertyPage kPages[] = {
    {kGraphPage, &RunGraphPage},
    {kAxisScalePage, &RunAxisScalePage},
    {kSymbolPage, &RunSymbolPage},
};

const PropertyPage* PageOf(UINT code) {
    for (const PropertyPage& page : kPages)
        if (page.code == code)
            return &page;
    return nullptr;
}

} // namespace

// The view becomes the parent of the dialog, while pageWindow supplies the graph to edit. The
// engine's entries are looked up afresh on each call. An unknown page, a missing entry or a window
// that no longer exists gives kPropertiesUnchanged before a dialog opens.
int ShowPropertyPage(HWND view, HWND pageWindow, UINT page, LPARAM) {
    const PropertyPage* found = PageOf(page);
    const PageEngine engine;
    if (!found || !engine.Complete() || !IsWindow(pageWindow))
        return kPropertiesUnchanged;
    return found->run(engine, pageWindow, CWnd::FromHandle(view));
}

// Answers for the page code alone. A page reported as available can still return
// kPropertiesUnchanged without a dialog, for example when the window has no current graph.
BOOL IsPropertyPageAvailable(HWND, HWND, UINT page, LPARAM) {
    return PageOf(page) != nullptr;
}

} // namespace grafprop
