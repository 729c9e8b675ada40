#pragma once
// A whole page on any device: its paper, margins when shown, and its graphs, texts and drawn
// objects (lines, arrows, boxes, ellipses) in their order, from the sheet it is linked to.
// The one painting path of screen, printer, PDF, SVG and images.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/hit_map.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/sheet_columns.h"

#include <QPainter>

#include <vector>

namespace pagewin {

void PaintPage(QPainter& painter, const ObjectStore& store, Handle page, const PageMapping& mapping);
// The same from columns the caller keeps between drawings (a window's repaints); the parts of
// graphs drawn are recorded in the hit map when one is given.
void PaintPage(QPainter& painter, const ObjectStore& store, Handle page, const PageMapping& mapping,
               SheetColumns& columns, HitMap* hits = nullptr);

// The given objects of the page drawn in their order, without the paper (a selection's picture).
void PaintListed(QPainter& painter, const ObjectStore& store, Handle page, const std::vector<Handle>& objects,
                 const PageMapping& mapping);
// The same from columns the caller keeps between drawings.
void PaintListed(QPainter& painter, const ObjectStore& store, Handle page, const std::vector<Handle>& objects,
                 const PageMapping& mapping, SheetColumns& columns);

// The objects of a page (or group) drawn on it, without the paper.
void PaintObjects(QPainter& painter, const ObjectStore& store, Handle parent, const PageMapping& mapping);

} // namespace pagewin
