#pragma once
// The graph-style palettes: small borderless pop-up windows of picture buttons that open under
// a graph-type button of the 2D Graph bar. A click on a picture asks the active notebook's
// current data view, through the notifier, for a graph of that style and closes the palette;
// a click anywhere else closes it (the application's message pre-filter).
//
// OGraphStylePalette lays out the picture buttons, sizes itself to them and places itself under
// its tool-bar button; OStylePaletteDialog is the palette of one gallery, whose pictures are the
// graph object engine's. Palettes are made with new, are modeless, and delete themselves when
// their window goes.

#include "platform/classlib/dialog.h"
#include "platform/classlib/geometry.h"

#include <map>

struct GraphStyleGallery;
class COldToolBar;

class OGraphStylePalette : public CDialog {
public:
    // The palette of template nIDTemplate that opens under a button of the tool bar. The
    // newest palette is the open one until this one goes, and the one before it after that.
    OGraphStylePalette(UINT nIDTemplate, COldToolBar* pToolBar, CWnd* pParentWnd);
    ~OGraphStylePalette() override;

    // Takes control nID as a button showing the picture normalPicture (focusedPicture while
    // it has the focus), sized to the picture and placed after the buttons added before: two
    // a row, 2 pixels apart, the first where the template put it. Answers FALSE, leaving the
    // button hidden, when the control is missing or its pictures cannot be loaded.
    BOOL AddPictureButton(UINT nID, int normalPicture, int focusedPicture);
    // The window becomes the buttons' union grown by 4 pixels on every side.
    void SizeToButtons();
    // Puts the palette's top-left corner at the centre of the command's tool-bar button; when
    // the palette would leave the screen, to the left of it, else above, else to the right.
    void PlaceUnderToolbarButton(UINT nCommand);
    // Destroys the window, and with it the palette.
    void Close();

    int GetButtonCount() const { return m_nButtons; }

protected:
    // A button's pictures: normal and focused.
    struct ButtonPictures {
        HBITMAP normal = nullptr;
        HBITMAP focused = nullptr;
    };
    // Loads a button's pictures; FALSE, with nothing loaded, when one cannot be.
    virtual BOOL LoadButtonBitmaps(int normalPicture, int focusedPicture, ButtonPictures& pictures) = 0;

    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    COldToolBar* m_pToolBar;
    // The union of the placed buttons, in client coordinates.
    CRect m_rectButtons;
    int m_nButtons = 0;
    int m_nButtonsPerRow = 2;
    HWND m_hPreviousPalette = nullptr;
    UINT m_nFirstID = 0;
    UINT m_nLastID = 0;
    // The placed buttons' pictures, owned here.
    std::map<UINT, ButtonPictures> m_pictures;

    DECLARE_MESSAGE_MAP()
};

class OStylePaletteDialog : public OGraphStylePalette {
public:
    OStylePaletteDialog(const GraphStyleGallery& gallery, COldToolBar* pToolBar, CWnd* pParentWnd);

    // Opens the gallery of a graph-type command under its button of the tool bar; null when
    // the command has no gallery or its window cannot be made. The palette owns itself.
    static OStylePaletteDialog* Open(UINT nCommand, COldToolBar* pToolBar, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    // Adds the picture button of a style code, with the style's palette pictures.
    BOOL SetStyleButton(UINT nID, int style);
    const GraphStyleGallery& GetGallery() const { return m_gallery; }

protected:
    // The pictures come from the graph object engine.
    BOOL LoadButtonBitmaps(int normalPicture, int focusedPicture, ButtonPictures& pictures) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int StyleOf(UINT nID) const;

    const GraphStyleGallery& m_gallery;
};
