#pragma once
// OPageViewTools: the drawing tools, the arrangement of the selected objects, their line and
// fill properties and the symbol, bar width and axis scale pages of the current graph: the
// commands of the Drawing, Arranging and Properties tool bars and of the Tools and Format
// menus. A command target over one page view; the
// main frame offers it the commands its active page view leaves unhandled.

#include "platform/classlib/cmdtarget.h"

class OPageClientItemView;

// The commands, as the tool bars and menus send them.
inline constexpr UINT ID_TOOL_SELECT = 32821;
inline constexpr UINT ID_TOOL_TEXT = 32822;
inline constexpr UINT ID_TOOL_BOX = 32823;
inline constexpr UINT ID_TOOL_ELLIPSE = 32824;
inline constexpr UINT ID_TOOL_LINE = 32825;
inline constexpr UINT ID_TOOL_ARROW = 32826;
inline constexpr UINT ID_FORMAT_LINE = 32794;
inline constexpr UINT ID_FORMAT_FILL = 32795;
inline constexpr UINT ID_FORMAT_FRONT = 32798;
inline constexpr UINT ID_FORMAT_BACK = 32799;
inline constexpr UINT ID_FORMAT_GROUP = 32801;
inline constexpr UINT ID_FORMAT_UNGROUP = 32802;
inline constexpr UINT ID_FORMAT_ALIGN = 32804;
inline constexpr UINT ID_GRAPH_SYMBOL = 32855;
inline constexpr UINT ID_GRAPH_BAR_WIDTH = 32856;
inline constexpr UINT ID_GRAPH_AXIS_SCALE = 32857;

// The names of the undo steps the commands record.
inline constexpr UINT IDS_UNDO_GRAPH_PROPERTIES = 31065;
inline constexpr UINT IDS_UNDO_GROUPING = 31080;
inline constexpr UINT IDS_UNDO_UNGROUPING = 31081;
inline constexpr UINT IDS_UNDO_TO_FRONT = 31082;
inline constexpr UINT IDS_UNDO_TO_BACK = 31083;
inline constexpr UINT IDS_UNDO_ALIGNING = 31085;
inline constexpr UINT IDS_UNDO_OBJECT_PROPERTIES = 31090;

class OPageViewTools : public CCmdTarget {
public:
    explicit OPageViewTools(OPageClientItemView& view) : m_view(view) {}

    // The object properties dialog on the page at one of its pages (objprops), an undo step
    // recorded first.
    void PageWindowCommand(int nPage);
    // A property page of the current graph (grafprop), an undo step recorded first; a graph
    // the page asks to restyle gets the graph request.
    void ShowGraphPropertyPage(UINT nPage, LPARAM lExtra = 0);

protected:
    void OnToolSelect();
    void OnToolText();
    void OnToolBox();
    void OnToolEllipse();
    void OnToolLine();
    void OnToolArrow();
    void OnUpdateTool(CCmdUI* pCmdUI);
    void OnFormatLine();
    void OnFormatFill();
    void OnUpdateFormatLine(CCmdUI* pCmdUI);
    void OnUpdateFormatFill(CCmdUI* pCmdUI);
    void OnBringToFront();
    void OnSendToBack();
    void OnUpdateFrontBack(CCmdUI* pCmdUI);
    void OnGroup();
    void OnUngroup();
    void OnUpdateGroup(CCmdUI* pCmdUI);
    void OnAlign();
    void OnUpdateAlign(CCmdUI* pCmdUI);
    void OnGraphPropertyPage(UINT nID);
    void OnUpdateGraphPropertyPage(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The page's selected (current) object, 0 without a selection.
    LPARAM Selection() const;
    // Brings the selection to the front (or sends it to the back): a plot's data changes
    // place in its graph's plot list, anything else through the page window.
    void Arrange(BOOL bToFront);

    OPageClientItemView& m_view;
};
