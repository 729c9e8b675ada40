#pragma once
// OCVDDWClientItem: the worksheet item class of the program's own notebook. It adds nothing
// to ODWDocItem; the product notebook makes its worksheet items of this class, found by
// name through the runtime-class records.

#include "worksheet/dw_doc_item.h"

class OCVDDWClientItem : public ODWDocItem {
    DECLARE_DYNCREATE(OCVDDWClientItem)
public:
    explicit OCVDDWClientItem(ONotebookDoc* pDoc = nullptr) : ODWDocItem(pDoc) {}
};
