#pragma once
// CFormatBar: the report frame's bar of character and paragraph formats: the font face and
// size of the selection, bold, italic, underline, colour, the three alignments and bullets.
// Its buttons send their commands to the frame (the view carries them out); face and size
// apply to the selection at once. At idle it shows the selection's formats.

#include "report/pad_bar.h"

class OCVDPadItemView;
class QComboBox;
class QString;
class QFontComboBox;
class QToolButton;
class QWidget;

class CFormatBar : public CPadBar {
public:
    CFormatBar() : CPadBar(kHeight) {}
    ~CFormatBar() override;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    QFontComboBox* GetFaceBox() const { return m_pFace; }
    QComboBox* GetSizeBox() const { return m_pSize; }
    // The button of a command; null for one the bar does not have.
    QToolButton* GetButton(UINT nID) const;

    static constexpr int kHeight = 32;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()

private:
    OCVDPadItemView* GetView() const;
    void ApplySize(const QString& text);
    void ReturnFocus();

    QWidget* m_pPanel = nullptr;
    QFontComboBox* m_pFace = nullptr;
    QComboBox* m_pSize = nullptr;
};
