#pragma once
// A graph drawn on a device: one painter per graph type (Cartesian frames with their plots,
// pies, polar, ternary and three-dimensional graphs), chosen by the graph's type through a table.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/hit_map.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/sheet_columns.h"

#include <QPainter>

namespace pagewin {

struct GraphContext {
    QPainter& painter;
    const ObjectStore& store;
    Handle graph;
    SheetColumns& columns;
    const PageMapping& mapping;
    HitMap* hits = nullptr; // where the parts drawn are recorded, when given
};

void PaintGraph(GraphContext& context);

// The painters of the graph types, one per file.
void PaintCartesianGraph(GraphContext& context);
void PaintPieGraph(GraphContext& context);
void PaintPolarGraph(GraphContext& context);
void PaintTernaryGraph(GraphContext& context);
void PaintGraph3D(GraphContext& context);

} // namespace pagewin
