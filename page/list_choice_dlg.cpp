/*
 * Fills a list box with object names and hands the chosen row back through the caller's pointer.
 * ObjectAt asks the page window for one object per index, and OnInitDialog counts up from 0 until
 * it answers 0. OnOK returns the row number itself, so it stands for the object's index only while
 * the list keeps the order of adding.
 */
#include "page/list_choice_dlg.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/string.h"

#include <array>

namespace {

constexpr UINT IDS_MORE_GRAPHS = 40113;
constexpr UINT IDS_MORE_PLOTS = 40245;
// The entry chosen at the start: the first one the menu could not list.
constexpr LRESULT kFirstUnlisted = 9;

// The page's graph, or its current graph's plot, of the index; 0 past the last.
pagewin::Handle ObjectAt(HWND pageWindow, bool plots, LPARAM index) {
    // Fetched for graphs too: a non-zero answer from here is what lets OnInitDialog call the same
    // entry without a check of its own.
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    if (!get)
        return 0;
    if (!plots)
        return static_cast<pagewin::Handle>(
            ::SendMessage(pageWindow, pagewin::message::kGetPageAttribute, pagewin::kPageGraph, index));
    const auto graph = static_cast<pagewin::Handle>(
        ::SendMessage(pageWindow, pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!graph || !kindOf || kindOf(graph) != static_cast<int>(pagewin::Kind::Graph))
        return 0;
    return static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, index));
}

} // namespace

// The title's initializer reads m_bPlots, so m_bPlots must stay declared before m_strTitle.
OListChoiceDlg::OListChoiceDlg(CWnd* pParent, int* pnResult, HWND hPageWindow, int nKind)
    : CDialog(IDD_LIST_CHOICE, pParent), m_pnResult(pnResult), m_hPageWindow(hPageWindow),
      m_bPlots(nKind == static_cast<int>(pagewin::Kind::Plot)),
      m_strTitle(CString::Loaded(m_bPlots ? IDS_MORE_PLOTS : IDS_MORE_GRAPHS)) {}

BOOL OListChoiceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const HWND list = ::GetDlgItem(m_hWnd, IDC_LIST_CHOICE_OBJECTS);
    for (LPARAM index = 0; const pagewin::Handle object = ObjectAt(m_hPageWindow, m_bPlots, index); ++index) {
        // One byte more than the name limit, zeroed for each object, so a name left unwritten
        // shows as empty.
        std::array<char, pagewin::kNameBytes + 1> name{};
        get(object, m_bPlots ? pagewin::kPlotName : pagewin::kGraphName,
            reinterpret_cast<LPARAM>(name.data()));
        name.back() = '\0';
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.data()));
    }
    ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(kFirstUnlisted), 0);
    return TRUE;
}

void OListChoiceDlg::OnOK() {
    const auto selected =
        static_cast<int>(SendDlgItemMessage(m_hWnd, IDC_LIST_CHOICE_OBJECTS, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 without a selection, as when the list has fewer than ten rows and row
    // 9 could not be selected.
    if (selected >= 0 && m_pnResult)
        *m_pnResult = selected;
    CDialog::OnOK();
}
