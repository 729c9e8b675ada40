#pragma once
// CPageSize: the second page of the page set-up sheet, the page's width and height, a list of
// papers to take them from and the orientation, which exchanges them. A size beyond the
// chosen paper is warned about once, until a size within it was entered again. A page of no
// width or height cannot be applied: the user is told, and the sheet stays open.

#include "page/length_page.h"
#include "page/paper_list.h"

#include <vector>

inline constexpr UINT IDD_PAGE_SIZE = 268;
inline constexpr int IDC_PAPER_SIZE = 1251;
inline constexpr int IDC_PAGE_WIDTH = 1247;
inline constexpr int IDC_PAGE_WIDTH_SPIN = 1246;
inline constexpr int IDC_PAGE_HEIGHT = 1249;
inline constexpr int IDC_PAGE_HEIGHT_SPIN = 1248;
inline constexpr int IDC_PORTRAIT = 1250;
inline constexpr int IDC_LANDSCAPE = 1252;

class CPageSize : public CLengthPage {
    DECLARE_DYNAMIC(CPageSize)
public:
    explicit CPageSize(OPageClientItemView* pView);

    // The width and height written to the page (thousandths of an inch).
    void ApplySize();
    const std::vector<Paper>& GetPapers() const { return m_papers; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // A width or height of nothing is refused: the page stays, its edit takes the focus.
    BOOL OnKillActive() override;
    double LimitField(int nEditId, double value) override;
    void FieldChanged(int nEditId) override;
    void OnPaperChosen();
    void OnPortrait();
    void OnLandscape();

    // The list of papers, the one nearest the page's size selected.
    void FillPaperList();
    // The radio buttons from the two sizes: portrait when the width is not the larger.
    void ShowOrientation();
    // Exchanges the two sizes when the wider one is not the one the orientation asks for.
    void Orient(BOOL bLandscape);
    // Warns once when the size exceeds the chosen paper's side in that direction.
    void CheckAgainstPaper(BOOL bWidth);

    std::vector<Paper> m_papers;
    // Whether the warning about the width (height) exceeding the paper may be shown.
    BOOL m_bWarnWidth = TRUE;
    BOOL m_bWarnHeight = TRUE;

    DECLARE_MESSAGE_MAP()
};
