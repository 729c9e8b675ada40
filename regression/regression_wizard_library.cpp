// The Zizarudiva Vodiri's library page and equation pages: their controls, the picture of the
// chosen equation and the page buttons, which the session carries out.
#include "regression/regression_wizard_dialog.h"

#include "regression/regression_ids.h"
#include "regression/regression_session.h"

#include "platform/classlib/gdi.h"
#include "platform/win/controls/messages.h"

#include <array>

namespace {

// Where the page's controls and the picture go, in dialog units.
const CRect kGroupRect(160, 2, 316, 99);
const CRect kLibraryListRect(166, 13, 256, 86);
const CRect kEquationListRect(166, 13, 256, 93);
// The equation choice page: the library's sections above the chosen section's equations.
const CRect kSectionComboRect(166, 13, 256, 86);
const CRect kSectionEquationsRect(166, 39, 256, 93);
const CRect kPicturePlace(21, 33, 21, 33);
const std::array<CRect, 4> kButtonRects = {
    CRect(268, 7, 312, 21),
    CRect(268, 24, 312, 38),
    CRect(268, 52, 312, 66),
    CRect(268, 69, 312, 83),
};

// The page buttons' texts by page kind; 0 leaves the button hidden.
struct PageButtonTexts {
    int kind;
    std::array<UINT, 4> texts;
};
constexpr std::array<PageButtonTexts, 3> kButtonTexts = {{
    {kEquationPage,
     {IDS_FIT_SAVE_BUTTON, IDS_FIT_SAVE_AS_BUTTON, IDS_FIT_OPTIONS_BUTTON, IDS_FIT_EDIT_CODE_BUTTON}},
    {kEquationChoicePage,
     {IDS_FIT_SAVE_BUTTON, IDS_FIT_SAVE_AS_BUTTON, IDS_FIT_NEW_BUTTON, IDS_FIT_EDIT_CODE_BUTTON}},
    {kLibraryPage, {IDS_FIT_BROWSE_BUTTON, IDS_FIT_OPEN_BUTTON, 0, 0}},
}};

const PageButtonTexts* ButtonTextsOf(int kind) {
    for (const PageButtonTexts& row : kButtonTexts) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

} // namespace

void CRegressionWizardDialog::LayoutLibraryPage(int kind) {
    PlaceControl(IDC_WIZARD_GROUP, kGroupRect);
    if (const PageButtonTexts* buttons = ButtonTextsOf(kind)) {
        for (std::size_t i = 0; i < buttons->texts.size(); ++i) {
            if (!buttons->texts[i])
                continue;
            const int id = IDC_WIZARD_PAGEBUTTON1 + static_cast<int>(i);
            PlaceControl(id, kButtonRects[i]);
            Item(id)->SetWindowText(CString::Loaded(buttons->texts[i]));
        }
    }
    // The library page's list of libraries; the equation page's list of equations; the equation
    // choice page's sections and the chosen section's equations.
    if (kind == kEquationChoicePage) {
        PlaceControl(IDC_WIZARD_TYPE, kSectionComboRect);
        PlaceControl(IDC_WIZARD_LIST, kSectionEquationsRect);
        Item(IDC_WIZARD_TYPE)->SetFocus();
        return;
    }
    const int list = kind == kLibraryPage ? IDC_WIZARD_TYPE : IDC_WIZARD_LIST;
    PlaceControl(list, kind == kLibraryPage ? kLibraryListRect : kEquationListRect);
    Item(list)->SetFocus();
}

void CRegressionWizardDialog::UpdateButtons() {
    OWizardDialog::UpdateButtons();
    if (!m_pSession)
        return;
    const int kind = CurrentPageKind();
    // The picture is made again for the equation chosen now.
    m_pPicture.reset();
    if (IsEquationPage(kind)) {
        auto picture = std::make_unique<CDIB>();
        if (m_pSession->GetEquationPicture(*picture, GetPickEntry()))
            m_pPicture = std::move(picture);
    }
    if (ButtonTextsOf(kind) || kind == kResultsPage) {
        for (int button = 1; button <= 4; ++button)
            Item(IDC_WIZARD_PAGEBUTTON1 + button - 1)->EnableWindow(m_pSession->IsPageButtonEnabled(button));
    }
}

void CRegressionWizardDialog::OnPaint() {
    CPaintDC dc(this);
    if (!m_pPicture || !IsEquationPage(CurrentPageKind()))
        return;
    CRect place = kPicturePlace;
    MapDialogRect(&place);
    m_pPicture->Draw(&dc, place.left, place.top);
}
