// The Regression Lines dialog: the regression line of the current plot and its bands.

#include "engines/grafprop/regression_dialog.h"

#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog.h"

#include <cmath>

namespace grafprop {
namespace {

// Bounds both the order the user may enter and the stored order the dialog will show.
constexpr int kHighestOrder = 10;
// The line set's flags the dialog edits. Whether the line itself is drawn is the plot's style
// bit, as its page and Hide have it; the set's own shown flag follows it.
constexpr DWORD kShownBits =
    pagewin::kLineSetShown | pagewin::kLineSetConfidence | pagewin::kLineSetPrediction;

// Holds the dialog's values between the flag word and the controls. The three check states are int
// rather than bool because DDX_Check exchanges an int.
class RegressionDialog : public CDialog {
public:
    RegressionDialog(CWnd* parent, DWORD flags, int order)
        : CDialog(kRegressionDialog, parent), shown((flags & pagewin::kLineSetShown) != 0),
          confidence((flags & pagewin::kLineSetConfidence) != 0),
          prediction((flags & pagewin::kLineSetPrediction) != 0), order(order) {}
    // Runs in both directions: it fills the controls when the dialog opens and reads them back on
    // OK.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Check(dx, kRegressionShowCheck, shown);
        DDX_Text(dx, kRegressionOrderEdit, order);
        // The range check has to follow the exchange of its own edit directly, so that a refused
        // order puts the focus back on that control.
        DDV_MinMaxInt(dx, order, 1, kHighestOrder);
        DDX_Check(dx, kConfidenceCheck, confidence);
        DDX_Check(dx, kPredictionCheck, prediction);
    }
    // The reverse of the constructor's unpacking. It yields the three edited bits and nothing
    // else, so the caller has to merge in the rest of the word.
    DWORD Flags() const {
        return (shown ? pagewin::kLineSetShown : 0) | (confidence ? pagewin::kLineSetConfidence : 0) |
               (prediction ? pagewin::kLineSetPrediction : 0);
    }
    int shown;
    int confidence;
    int prediction;
    int order;
};

} // namespace

// Returns TRUE only after OK and three successful writes; Cancel, a missing plot and a refused
// write all give FALSE.
BOOL ShowRegressionLines(HWND view, HWND pageWindow, int variant) {
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    if (!get || !set || !IsWindow(pageWindow) || (variant != 1 && variant != 2))
        return FALSE;
    const auto page = static_cast<pagewin::Handle>(SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
    const auto graph = page ? static_cast<pagewin::Handle>(
                                  get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex))
                            : 0;
    const auto plot = graph ? static_cast<pagewin::Handle>(get(graph, pagewin::kGraphCurrentPlot, 0)) : 0;
    if (!plot)
        return FALSE;

    // The plot's line-set choice goes back as it was, whatever happens.
    const LPARAM previousSet = get(plot, pagewin::kPlotLineSet, 0);
    const LPARAM regression = static_cast<LPARAM>(pagewin::LineSetKind::Regression);
    // Declared before the choice is changed, so each later return runs the destructor, including
    // the one for a refused choice. A return expression is evaluated first, so the last write is
    // done before the choice goes back.
    struct Restore {
        pagewin::SetAttributeFn* set;
        pagewin::Handle plot;
        LPARAM value;
        ~Restore() { set(plot, pagewin::kPlotLineSet, value); }
    } restore{set, plot, previousSet};
    // The line set attributes below are read and written through the plot's handle, so the
    // regression set must be the chosen one by then and stay so while the dialog is open.
    if (set(plot, pagewin::kPlotLineSet, regression) != pagewin::kResultOk)
        return FALSE;
    const bool drawn =
        (static_cast<DWORD>(get(plot, pagewin::kPlotStyle, 0)) & pagewin::kStyleRegression) != 0;
    // The set's own shown flag is replaced by the plot's style bit: with the flag set but the
    // style bit clear, the dialog opens with its box unchecked.
    const auto flags = (static_cast<DWORD>(get(plot, pagewin::kLineSetFlags, 0)) & ~pagewin::kLineSetShown) |
                       (drawn ? pagewin::kLineSetShown : 0);
    double order = 1;
    pagewin::GetReal(plot, pagewin::kLineSetValue, order);
    // The order is stored as a real number and is tested before the cast, since converting NaN or
    // a value too large for an int is undefined. A stored 2.7 shows as 2; 0, 12 or NaN show as 1.
    const int shownOrder =
        std::isfinite(order) && order >= 1 && order <= kHighestOrder ? static_cast<int>(order) : 1;

    RegressionDialog dialog(CWnd::FromHandle(view ? view : pageWindow), flags, shownOrder);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The whole flag word is written, its other bits kept.
    const DWORD written = ((flags & ~kShownBits) | dialog.Flags()) & ~pagewin::kFlagOperation;
    if (pagewin::SetReal(plot, pagewin::kLineSetValue, dialog.order) != pagewin::kResultOk)
        return FALSE;
    // When the flags are refused, the order just written is put back as it was read, not as the
    // dialog showed it, so a stored 2.7 returns as 2.7.
    if (pagewin::SetInteger(plot, pagewin::kLineSetFlags, written) != pagewin::kResultOk) {
        pagewin::SetReal(plot, pagewin::kLineSetValue, order);
        return FALSE;
    }
    // Unlike the flag word above, which is written whole with the operation bits masked out, this
    // write names one bit and the operation on it, so the plot's other style bits need not be read
    // first.
    const DWORD operation = dialog.shown ? pagewin::kFlagSet : pagewin::kFlagClear;
    return pagewin::SetInteger(plot, pagewin::kPlotStyle, pagewin::kStyleRegression | operation) ==
           pagewin::kResultOk;
}

} // namespace grafprop
