// Reading archives: strings in every length form and objects by tag, from any bytes. Every
// input ends in data or in a class-library exception, never in a crash, a leak or a huge
// allocation.
#include "platform/classlib/archive.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace {

std::set<CObject*>& Live() {
    static std::set<CObject*> objects;
    return objects;
}

} // namespace

// Points at another object it does not own: every object is freed after the input.
class CFuzzNode : public CObject {
    DECLARE_SERIAL(CFuzzNode)
public:
    CFuzzNode() { Live().insert(this); }
    ~CFuzzNode() override { Live().erase(this); }
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading())
            ar >> value >> name >> other;
    }
    int value = 0;
    CString name;
    CObject* other = nullptr;
};

class CFuzzLeaf : public CObject {
    DECLARE_SERIAL(CFuzzLeaf)
public:
    CFuzzLeaf() { Live().insert(this); }
    ~CFuzzLeaf() override { Live().erase(this); }
    void Serialize(CArchive& ar) override {
        if (!ar.IsLoading())
            return;
        const UINT schema = ar.GetObjectSchema();
        ar >> word;
        if (schema >= 2)
            ar >> number;
    }
    WORD word = 0;
    double number = 0;
};

IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)
IMPLEMENT_SERIAL(CFuzzLeaf, CObject, VERSIONABLE_SCHEMA | 2)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        CMemFile file(data, static_cast<UINT>(size));
        CArchive ar(&file, CArchive::load, 128);
        try {
            for (int step = 0; step < 64; ++step) {
                BYTE kind = 0;
                ar >> kind;
                if (kind % 3 == 0) {
                    CString text;
                    ar >> text;
                } else if (kind % 3 == 1) {
                    CObject* object = nullptr;
                    ar >> object;
                } else {
                    DWORD value = 0;
                    ar >> value;
                }
            }
        } catch (CException* e) {
            e->Delete();
        }
    }
    while (!Live().empty())
        delete *Live().begin();
    return 0;
}
