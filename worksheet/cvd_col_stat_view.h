#pragma once
// OCVDColStatView: the product's column statistics view, the view its statistics frames make;
// it adds Copy and Print (File/Print with the print dialog, Ctrl+P and the tool bar's Print at
// once).

#include "worksheet/col_stat_view.h"

class OCVDColStatView : public OColStatView {
    DECLARE_DYNCREATE(OCVDColStatView)
public:
    OCVDColStatView() = default;

protected:
    DECLARE_MESSAGE_MAP()
};
