#pragma once
// What the notebook benchmarks share: a notebook document the benchmark keeps for its whole
// run, its save as a copy, and the file of one such save to open again.

#include "notebook/notebook_doc.h"

#include "bench/offscreen_application.h"

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

namespace bench {

// A notebook document makes windows, which need a Qt application: the one the benchmark
// made, or one on the offscreen platform, made on the first call.
inline QApplication& OffscreenWidgets() {
    return Offscreen<QApplication>();
}

class BenchNotebook : public ONotebookDoc {
public:
    BenchNotebook() {
        OffscreenWidgets();
        m_bAutoDelete = FALSE;
    }

    // Writes the notebook as a copy: the whole file, with the save's one flush.
    void SaveCopy(const std::string& path) {
        m_bRemember = FALSE;
        if (!OnSaveDocument(path.c_str()))
            std::abort();
    }
};

// The notebook saved once, on the first call, as "opened.ONB" in the folder.
inline const std::string& SavedCopy(BenchNotebook& doc, const std::string& folder) {
    static const std::string path = [&] {
        const std::string p = folder + "/opened.ONB";
        doc.SaveCopy(p);
        return p;
    }();
    return path;
}

} // namespace bench
