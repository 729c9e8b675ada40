/*
 * Lets the user sort the page's graphs into a shown and a hidden list and pick the page colour,
 * then writes the choice to the page. OnInitDialog has the engine walk the page's objects through
 * ListGraph, and AddGraph files a graph by its current flag, its handle behind a tab in the entry
 * text. The list boxes themselves hold the pending choice: MoveSelected shifts entry texts, and
 * the page stays as it was until ApplyLayout reads the handles back out of them. ApplyLayout
 * writes the flags first and checks the groups second, because a group's state follows from the
 * flags of its graphs.
 */
#include "page/graph_layout_page.h"

#include "page/page_client_item_view.h"
#include "util/message_box.h"
#include "util/process_property.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <array>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(CGraphLayout, CPropertyPage)

BEGIN_MESSAGE_MAP(CGraphLayout, CPropertyPage)
    ON_BN_CLICKED(IDC_LAYOUT_HIDE, OnHide)
    ON_BN_CLICKED(IDC_LAYOUT_SHOW, OnShow)
    ON_LBN_DBLCLK(IDC_LAYOUT_SHOWN, OnHide)
    ON_LBN_DBLCLK(IDC_LAYOUT_HIDDEN, OnShow)
    ON_CBN_SELCHANGE(IDC_LAYOUT_COLOR, OnColorChanged)
END_MESSAGE_MAP()

namespace {

// Names in the lists and in the question about a group.
constexpr std::size_t kListedNameLength = 40;
constexpr std::size_t kAskedNameLength = 32;
// The places at the end of a shortened name that show dots.
constexpr std::size_t kDots = 4;
// One tab stop far to the right keeps the graph's handle out of sight.
constexpr int kHandleTabStop = 4000;
// Groups inside groups are followed this deep at most.
constexpr int kDeepestNesting = 64;

// The lists and the shown flag their graphs get.
struct LayoutList {
    int id;
    LPARAM shown;
};
// A graph's new flag follows from the list its entry stands in, so ApplyLayout needs no separate
// record of what was moved.
constexpr std::array<LayoutList, 2> kLists{{{IDC_LAYOUT_SHOWN, 1}, {IDC_LAYOUT_HIDDEN, 0}}};

// The buffer has one byte more than the engine's name length and its last byte is forced to zero,
// so the text ends even when the name fills it. Without the engine entry the name is empty.
std::string GraphName(pagewin::Handle graph) {
    std::array<char, pagewin::kNameBytes + 1> name{};
    if (auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>())
        get(graph, pagewin::kGraphName, reinterpret_cast<LPARAM>(name.data()));
    name.back() = '\0';
    return name.data();
}

// The list reports a bad index as a negative length, which gives an empty text here. The length
// leaves out the closing zero, hence the extra byte.
std::string EntryText(HWND list, int index) {
    const LRESULT length = ::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

// The graph's handle, written after the entry's last tab.
pagewin::Handle HandleOfEntry(const std::string& text) {
    // The search runs from the end, so a tab inside the graph's name does no harm: "A\tB\t12"
    // gives 12. An entry without a tab gives 0, which GraphsOf leaves out.
    const std::size_t tab = text.rfind('\t');
    if (tab == std::string::npos)
        return 0;
    return static_cast<pagewin::Handle>(std::strtoul(text.c_str() + tab + 1, nullptr, 10));
}

std::vector<pagewin::Handle> GraphsOf(HWND list) {
    std::vector<pagewin::Handle> graphs;
    const auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index)
        if (const pagewin::Handle graph = HandleOfEntry(EntryText(list, index)))
            graphs.push_back(graph);
    return graphs;
}

bool IsKind(pagewin::Handle object, pagewin::Kind kind) {
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    return kindOf && kindOf(object) == static_cast<int>(kind);
}

// The nearest group above the object; 0 when it lies in none.
pagewin::Handle GroupOf(pagewin::Handle object) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    if (!get)
        return 0;
    // Climbs one parent at a time and ends at the page, at an object without a parent or at the
    // nesting limit, each giving 0. Only the nearest group counts: for a group within a group the
    // outer one is not returned.
    for (int depth = 0; depth < kDeepestNesting; ++depth) {
        object = static_cast<pagewin::Handle>(get(object, pagewin::kParent, 0));
        if (!object || IsKind(object, pagewin::Kind::Page))
            return 0;
        if (IsKind(object, pagewin::Kind::Group))
            return object;
    }
    return 0;
}

// Stops at the first shown graph, noting it in the context.
BOOL FindShownGraph(pagewin::Handle object, LPARAM, LPARAM context) {
    // FALSE lets the walk go on to the next object, TRUE ends it. Objects that are not graphs are
    // passed over whatever their flags.
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    if (!get || !IsKind(object, pagewin::Kind::Graph) || !get(object, pagewin::kGraphShown, 0))
        return FALSE;
    *reinterpret_cast<BOOL*>(context) = TRUE;
    return TRUE;
}

// Has the engine walk the group with FindShownGraph and reports whether it met a shown graph. A
// missing engine entry or a failed enumerator reads as none shown.
BOOL AnyGraphShown(pagewin::Handle group) {
    BOOL shown = FALSE;
    auto* newEnumerator = pagewin::Entry<pagewin::Ordinal::NewEnumerator>();
    auto* setEnumerator = pagewin::Entry<pagewin::Ordinal::SetEnumerator>();
    if (!newEnumerator || !setEnumerator)
        return shown;
    if (const pagewin::Handle enumerator = newEnumerator(group)) {
        // The context goes in before the callback: setting the callback starts the walk, which
        // writes through this pointer, and the result is read straight afterwards.
        setEnumerator(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&shown));
        setEnumerator(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&FindShownGraph));
    }
    return shown;
}

} // namespace

// With a length of 40, places 0 to 35 keep their characters and places 36 to 39 become dots, so a
// name of 36 characters stays whole while one of 38 ends in two dots. A length below 4 cuts
// without dots, which also keeps the subtraction from wrapping round.
std::string ShortenName(const std::string& text, std::size_t length) {
    std::string shortened;
    for (std::size_t i = 0; i < text.size() && i < length; ++i) {
        char c = text[i];
        // A list shows one line: every line break reads as a space.
        if (c == '\r' || c == '\n')
            c = ' ';
        shortened += length >= kDots && i >= length - kDots ? '.' : c;
    }
    return shortened;
}

CGraphLayout::CGraphLayout(OPageClientItemView* pView) : CPropertyPage(IDD_GRAPH_LAYOUT), m_pView(pView) {}

HWND CGraphLayout::PageWindow() const {
    return m_pView ? m_pView->GetPageWindow() : nullptr;
}

// Called by the engine for the page's objects, with the property page as context. It returns FALSE
// whatever the object is, so that the walk reaches the graphs still to come.
BOOL CGraphLayout::ListGraph(pagewin::Handle object, LPARAM, LPARAM context) {
    if (IsKind(object, pagewin::Kind::Graph))
        reinterpret_cast<CGraphLayout*>(context)->AddGraph(object);
    return FALSE;
}

void CGraphLayout::AddGraph(pagewin::Handle graph) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const bool shown = get && get(graph, pagewin::kGraphShown, 0) != 0;
    // Only the name is shortened; the handle is added afterwards in full, because HandleOfEntry
    // must read it back unchanged.
    const std::string entry = ShortenName(GraphName(graph), kListedNameLength) + "\t" + std::to_string(graph);
    SendDlgItemMessage(m_hWnd, shown ? IDC_LAYOUT_SHOWN : IDC_LAYOUT_HIDDEN, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(entry.c_str()));
}

// The colour picker is attached and filled before the page's colour is selected in it. With no
// page window the lists stay empty, so EnableButtons disables both buttons.
BOOL CGraphLayout::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_bOpened = TRUE;
    m_color.SubclassDlgItem(IDC_LAYOUT_COLOR, this);
    m_color.FillColors();
    const HWND page = PageWindow();
    if (page)
        m_color.SelectColor(static_cast<COLORREF>(
            ::SendMessage(page, pagewin::message::kGetPageAttribute, pagewin::kColour, 0)));
    int tabStop = kHandleTabStop;
    for (const LayoutList& list : kLists)
        SendDlgItemMessage(m_hWnd, list.id, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    if (page) {
        ::SendMessage(page, pagewin::message::kSetPageAttribute, pagewin::kEnumContext,
                      reinterpret_cast<LPARAM>(this));
        ::SendMessage(page, pagewin::message::kSetPageAttribute, pagewin::kPageEnumObjects,
                      pagewin::CallbackValue(&ListGraph));
    }
    EnableButtons();
    return TRUE;
}

void CGraphLayout::EnableButtons() {
    const auto count = [this](int id) { return SendDlgItemMessage(m_hWnd, id, LB_GETCOUNT, 0, 0) > 0; };
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LAYOUT_SHOW), count(IDC_LAYOUT_HIDDEN));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LAYOUT_HIDE), count(IDC_LAYOUT_SHOWN));
}

// The entry's whole text is moved, so the graph's handle travels with it. Nothing is written to
// the graph here.
void CGraphLayout::MoveSelected(int nFrom, int nTo) {
    SetModified();
    const HWND from = ::GetDlgItem(m_hWnd, nFrom);
    const HWND to = ::GetDlgItem(m_hWnd, nTo);
    // The entries keep their order: appended first to last, then taken out last to first.
    std::vector<int> selected;
    const auto count = static_cast<int>(::SendMessage(from, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index)
        if (::SendMessage(from, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0)
            selected.push_back(index);
    // With entries 1 and 3 selected, both are copied while the indices still hold, then 3 is
    // deleted before 1; deleting 1 first would turn 3 into 2 and take out the wrong entry.
    for (const int index : selected) {
        const std::string text = EntryText(from, index);
        ::SendMessage(to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    for (auto index = selected.rbegin(); index != selected.rend(); ++index)
        ::SendMessage(from, LB_DELETESTRING, static_cast<WPARAM>(*index), 0);
    EnableButtons();
}

void CGraphLayout::OnHide() {
    MoveSelected(IDC_LAYOUT_SHOWN, IDC_LAYOUT_HIDDEN);
}

void CGraphLayout::OnShow() {
    MoveSelected(IDC_LAYOUT_HIDDEN, IDC_LAYOUT_SHOWN);
}

void CGraphLayout::OnColorChanged() {
    SetModified();
}

// Does nothing before the dialog window exists, as the lists and the colour are read from its
// controls.
void CGraphLayout::ApplyLayout() {
    const HWND page = PageWindow();
    if (!m_hWnd || !page)
        return;
    ::SendMessage(page, pagewin::message::kSetPageAttribute, pagewin::kColour,
                  static_cast<LPARAM>(m_color.GetColor()));
    auto* setShown = pagewin::Entry<pagewin::Ordinal::SetGraphAttribute>();
    std::vector<pagewin::Handle> graphs;
    for (const LayoutList& list : kLists)
        for (const pagewin::Handle graph : GraphsOf(::GetDlgItem(m_hWnd, list.id))) {
            if (setShown)
                setShown(graph, pagewin::kGraphShown, list.shown);
            graphs.push_back(graph);
        }
    // The groups wait until both lists are written: checked earlier, a group could be judged by
    // the old flag of a graph whose turn had not come.
    for (const pagewin::Handle graph : graphs)
        CheckGraphGroup(page, graph);
    SetModified(FALSE);
}

// Acts only when the group's hidden flag disagrees with its graphs. No graph shown and the group
// visible asks the user; a graph shown and the group hidden clears the flag without asking. Once
// the user has agreed, the group's remaining graphs find it hidden and raise no further question.
void CGraphLayout::CheckGraphGroup(HWND hPageWindow, pagewin::Handle graph) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    const pagewin::Handle group = GroupOf(graph);
    if (!get || !set || !group)
        return;
    const BOOL shown = AnyGraphShown(group);
    const BOOL hidden =
        (static_cast<DWORD>(get(group, pagewin::kGroupFlags, 0)) & pagewin::kGroupHidden) != 0;
    if (!shown && !hidden) {
        const std::string name = ShortenName(GraphName(graph), kAskedNameLength);
        // The question belongs to the active window, or to the page window when this thread has
        // none active.
        const HWND owner = ::GetActiveWindow();
        if (ResMessageBox(owner ? owner : hPageWindow, MAKEINTRESOURCE(IDS_HIDE_GROUP_CAPTION), kLevelYes200,
                          MB_YESNO | MB_ICONQUESTION, kHelpContextUnchanged,
                          MAKEINTRESOURCE(IDS_HIDE_GROUP_TEXT), name.c_str()) == IDYES)
            set(group, pagewin::kGroupFlags, pagewin::kGroupHidden + pagewin::kFlagSet);
    } else if (shown && hidden) {
        set(group, pagewin::kGroupFlags, pagewin::kGroupHidden + pagewin::kFlagClear);
    }
}

// Writes nothing itself: the colour and the flags reach the page through ApplyLayout.
BOOL CGraphLayout::OnApply() {
    return TRUE;
}
