// The graph job: its codes, its column sets and its way through the wizard's steps.

#include "graph/graph_option.h"

#include "engines/graphobj/graphobj_api.h"
#include "graph/graph_job_ids.h"
#include "graph/wizard_dialog.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/winapp.h"
#include "platform/win/resources.h"

#include <cstdio>
#include <iterator>

// Answers the wizard's questions about one graph job: which step comes next or before, what a step
// shows, how many columns to pick and whether the job can finish. Most answers depend on the
// current step together with the graph type, style and data format, and are looked up in the
// graph-object engine, with a neutral fallback when an engine entry is missing. A job starts at
// the step chosen by SetGraphCode, and GetNextStep and GetPreviousStep lead from there. Column
// sets share one step, so Advance moves the set index instead, and SelectColumnSet copies the
// picks to the state that binding reads.
BOOL GraphObjectTest(graphobj::Ordinal test, int code) {
    // Every style test has the one entry type; the ordinal picks the entry.
    HMODULE module = GetModuleHandle(graphobj::kModuleName);
    // The cast below fits only entries with the style-test signature, so other ordinals are turned
    // away first. GetModuleHandle does not load the engine; it must already be in the process.
    if (!module || !graphobj::IsStyleTest(test))
        return FALSE;
    // MAKEINTRESOURCE puts the ordinal where a name would go, so the entry is found by number.
    auto* entry = reinterpret_cast<graphobj::StyleTestFn*>(
        GetProcAddress(module, MAKEINTRESOURCE(static_cast<WORD>(test))));
    return entry && entry(code);
}

BOOL GraphObjectSetsBecomePlots(int style, int format) {
    auto* entry = graphobj::Entry<graphobj::Ordinal::SetsBecomePlots>();
    return entry && entry(style, format);
}

AngleUnitForm AngleUnitFormOf(int unit) {
    // The units of the angle step: degrees, radians (in pi), grads, typed degrees, then
    // degrees to 180 and 90, grads to 200 and 100, and radians to pi.
    constexpr AngleUnitForm kForms[] = {
        {pagewin::AngleUnit::Degrees, false}, {pagewin::AngleUnit::Radians, true},
        {pagewin::AngleUnit::Grads, false},   {pagewin::AngleUnit::Degrees, false},
        {pagewin::AngleUnit::Degrees, false}, {pagewin::AngleUnit::Degrees, false},
        {pagewin::AngleUnit::Grads, false},   {pagewin::AngleUnit::Grads, false},
        {pagewin::AngleUnit::Radians, true},
    };
    // The unit indexes the table directly: 8 gives radians in pi, while -1 or 9 falls back to
    // plain degrees.
    if (unit < 0 || unit >= static_cast<int>(std::size(kForms)))
        return {pagewin::AngleUnit::Degrees, false};
    return kForms[unit];
}

// A missing entry gives 0, and with a minimum of 0 no column set counts as short.
int GraphObjectMinimumColumns(int format) {
    auto* entry = graphobj::Entry<graphobj::Ordinal::MinimumColumns>();
    return entry ? static_cast<int>(entry(format)) : 0;
}

namespace {

constexpr char kApplicationSection[] = "Application";
constexpr char kAdjustableBinsKey[] = "AdjustableHistogramBins";
constexpr char kGraphTypesSection[] = "GraphTypes";
constexpr char kRibbonPlotKey[] = "RibbonPlot";

// The help contexts of the application the wizard's steps show.
constexpr DWORD kTypeHelp = 5;
constexpr DWORD kStyleHelp = 6;
constexpr DWORD kOptionsHelp = 7;

// The families a style may belong to, asked in this order; the first that holds names the
// type.
struct Family {
    graphobj::Ordinal test;
    int type;
};
constexpr Family kFamilies[] = {
    {graphobj::Ordinal::IsScatter, 0},         {graphobj::Ordinal::IsLine, 200},
    {graphobj::Ordinal::IsLineScatter, 400},   {graphobj::Ordinal::IsVerticalBar, 600},
    {graphobj::Ordinal::IsHorizontalBar, 800}, {graphobj::Ordinal::IsBox, 1600},
    {graphobj::Ordinal::IsRangeFamily, 2400},  {graphobj::Ordinal::IsPolar, 1800},
    {graphobj::Ordinal::IsTernary, 2600},
};

int ProfileInt(const char* section, const char* key, int fallback) {
    CWinApp* app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(section, key, fallback)) : fallback;
}

CString StringOf(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// A text of the graph-object engine by its identifier (0: empty).
CString EngineText(int id) {
    // Zeroed so that the text is empty when the engine has no CopyText entry.
    char buffer[256] = {};
    if (auto* copy = graphobj::Entry<graphobj::Ordinal::CopyText>())
        copy(buffer, sizeof buffer, id);
    return CString(buffer);
}

// Both tests must hold. SetGraphCode and GetOptionStep share this answer, so a style that starts
// at the error source step also finds that step when the user goes back.
bool TwoWayStyle(int style) {
    return GraphObjectTest(graphobj::Ordinal::HasErrorSourceStep, style) &&
           GraphObjectTest(graphobj::Ordinal::OffersComputedErrors, style);
}

} // namespace

OGraphOption::OGraphOption(BOOL addPlot) : m_bAddPlot(addPlot) {
    m_bAdjustableBins = ProfileInt(kApplicationSection, kAdjustableBinsKey, 0) != 0;
    SetAutoLegends(ProfileInt(StringOf(IDS_AUTO_LEGENDS_SECTION), StringOf(IDS_AUTO_LEGENDS_KEY), 1));
    SetDataFormat(kStartFormat);
    SetTwoWayChoice(1);
    // GetColumnSet indexes the list without a check, so set 0 must exist from the start.
    m_sets.resize(1);
    SetStep(kTypeStep);
}

// The general constructor runs first; SetGraphCode then replaces its starting step with the one
// the code needs.
OGraphOption::OGraphOption(BOOL addPlot, int code) : OGraphOption(addPlot) {
    SetGraphCode(code);
}

OGraphOption::~OGraphOption() = default;

void OGraphOption::SetGraphCode(int code) {
    if (GraphObjectTest(graphobj::Ordinal::IsGraphType, code)) {
        SetStyle(code);
        // Code 2000 stays as the style but gives type 0; another type code, such as 2400, is
        // stored as both.
        SetGraphType(code == kAnyGraphCode ? 0 : code);
        SetStep(kTypeStep);
        return;
    }
    SetStyle(code);
    SetGraphType(GetTypeOfStyle(code));
    if (GraphObjectTest(graphobj::Ordinal::IsPie, code)) {
        // A pie has its format fixed here, so the job can skip the format step and go straight to
        // the columns.
        SetDataFormat(kPieFormat);
        SetStep(kColumnStep);
    } else if (GraphObjectTest(graphobj::Ordinal::IsPolar, code)) {
        SetStep(kAngleStep);
    } else if (TwoWayStyle(code)) {
        SetStep(kErrorSourceStep);
    } else {
        SetStep(kFormatStep);
    }
}

int OGraphOption::GetTypeOfStyle(int style) {
    if (GraphObjectTest(graphobj::Ordinal::IsOwnType, style))
        return style;
    for (const Family& family : kFamilies)
        if (GraphObjectTest(family.test, style))
            return family.type;
    return style;
}

void OGraphOption::SelectColumnSet(int n) {
    if (n < 0)
        n = 0;
    // The list only grows: with one set, n = 2 makes three, the new ones empty. Going back to an
    // earlier set keeps the later ones. Growing may move the sets, so references to them taken
    // before are no longer valid.
    if (GetColumnSetCount() < n + 1)
        m_sets.resize(static_cast<std::size_t>(n) + 1);
    m_nSet = n;
    // The binding state holds a copy of the picks, so it must be refreshed after the index changes
    // or it would still describe the former set.
    UseColumnSet();
}

// Leaves the current set as it is, unlike SelectColumnSet. There is no clamp here, so n must not
// be negative.
GraphJobColumnSet& OGraphOption::GetJobColumnSet(int n) {
    if (GetColumnSetCount() < n + 1)
        m_sets.resize(static_cast<std::size_t>(n) + 1);
    return m_sets[static_cast<std::size_t>(n)];
}

void OGraphOption::SetAngleUnit(int unit) {
    m_nAngleUnit = unit;
    // The typed unit keeps the texts already there, since they are the user's own.
    if (unit == kTypedAngleUnit)
        return;
    auto* start = graphobj::Entry<graphobj::Ordinal::AngleStart>();
    auto* end = graphobj::Entry<graphobj::Ordinal::AngleEnd>();
    const char* suffix = AngleUnitFormOf(unit).inPi ? " pi" : "";
    // Units counted in pi carry the suffix, so an engine answer of 2 reads "2 pi" for radians and
    // "2" for degrees.
    m_strAngleFirst.Format("%lu%s", static_cast<unsigned long>(start ? start(unit) : 0), suffix);
    m_strAngleSecond.Format("%lu%s", static_cast<unsigned long>(end ? end(unit) : 0), suffix);
}

void OGraphOption::SetAngleTexts(const char* first, const char* second) {
    m_strAngleFirst = first;
    m_strAngleSecond = second;
}

int OGraphOption::GetKind() {
    return kGraphDefinitionPicker;
}

int OGraphOption::GetSelectionMode() {
    switch (GetDataFormat()) {
    case 2:
    case 26:
    case 39:
        return 1;
    case 8:
    case 28:
    case 38:
        return 2;
    default:
        return 0;
    }
}

int OGraphOption::ResetPicksOnEntry() {
    return 1;
}

// Only the low word counts: 0x10000 enables the combo, 0x10001 does not.
int OGraphOption::IsStyleComboEnabled(DWORD_PTR typeData) {
    return (typeData & 0xFFFF) == 0;
}

void OGraphOption::GetCaption(CString& caption) {
    caption = StringOf(IDS_GRAPH_WIZARD);
    caption += StringOf(m_bAddPlot ? IDS_GRAPH_WIZARD_ADD_PLOT : IDS_GRAPH_WIZARD_CREATE);
}

BOOL OGraphOption::CurrentSetIsShort() {
    return GetColumnSet().Count() < GetMinPickCount();
}

// Asks the engine directly because GetPickCount answers 0 outside the column step, and GetNextStep
// needs this at the format step.
BOOL OGraphOption::FormatTakesColumns() {
    auto* count = graphobj::Entry<graphobj::Ordinal::PickCount>();
    return count && count(GetDataFormat()) > 0;
}

UINT OGraphOption::GetNextStep() {
    switch (GetStep()) {
    case kTypeStep:
        // The range family has no style step: its first style is set here and the job goes on to
        // the format. Asking for the next step therefore changes the job in this case.
        if (GetStyle() == kRangeFamilyType) {
            SetStyle(kRangeFamilyFirst);
            return kFormatStep;
        }
        if (GraphObjectTest(graphobj::Ordinal::HasStyleStep, GetGraphType()))
            return kStyleStep;
        [[fallthrough]];
    case kStyleStep:
        if (const UINT options = GetOptionStep())
            return options;
        return kFormatStep;
    case kFormatStep:
        // No columns can be picked before a format of the style is chosen.
        return FormatTakesColumns() ? kColumnStep : 0;
    case kAngleStep:
    case kErrorSourceStep:
    case kBinStep:
        return kFormatStep;
    default:
        // A short set blocks the way on. A full one leads to the column step again, for another
        // set, only when the engine turns further sets into plots.
        if (CurrentSetIsShort())
            return 0;
        return GraphObjectSetsBecomePlots(GetStyle(), GetDataFormat()) ? kColumnStep : 0;
    }
}

UINT OGraphOption::GetOptionStep() {
    if (TwoWayStyle(GetStyle()))
        return kErrorSourceStep;
    if (GraphObjectTest(graphobj::Ordinal::IsPolar, GetStyle()))
        return kAngleStep;
    if (GetStyle() == kHistogramStyle && m_bAdjustableBins)
        return kBinStep;
    return 0;
}

UINT OGraphOption::GetPreviousStep() {
    switch (GetStep()) {
    case kStyleStep:
        return kTypeStep;
    case kFormatStep:
        if (const UINT options = GetOptionStep())
            return options;
        return GraphObjectTest(graphobj::Ordinal::HasStyleStep, GetGraphType()) ? kStyleStep : kTypeStep;
    case kColumnStep:
        // From set 1 the way back is the column step again, for set 0; from set 0 it is the format
        // step.
        return m_nSet > 0 ? kColumnStep : kFormatStep;
    case kAngleStep:
    case kErrorSourceStep:
    case kBinStep:
        return kStyleStep;
    default:
        return 0;
    }
}

UINT OGraphOption::Advance(int direction) {
    const UINT before = GetStep();
    const UINT after = OColumnPicker::Advance(direction);
    // Moving between column sets leaves the step number unchanged, so the set index has to follow
    // the direction: from set 2, forward gives 3 and back gives 1. The index never goes below 0.
    if (before == kColumnStep && after == kColumnStep && direction != 0)
        SelectColumnSet(direction > 0 ? m_nSet + 1 : std::max(0, m_nSet - 1));
    return after;
}

int OGraphOption::GetPageKind(UINT step) {
    auto* kind = graphobj::Entry<graphobj::Ordinal::StepPageKind>();
    return kind ? kind(static_cast<int>(step)) : kListPage;
}

void OGraphOption::GetChoiceTexts(CString& first, CString& second, CString& third, int choice) {
    const int step = static_cast<int>(GetStep());
    auto text = [step](auto* entry) { return EngineText(entry ? entry(step) : 0); };
    first = text(graphobj::Entry<graphobj::Ordinal::StepFirstLabel>());
    second = text(graphobj::Entry<graphobj::Ordinal::StepSecondLabel>());
    third = text(graphobj::Entry<graphobj::Ordinal::StepThirdLabel>());
    if (GetStep() != kColumnStep)
        return;
    CString entry;
    // Choices count from 0 and entries from 1; GetPickEntryText takes the 1 off again, so choice 2
    // asks the engine for index 2.
    GetPickEntryText(entry, choice + 1);
    first += entry;
    if (m_nSet > 0) {
        CString plot;
        // Set index 1 shows as " (Plot 2)"; the first set gets no suffix.
        plot.Format(" (Plot %d)", m_nSet + 1);
        first += plot;
    }
}

void OGraphOption::GetPickEntryText(CString& text, int entry) {
    char buffer[128] = {};
    if (auto* label = graphobj::Entry<graphobj::Ordinal::PickEntryText>())
        label(GetGraphType(), static_cast<int>(GetStep()), entry - 1, buffer, sizeof buffer, GetDataFormat());
    text = buffer;
}

DWORD OGraphOption::GetHelpContext() {
    switch (GetStep()) {
    case kTypeStep:
        return kTypeHelp;
    case kStyleStep:
        return kStyleHelp;
    case kFormatStep:
    case kColumnStep:
    case kAngleStep:
    case kErrorSourceStep:
    case kNumberStep:
        return kOptionsHelp;
    default:
        return OColumnPicker::GetHelpContext();
    }
}

int OGraphOption::CanFinish() {
    if (GetStep() != kColumnStep || !FormatTakesColumns() || CurrentSetIsShort())
        return 0;
    // A yes also takes over the wizard's data block, which the checks and computed columns of
    // graph creation read. Without a wizard the former block stays.
    if (auto* wizard = GetWizard())
        SetDataBlock(wizard->GetDataBlock());
    return 1;
}

int OGraphOption::OnCancel() {
    return 1;
}

int OGraphOption::GetMinPickCount() {
    return GetStep() == kColumnStep ? GraphObjectMinimumColumns(GetDataFormat()) : 0;
}

int OGraphOption::GetPickCount() {
    if (GetStep() != kColumnStep)
        return 0;
    auto* count = graphobj::Entry<graphobj::Ordinal::PickCount>();
    return count ? count(GetDataFormat()) : 0;
}

void OGraphOption::LoadStepPicture(CBitmap& picture, LPARAM) {
    const int step = static_cast<int>(GetStep());
    int id = 0;
    if (step == kStyleStep) {
        auto* entry = graphobj::Entry<graphobj::Ordinal::StyleStepPicture>();
        id = entry ? entry(GetStyle(), GetGraphType()) : 0;
    } else if (step == kFormatStep) {
        auto* entry = graphobj::Entry<graphobj::Ordinal::FormatStepPicture>();
        id = entry ? entry(GetStyle()) : 0;
    } else if (step == kColumnStep) {
        auto* entry = graphobj::Entry<graphobj::Ordinal::ColumnStepPicture>();
        id = entry ? entry(GetStyle()) : 0;
    } else {
        auto* entry = graphobj::Entry<graphobj::Ordinal::StepPicture>();
        id = entry ? entry(step) : 0;
    }
    HBITMAP bitmap = nullptr;
    auto* load = graphobj::Entry<graphobj::Ordinal::LoadPicture>();
    // The old bitmap goes first, because Attach needs an empty object. If nothing can be loaded,
    // the picture stays empty and does not show the previous step's image.
    picture.DeleteObject();
    if (id && load && load(&bitmap, id))
        picture.Attach(bitmap);
}

void OGraphOption::GetStepInstruction(CString& instruction, LPARAM) {
    const int step = static_cast<int>(GetStep());
    int id = 0;
    if (step == kStyleStep) {
        auto* entry = graphobj::Entry<graphobj::Ordinal::StyleStepInstruction>();
        id = entry ? entry(GetStyle()) : 0;
    } else if (step == kFormatStep) {
        auto* entry = graphobj::Entry<graphobj::Ordinal::FormatStepInstruction>();
        id = entry ? entry(GetStyle()) : 0;
    } else if (step == kColumnStep) {
        auto* entry = graphobj::Entry<graphobj::Ordinal::ColumnStepInstruction>();
        id = entry ? entry(GetStyle()) : 0;
    }
    // Reached with 0 by steps without an entry of their own and by styles for which the engine has
    // no special text; both take the step's general instruction.
    if (!id) {
        auto* entry = graphobj::Entry<graphobj::Ordinal::StepInstruction>();
        id = entry ? entry(step) : 0;
    }
    instruction = EngineText(id);
}

void OGraphOption::GetStepHeading(CString& heading, LPARAM) {
    auto* entry = graphobj::Entry<graphobj::Ordinal::StepHeading>();
    heading = EngineText(entry ? entry(static_cast<int>(GetStep())) : 0);
}

BOOL OGraphOption::IsRibbonOffered() {
    // The ribbon plot is off unless the profile holds a nonzero value.
    return ProfileInt(kGraphTypesSection, kRibbonPlotKey, 0) != 0;
}
