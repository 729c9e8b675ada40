// The graph job's wizard pages: filling their lists, combo boxes and edits from the job and
// taking the user's choices back.

#include "graph/graph_option.h"

#include "graph/wizard_dialog.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The angle units in the order the unit combo shows them: the typed unit last.
constexpr int kAngleUnitOrder[] = {0, 1, 2, 4, 5, 6, 7, 8, 3};
// The statistics of computed error bars in the order the combo shows them.
constexpr int kStatisticOrder[] = {4, 0, 1, 2, 3};
constexpr int kComputedErrors = 0;
// The bin counts a histogram takes.
constexpr int kFewestBins = 1;
constexpr int kMostBins = 1000;
constexpr int kErrorsFromColumns = 1;

HWND HandleOf(CWnd* control) {
    return control ? control->GetSafeHwnd() : nullptr;
}

// The item data of a control's current entry, or fallback when none is chosen.
LPARAM ChosenData(CWnd* control, UINT getSelection, UINT getData, LPARAM fallback) {
    if (!control)
        return fallback;
    const LRESULT index = control->SendMessage(getSelection);
    if (index < 0)
        return fallback;
    return control->SendMessage(getData, static_cast<WPARAM>(index));
}
LPARAM ComboData(CWnd* combo, LPARAM fallback) {
    return ChosenData(combo, CB_GETCURSEL, CB_GETITEMDATA, fallback);
}
LPARAM ListData(CWnd* list, LPARAM fallback) {
    return ChosenData(list, LB_GETCURSEL, LB_GETITEMDATA, fallback);
}

// Appends a text of one of the engine's fixed lists to the combo with its number as item data.
void AddListText(CWnd* combo, graphobj::ListTextFn* text, int entry) {
    auto* add = graphobj::Entry<graphobj::Ordinal::AddComboEntry>();
    char buffer[128] = {};
    if (!text || !add || text(entry, buffer, sizeof buffer) < 0)
        return;
    add(HandleOf(combo), buffer, entry);
}

void SelectComboData(CWnd* combo, LPARAM value) {
    if (auto* select = graphobj::Entry<graphobj::Ordinal::SelectComboEntry>())
        select(HandleOf(combo), value);
}

// The text of a list entry after its label (the first ": ").
std::string TitleOf(CWnd* list, int index) {
    const LRESULT length = list->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    const std::size_t label = text.find(": ");
    return label == std::string::npos ? text : text.substr(label + 2);
}

void ResetCombo(CWnd* combo) {
    if (combo)
        combo->SendMessage(CB_RESETCONTENT);
}

// Selects the list's first entry when none is chosen and gives its item data; fallback when
// the list is empty or already shows a choice.
LPARAM ChooseFirstWhenNone(CWnd* list, LPARAM current) {
    if (!list || list->SendMessage(LB_GETCURSEL) >= 0 || list->SendMessage(LB_GETCOUNT) <= 0)
        return current;
    list->SendMessage(LB_SETCURSEL, 0);
    return list->SendMessage(LB_GETITEMDATA, 0);
}

} // namespace

void OGraphOption::FillTypeCombo(CWnd* combo) {
    switch (GetStep()) {
    case kColumnStep:
        if (auto* wizard = GetWizard())
            wizard->FillColumnCombo();
        break;
    case kAngleStep:
        ResetCombo(combo);
        for (const int unit : kAngleUnitOrder)
            AddListText(combo, graphobj::Entry<graphobj::Ordinal::AngleUnitText>(), unit);
        SelectComboData(combo, m_nAngleUnit);
        SetAngleUnit(m_nAngleUnit);
        break;
    case kErrorSourceStep:
        ResetCombo(combo);
        if (GraphObjectTest(graphobj::Ordinal::OffersComputedErrors, GetStyle()))
            AddListText(combo, graphobj::Entry<graphobj::Ordinal::ErrorSourceText>(), kComputedErrors);
        AddListText(combo, graphobj::Entry<graphobj::Ordinal::ErrorSourceText>(), kErrorsFromColumns);
        SelectComboData(combo, GetTwoWayChoice());
        break;
    default:
        break;
    }
}

void OGraphOption::FillStyleCombo(CWnd* combo) {
    if (GetStep() != kErrorSourceStep)
        return;
    ResetCombo(combo);
    for (const int statistic : kStatisticOrder)
        AddListText(combo, graphobj::Entry<graphobj::Ordinal::StatisticText>(), statistic);
    SelectComboData(combo, m_nSecondChoice);
}

void OGraphOption::FillChoiceList(CWnd* list) {
    switch (GetStep()) {
    case kTypeStep:
        FillTypeList(list);
        break;
    case kStyleStep:
        // A style of an earlier type, or none yet, gives way to the type's first style, so
        // the steps after this one always work from a style the type has.
        if (list)
            list->SendMessage(LB_RESETCONTENT);
        FillStyleList(list);
        SetStyle(static_cast<int>(ChooseFirstWhenNone(list, GetStyle())));
        break;
    case kFormatStep:
        // Likewise the first format the style offers stands until the user chooses another.
        if (list)
            list->SendMessage(LB_RESETCONTENT);
        if (auto* fill = graphobj::Entry<graphobj::Ordinal::FillFormatList>())
            fill(HandleOf(list), GetStyle(), GetTwoWayChoice());
        if (auto* select = graphobj::Entry<graphobj::Ordinal::SelectListEntry>())
            select(HandleOf(list), GetDataFormat());
        SetDataFormat(static_cast<int>(ChooseFirstWhenNone(list, GetDataFormat())));
        break;
    case kColumnStep:
        FillPickList(list);
        break;
    default:
        break;
    }
}

void OGraphOption::FillPickList(CWnd* list) {
    auto* picks = dynamic_cast<OPickListBox*>(list);
    if (!picks)
        return;
    picks->SendMessage(LB_RESETCONTENT);
    const GraphJobColumnSet& set = GetColumnSet();
    for (int n = 0; n < set.Count(); ++n) {
        const auto at = static_cast<std::size_t>(n);
        CString text;
        GetPickEntryText(text, n + 1);
        text += set.titles[at].c_str();
        const LRESULT index = picks->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        if (index < 0)
            continue;
        picks->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), set.picks.columns[at]);
        picks->SetFirstValue(static_cast<int>(index), set.picks.firstRows[at]);
        picks->SetSecondValue(static_cast<int>(index), set.picks.lastRows[at]);
    }
}

void OGraphOption::ApplyPickList(CWnd* list) {
    auto* picks = dynamic_cast<OPickListBox*>(list);
    if (!picks)
        return;
    GraphJobColumnSet set;
    const auto count = static_cast<int>(picks->SendMessage(LB_GETCOUNT));
    for (int index = 0; index < count; ++index) {
        const auto data =
            static_cast<DWORD_PTR>(picks->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
        if (data == kWaitingPickEntry)
            continue;
        set.Add(static_cast<DWORD>(data), picks->GetFirstValue(index), picks->GetSecondValue(index),
                TitleOf(picks, index));
    }
    GetColumnSet() = std::move(set);
    UseColumnSet();
}

void OGraphOption::FillFirstEdit(CWnd* edit) {
    if (!edit)
        return;
    CString text;
    switch (GetStep()) {
    case kAngleStep:
        text = m_strAngleFirst;
        break;
    case kNumberStep:
        text.Format("%d", m_nNumber);
        break;
    case kBinStep:
        text.Format("%u", static_cast<unsigned>(m_nBins));
        break;
    default:
        return;
    }
    edit->SetWindowText(text);
}

void OGraphOption::FillSecondEdit(CWnd* edit) {
    if (edit && GetStep() == kAngleStep)
        edit->SetWindowText(m_strAngleSecond);
}

void OGraphOption::ApplyTypeCombo(CWnd* combo) {
    switch (GetStep()) {
    case kAngleStep:
        SetAngleUnit(static_cast<int>(ComboData(combo, m_nAngleUnit)));
        break;
    case kErrorSourceStep:
        SetTwoWayChoice(static_cast<int>(ComboData(combo, GetTwoWayChoice())));
        break;
    default:
        break;
    }
}

void OGraphOption::ApplyStyleCombo(CWnd* combo) {
    if (GetStep() == kErrorSourceStep)
        m_nSecondChoice = static_cast<int>(ComboData(combo, m_nSecondChoice));
}

void OGraphOption::ApplyChoiceList(CWnd* list) {
    switch (GetStep()) {
    case kTypeStep:
        SetGraphType(static_cast<int>(ListData(list, GetGraphType())));
        // The type list offers 2400 as a style of its own, which the next step turns into 2401.
        if (GraphObjectTest(graphobj::Ordinal::IsOwnType, GetGraphType()) ||
            GetGraphType() == kRangeFamilyType)
            SetStyle(GetGraphType());
        break;
    case kStyleStep:
        SetStyle(static_cast<int>(ListData(list, GetStyle())));
        break;
    case kFormatStep:
        SetDataFormat(static_cast<int>(ListData(list, GetDataFormat())));
        break;
    case kColumnStep:
        ApplyPickList(list);
        break;
    default:
        break;
    }
}

void OGraphOption::ApplyFirstEdit(CWnd* edit) {
    if (!edit)
        return;
    CString text;
    edit->GetWindowText(text);
    switch (GetStep()) {
    case kAngleStep:
        m_strAngleFirst = text;
        break;
    case kNumberStep:
        m_nNumber = std::atoi(text);
        break;
    case kBinStep: {
        // A count that is no number of bins the histogram can take leaves the count as it was.
        const int bins = std::atoi(text);
        if (bins >= kFewestBins && bins <= kMostBins)
            m_nBins = static_cast<WORD>(bins);
        break;
    }
    default:
        break;
    }
}

void OGraphOption::ApplySecondEdit(CWnd* edit) {
    if (!edit || GetStep() != kAngleStep)
        return;
    edit->GetWindowText(m_strAngleSecond);
}

void OGraphOption::FillTypeList(CWnd* list) {
    if (auto* fill = graphobj::Entry<graphobj::Ordinal::FillTypeList>())
        fill(HandleOf(list), GetGraphType());
    auto* add = graphobj::Entry<graphobj::Ordinal::AddListEntry>();
    if (!add)
        return;
    add(HandleOf(list), kRangeFamilyType);
    if (IsRibbonOffered())
        add(HandleOf(list), kRibbonStyle);
}

void OGraphOption::FillStyleList(CWnd* list) {
    if (auto* fill = graphobj::Entry<graphobj::Ordinal::FillStyleList>())
        fill(HandleOf(list), GetGraphType(), GetStyle());
}
