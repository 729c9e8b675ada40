// Fuzz target for the notebook loader: the input is opened as a compound file from memory
// and read as a notebook (version, notebook information, directory), then every item entry's
// version and summary are read from its sub-storage. It must never crash, read past a
// buffer or allocate what a damaged field claims; a refusal is a class-library exception.

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/ole/file_root.h"

#include <cstddef>
#include <cstdint>

namespace {

// The notebook's messages (a newer file) are answered at once.
int AnswerOk(const char*, UINT, UINT) {
    return IDOK;
}

class FuzzNotebook : public ONotebookDoc {
public:
    FuzzNotebook() { m_bAutoDelete = FALSE; }

    void Load(IStorage* root) {
        m_lpRootStg = root;
        try {
            LoadFromStorage();
        } catch (CException* e) {
            e->Delete();
            return;
        }
        for (POSITION pos = GetEntryList()->GetHeadPosition(); pos;) {
            auto* entry = static_cast<ONotebookEntry*>(GetEntryList()->GetNext(pos));
            if (!entry->IsItem())
                continue;
            IStorage* storage = nullptr;
            if (FAILED(root->OpenStorage(entry->GetStorageName(), nullptr,
                                         STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                         &storage)))
                continue;
            try {
                LoadStream(storage, kStreamVersion, nullptr, entry->GetVersion());
                LoadStream(storage, kStreamSummary, nullptr, entry->GetSummary());
            } catch (CException* e) {
                e->Delete();
            }
            storage->Release();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool answered = (AfxSetMessageBoxHandler(&AnswerOk), true);
    (void)answered;
    IStorage* root = nullptr;
    if (FAILED(ole::OpenStorageOnMemory(data, size, &root)))
        return 0;
    {
        FuzzNotebook doc;
        doc.Load(root); // the notebook releases the root
    }
    return 0;
}
