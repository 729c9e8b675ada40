#pragma once
// What the regression tests share: a notebook without a window that the test closes, fit
// entries added to it with a text of the test's own, an equation that runs out of iterations,
// and an equation read back from a library file.

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "regression/fit_doc_item.h"

#include <string>
#include <utility>

namespace regression_testing {

class Notebook : public ONotebookDoc {
public:
    Notebook() { m_bAutoDelete = FALSE; }
};

// Exponential growth, stopped after one iteration: far from converged on growing data.
constexpr const char kGrowthFit[] =
    "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 0.1\r\n"
    "[Equations]\r\nf = a*exp(b*x)\r\nfit f to y\r\n[Options]\r\nIterations = 1\r\n";

// A new fit entry of the name in section "Work" holding the text; null when it cannot be added.
inline OFitDocItem* AddFit(ONotebookDoc& doc, const char* name, const char* text) {
    OFitDocItem* item = nullptr;
    if (!doc.AddFitItem(name, "Work", TRUE, &item, TRUE, FALSE) || !item)
        return nullptr;
    item->SetFitText(text);
    return item;
}

// The section and fit text of the equation in the notebook file; empty texts when the file
// cannot be read or has no such equation.
inline std::pair<std::string, std::string> StoredFit(const std::string& path, const char* name) {
    Notebook doc;
    if (!doc.OnOpenDocument(path.c_str()))
        return {};
    std::pair<std::string, std::string> found;
    ONotebookEntry* entry = doc.FindEntry(name);
    ONotebookItem* item = nullptr;
    if (entry && entry->IsFitItem() && doc.OpenEntry(entry, &item, FALSE)) {
        if (auto* fitItem = dynamic_cast<OFitDocItem*>(item))
            found = {entry->GetOwner() ? entry->GetOwner()->GetName().str() : std::string(),
                     fitItem->GetFitText()};
    }
    doc.OnCloseDocument();
    return found;
}

} // namespace regression_testing
