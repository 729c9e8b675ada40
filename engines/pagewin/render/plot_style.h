#pragma once
// How page objects look on a device: colours (with automatic colours and colours that step
// through a sequence from one data set to the next), pens of line objects, brushes of fill
// objects, symbols and fonts at their true sizes.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/page_mapping.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>

class QPaintDevice;

namespace pagewin {

// The colour of a COLORREF; automatic takes the sequence colour of `index`; none is transparent.
QColor ColourOf(COLORREF colour, int index = 0);
// The colour of the data set `index` of a plot: the given colour, or with a repeating code the
// sequence colour that follows it.
QColor RepeatedColour(COLORREF colour, std::uint32_t repeat, int index);

// The pen of a line object (width, type, colour) for data set `index`; Qt::NoPen for type none.
QPen PenOf(const ObjectStore& store, Handle line, const PageMapping& mapping, int index = 0);
// A pen of the line type, colour and width (thousandths of an inch; 0: the thinnest the device
// draws); Qt::NoPen for type none or a transparent colour.
QPen StyledPen(LineType type, const QColor& colour, int width, const PageMapping& mapping);
// The brush of a fill object for data set `index`.
QBrush BrushOf(const ObjectStore& store, Handle fill, int index = 0);

// A symbol centred on the origin, `size` pixels across; `filled` says whether it is filled
// (or stroked only).
QPainterPath SymbolPath(SymbolType type, double size, bool& filled);
// How many pixels across a plot's symbols are drawn: its symbol's size scaled by the plot's
// symbol scale.
double SymbolSizeOf(const ObjectStore& store, Handle plot, const PageMapping& mapping);
// The symbol type of data set `index`, stepping through the types when they repeat.
SymbolType RepeatedSymbol(SymbolType type, std::uint32_t repeat, int index);

// The parts of an XY-like plot that are drawn (kPlotShows... flags): its display flags, a
// line whenever it has a line variant, and on XY and polar axes no symbols for a line whose
// symbol types are marked plain (kRepeatNone).
std::uint32_t ShownParts(const ObjectStore& store, Handle plot);

// The font of a text object at its size on the device the painter draws on.
QFont FontOf(const ObjectStore& store, Handle text, const PageMapping& mapping, const QPaintDevice* device);
QColor TextColourOf(const ObjectStore& store, Handle text);

} // namespace pagewin
