#pragma once
// The pictures a rich text document carries as data: PNG, JPEG and device-independent
// bitmaps (a bitmap without its file header).

#include "report/rtf_control_words.h"

#include <QByteArray>
#include <QImage>

namespace rtf {

// The picture, or a null image when the data does not hold one of that format.
QImage DecodePicture(PictureFormat format, const QByteArray& data);

} // namespace rtf
