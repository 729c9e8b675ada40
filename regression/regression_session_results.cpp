// The regression session's fit page (what the fit found, its state with R² and norm, and its
// constraints), its results page (the columns the results go to) and its graph page (the graph
// that takes the fitted curve and the columns its points go to).

#include "regression/regression_session.h"

#include "engines/curvefit/curvefit_api.h"
#include "graph/wizard_dialog.h"
#include "notebook/item_view.h"
#include "page/page_client_item.h"
#include "regression/regression_finish.h"
#include "regression/regression_ids.h"
#include "regression/regression_report.h"
#include "regression/regression_statistics.h"
#include "worksheet/data_block.h"

#include "platform/classlib/wnd.h"
#include "platform/ui/message_box.h"
#include "platform/win/controls/messages.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The titles of the results page's picks: parameters, predicted values and residuals.
constexpr std::array<UINT, 3> kResultTitles = {IDS_FIT_PARAMETERS_TITLE, IDS_FIT_PREDICTED_TITLE,
                                               IDS_FIT_RESIDUALS_TITLE};

// The string resource is itself the format and gets one argument, a char pointer, so it must hold
// exactly one string placeholder that fits it.
CString Formatted(UINT id, const std::string& value) {
    CString format;
    format.LoadString(id);
    CString text;
    text.Format(format, value.c_str());
    return text;
}

// Cuts the tail before the head. Text of blanks alone is erased from position 0 and comes back
// empty, and " a=1 \r\n" comes back as "a=1".
std::string Trimmed(std::string text) {
    const auto last = text.find_last_not_of(" \t\r\n");
    text.erase(last == std::string::npos ? 0 : last + 1);
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

// Clears the list before looking at the outcome, so a session without fitted parameters leaves it
// empty. Otherwise it writes a heading row and then one tab-separated row per parameter.
void ORegressionSession::FillFitResults(CWnd* list) {
    list->SendMessage(LB_RESETCONTENT);
    if (m_outcome.parameters.empty())
        return;
    const auto add = [list](const std::string& text) {
        list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    CString headings;
    headings.LoadString(IDS_FIT_RESULTS_COLUMNS);
    add(headings.GetString());
    // Worked out afresh from the fit handle at each fill and freed on return. When it is null, the
    // rows carry just the name and value.
    const std::unique_ptr<ORegressionStatistics> statistics = ComputeFitStatistics(m_nFitHandle);
    for (std::size_t p = 0; p < m_outcome.parameters.size(); ++p) {
        const WizardFitParameter& parameter = m_outcome.parameters[p];
        // Shown to six digits, as the report shows it, so that the columns keep to their tab
        // stops; the exact value is what Finish writes.
        std::string row = parameter.name + "\t" + ReportNumber(std::strtod(parameter.value.c_str(), nullptr));
        if (statistics) {
            // The same index serves the outcome's parameters and the statistics, so both must keep
            // the engine's parameter order.
            const int index = static_cast<int>(p);
            row += "\t" + ReportNumber(statistics->StdErr(index)) + "\t" +
                   ReportNumber(statistics->TvalCalc(index)) + "\t" +
                   ReportPValue(statistics->PvalCalc(index));
        }
        add(row);
    }
}

// The message is shown in any case. R² and the norm follow only when the fit has parameters, and
// each is left out if the engine doesn't offer its entry.
CString ORegressionSession::FitStatusText() const {
    CString text = m_outcome.message.c_str();
    if (m_outcome.parameters.empty())
        return text;
    auto rsquare = curvefit::Entry<curvefit::Ordinal::RSquare>();
    auto norm = curvefit::Entry<curvefit::Ordinal::Norm>();
    if (rsquare)
        text += "  " + Formatted(IDS_FIT_RSQR, ReportNumber(rsquare(m_nFitHandle)));
    if (norm)
        text += "  " + Formatted(IDS_FIT_NORM, ReportNumber(norm(m_nFitHandle)));
    return text;
}

void ORegressionSession::ShowConstraints(HWND owner) {
    std::string constraints;
    if (auto section = curvefit::Entry<curvefit::Ordinal::ConstraintsText>())
        section(m_nFitHandle, &constraints, 1);
    // Trimming comes before the test for emptiness, so a section of blank lines is reported as
    // having no constraints.
    constraints = Trimmed(std::move(constraints));
    CString text;
    if (constraints.empty())
        text.LoadString(IDS_FIT_NO_CONSTRAINTS);
    else
        text = Formatted(IDS_FIT_CONSTRAINTS, constraints);
    CString caption;
    GetCaption(caption);
    ::MessageBox(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

// --- The results page.

void ORegressionSession::FillColumnChoices(CWnd* combo, UINT noColumnText, DWORD chosen) {
    // The old entries go first, because the combo is filled again for a new choice or worksheet.
    combo->SendMessage(CB_RESETCONTENT);
    const auto add = [combo, chosen](const CString& text, DWORD column) {
        const auto index = combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        // CB_ADDSTRING answers with a negative number on failure, which must not reach the next
        // messages as an entry's position.
        if (index < 0)
            return;
        // The column number travels as item data, so the choice can be read back without parsing
        // the title or relying on the entry's position.
        combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(column));
        // The selection is made while adding. If the chosen column isn't among the entries, the
        // combo is left without a selection.
        if (column == chosen)
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    };
    // Added before the worksheet is looked for, so the combo offers this entry even when there is
    // no wizard or data block.
    add(CString::Loaded(noColumnText), kNoResultColumn);
    OWizardDialog* wizard = GetWizard();
    DataBlock* block = wizard ? wizard->GetDataBlock() : nullptr;
    if (!block)
        return;
    // The worksheet's columns and the first empty one after them.
    const int count = block->GetColumnCount();
    // The bound is inclusive: with three columns the loop offers 0 to 3, and 3 is the empty one.
    for (int column = 0; column <= count; ++column) {
        CString title;
        wizard->GetColumnTitle(title, column);
        add(title, static_cast<DWORD>(column));
    }
}

// The pick indexes kResultTitles directly, so it must be 0, 1 or 2. Without a wizard there is no
// title to ask for, and the text reads as if no column were picked.
CString ORegressionSession::ResultPickText(int pick, DWORD column) {
    CString text = CString::Loaded(kResultTitles[static_cast<std::size_t>(pick)]);
    text += ": ";
    CString title;
    OWizardDialog* wizard = GetWizard();
    if (column == kNoResultColumn || !wizard)
        title.LoadString(IDS_FIT_NO_COLUMN);
    else
        wizard->GetColumnTitle(title, static_cast<int>(column));
    return text + title;
}

// Answers FALSE when no view is picked or the view is not a data view. The marker for no column is
// ruled out before the number is used as a column index.
BOOL ORegressionSession::HoldsData(DWORD column) {
    auto* view = dynamic_cast<ODataView*>(m_pPickedView);
    DataBlock* block = view ? view->GetDataBlock() : nullptr;
    return block && column != kNoResultColumn && block->GetColumnLength(static_cast<int>(column)) > 0;
}

BOOL ORegressionSession::MayOfferColumn(DWORD column) {
    const bool variable =
        std::find(m_columns.begin(), m_columns.end(), static_cast<int>(column)) != m_columns.end();
    return !variable && !HoldsData(column);
}

// Works from the stored groups, so the pages' picks must have been applied before it is called. A
// group counts once its chosen flag is set.
std::vector<CString> ORegressionSession::ColumnsToOverwrite() {
    std::vector<CString> columns;
    OWizardDialog* wizard = GetWizard();
    const auto describe = [&](DWORD column, const CString& what) {
        CString title;
        if (wizard)
            wizard->GetColumnTitle(title, static_cast<int>(column));
        else
            title.Format("Column %lu", static_cast<unsigned long>(column) + 1);
        columns.push_back(title + " (" + what + ")");
    };
    if (m_bResultColumnsChosen) {
        const FitResultGroup& results = GetResultGroup(kFitResultsGroup);
        for (std::size_t p = 0; p < kResultTitles.size() && p < results.columns.size(); ++p) {
            // An unchecked pick is taken as no column, so a number still stored behind it raises
            // no warning.
            const DWORD column = results.checks[p] ? results.columns[p] : kNoResultColumn;
            if (column != kNoResultColumn && !MayOfferColumn(column))
                describe(column, CString::Loaded(kResultTitles[p]));
        }
    }
    // The curve's columns matter only if one of the two graph options asks for a curve.
    const bool curve =
        WantsOption(kFitGraphGroup, kFitAddToGraphCheck) || WantsOption(kFitGraphGroup, kFitNewGraphCheck);
    if (m_bCurveColumnsChosen && curve) {
        const FitResultGroup& chosen = GetResultGroup(kFitGraphColumnsGroup);
        const std::vector<CString> titles = CurveColumnTitles();
        // Stops at the shorter of the two lists: a fit with one independent variable has two
        // titles, so a stored third column is not reported.
        for (std::size_t i = 0; i < titles.size() && i < chosen.columns.size(); ++i)
            if (chosen.columns[i] != kNoResultColumn && !MayOfferColumn(chosen.columns[i]))
                describe(chosen.columns[i], titles[i]);
    }
    return columns;
}

std::vector<CString> ORegressionSession::CurveColumnTitles() const {
    // The curve's columns: its independent variables, then the dependent one.
    std::vector<CString> titles;
    // One independent variable gives two titles and two give three. This relies on m_variables
    // listing the independent variables first.
    const auto count = static_cast<std::size_t>(m_nIndependentCount) + 1;
    for (std::size_t i = 0; i < count && i < m_variables.size(); ++i) {
        CString title;
        title.Format(CString::Loaded(IDS_FIT_CURVE_TITLE), m_variables[i].c_str());
        titles.push_back(title);
    }
    return titles;
}

void ORegressionSession::FillResultPicks(CWnd* list) {
    list->SendMessage(LB_RESETCONTENT);
    const FitResultGroup& results = GetResultGroup(kFitResultsGroup);
    for (int pick = 0; pick < kResultPickCount; ++pick) {
        const auto p = static_cast<std::size_t>(pick);
        // A group shorter than the picks, or an unchecked pick, shows as no column.
        DWORD column = p < results.columns.size() && results.checks[p] ? results.columns[p] : kNoResultColumn;
        // A column remembered from an earlier session is offered again only where nothing
        // would be lost: not a column of the fit's variables, not one that holds data.
        if (!m_bResultColumnsChosen && column != kNoResultColumn && !MayOfferColumn(column))
            column = kNoResultColumn;
        const CString text = ResultPickText(pick, column);
        const auto index = list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        // ApplyResultPicks reads the column back from here, by the pick's position in the list.
        if (index >= 0)
            list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(column));
    }
}

// Setting the flag ends the filtering of remembered columns in FillResultPicks, and from then on
// ColumnsToOverwrite reports the conflicts. Column, text and check are written together so that
// they can't disagree.
void ORegressionSession::ApplyResultPicks(CWnd* list) {
    FitResultGroup& results = GetResultGroup(kFitResultsGroup);
    m_bResultColumnsChosen = TRUE;
    const auto count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
    for (int pick = 0; pick < kResultPickCount && pick < count; ++pick) {
        const auto p = static_cast<std::size_t>(pick);
        const auto column = static_cast<DWORD>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(pick)));
        results.columns[p] = column;
        results.texts[p] = column == kNoResultColumn ? CString() : ResultPickText(pick, column);
        results.checks[p] = column == kNoResultColumn ? 0 : 1;
    }
}

// --- The graph page.

void ORegressionSession::FillGraphList(CWnd* list) {
    list->SendMessage(LB_RESETCONTENT);
    // A graph's position in this vector is also its position in the list and the value kept in
    // m_nGraphChoice, so the three orders must stay the same.
    const std::vector<OFitDataGraph> graphs = FindFitDataGraphs(dynamic_cast<ODataView*>(m_pPickedView));
    for (const OFitDataGraph& graph : graphs) {
        CString text;
        text.Format(CString::Loaded(IDS_FIT_GRAPH_OF_PAGE), graph.page->GetName().GetString(),
                    graph.index + 1);
        list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    // A choice left from a longer list falls back to the first graph: with two graphs, a choice of
    // 2 becomes 0.
    if (m_nGraphChoice < 0 || m_nGraphChoice >= static_cast<int>(graphs.size()))
        m_nGraphChoice = 0;
    if (!graphs.empty())
        list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(m_nGraphChoice));
}

void ORegressionSession::ApplyGraphList(CWnd* list) {
    m_bGraphPageShown = TRUE;
    const auto index = static_cast<int>(list->SendMessage(LB_GETCURSEL));
    // With nothing selected LB_GETCURSEL answers a negative number, and the earlier choice stands.
    if (index >= 0)
        m_nGraphChoice = index;
}

// The combo shows the first curve column alone, as the others are derived from it.
void ORegressionSession::FillCurveColumnCombo(CWnd* combo) {
    FillColumnChoices(combo, IDS_FIT_FIRST_EMPTY_COLUMN, GetResultGroup(kFitGraphColumnsGroup).columns[0]);
}

void ORegressionSession::ApplyCurveColumnCombo(CWnd* combo) {
    const auto index = combo->SendMessage(CB_GETCURSEL);
    if (index < 0)
        return;
    const auto first = static_cast<DWORD>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    // The curve's x, y and, for a surface, z columns stand side by side.
    FitResultGroup& columns = GetResultGroup(kFitGraphColumnsGroup);
    m_bCurveColumnsChosen = TRUE;
    // A first column of 5 gives 5, 6 and 7. The marker for no column is copied unchanged, because
    // counting up from it would yield numbers that no longer mean "no column".
    for (std::size_t i = 0; i < columns.columns.size(); ++i)
        columns.columns[i] = first == kNoResultColumn ? kNoResultColumn : first + static_cast<DWORD>(i);
}
