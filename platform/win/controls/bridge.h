#pragma once
// Qt bridges of the controls: images for image lists.

#include "platform/win/controls/common_controls.h"

#include <QImage>
#include <QPixmap>

namespace win {

// Adds an image to a list, or a strip of images side by side, each as wide as the list's
// images (a piece of another size is scaled); answers the index of the first, -1 for a bad
// list or a null image. With a mask colour, pixels of that colour become transparent.
int ImageListAdd(HIMAGELIST list, const QPixmap& image);
int ImageListAddMasked(HIMAGELIST list, const QImage& image, COLORREF maskColour);
// An image of a list; a null pixmap for a bad list or index.
QPixmap ImageListPixmap(HIMAGELIST list, int index);

} // namespace win
