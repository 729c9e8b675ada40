#pragma once
// A page picture (a recorded metafile) written to a file: as pixels in BMP, JPEG, TIFF, GIF or
// PNG at the setup's resolution and colours, or true to its size in inches as SVG, PDF, EPS or
// a placeable Windows metafile.

#include "filters/grafexp/export_setup.h"
#include "filters/graphic_export_api.h"

#include <QImage>
#include <QSize>

#include <string>

class QIODevice;

namespace grafexp {

enum class Format { Unknown, Bmp, Jpeg, Tiff, Gif, Png, Eps, Svg, Pdf, Wmf };

// The format of an export: the setup's, or else the one the destination's extension names
// (case-blind; Unknown for none).
Format FormatFor(const std::string& path, const ExportSetup& setup);

// The picture's size in pixels at the setup's resolution; an empty size when the block has no
// extents or the picture would be too large to hold.
QSize PixelSize(const graphicexport::PictureBlock& picture, const ExportSetup& setup);

// The picture drawn on an image of the size, over white (32-bit pixels without alpha) or clear
// (premultiplied alpha); a null image when the metafile cannot be played.
QImage RenderPicture(HMETAFILE metafile, QSize pixels, bool clear);

// The image in the colours the code asks for, as the format can hold them: true colour,
// HiColor (5-6-5 levels), 256 or 16 palette colours, gray scale or black and white.
QImage ConvertColours(const QImage& image, DWORD colour, Format format);

// Writes the picture to the path: 0, or an error of the module's table. The file appears
// whole or not at all.
WORD WritePicture(const graphicexport::PictureBlock& picture, const ExportSetup& setup,
                  const std::string& path);

// The writers of the formats Qt does not write, on an open device: false when it fails.
bool WriteTiff(const QImage& image, QIODevice& device);
bool WriteGif(const QImage& image, QIODevice& device);
// A one-page PDF in memory made into encapsulated PostScript, its drawing kept as vectors.
bool WriteEpsFromPdf(const QByteArray& pdf, QIODevice& device);

} // namespace grafexp
