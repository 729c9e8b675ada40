#pragma once
// Qt bridges of the controls, for the layers that make fonts and images.

#include "platform/win/controls/common_controls.h"

#include <QFont>
#include <QImage>
#include <QPixmap>

namespace win {

// The drawing layer tells the controls what font a handle stands for, so that WM_SETFONT
// changes how a control looks. Without a resolver a control keeps the handle (WM_GETFONT
// answers it) and shows the font it inherits from its dialog.
using FontResolver = bool (*)(HFONT font, QFont* qtFont);
void SetFontResolver(FontResolver resolver);

// Adds an image to a list, scaled to the list's size; answers its index, -1 for a bad list
// or a null image. With a mask colour, pixels of that colour become transparent (a list made
// with ILC_MASK).
int ImageListAdd(HIMAGELIST list, const QPixmap& image);
int ImageListAddMasked(HIMAGELIST list, const QImage& image, COLORREF maskColour);
// An image of a list; a null pixmap for a bad list or index.
QPixmap ImageListPixmap(HIMAGELIST list, int index);

} // namespace win
