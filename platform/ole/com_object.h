#pragma once
// The IUnknown of the program's component objects, written once.
//
// An object that implements its interfaces itself derives from ComObject, naming what it
// offers: QueryInterface answers the first offer that lists the id asked for, with a new
// reference. The count starts at 1, its creator's; the last Release calls the object's
// FinalRelease, which ends it (or, for an object its owner keeps, takes the owner's hold
// back).
//
//     class StreamImpl final
//         : public ole::ComObject<StreamImpl, ole::Offer<IStream, IID_IUnknown, IID_IStream>> {
//     public:
//         void FinalRelease();
//     };
//
// An object that offers interfaces through parts of its own (members, one an interface)
// gives each part an InterfacePart: every part answers with the object's lookup
// (ExternalQueryInterface) and shares the object's count (ExternalAddRef, ExternalRelease),
// which an object its owner keeps takes from OwnedReferences.

#include "platform/ole/unknown.h"

#include <atomic>
#include <initializer_list>

namespace ole {

// An interface an object offers, and the ids QueryInterface answers with it.
template <typename Interface, const IID&... Ids>
struct Offer {
    using Type = Interface;
    static bool Answers(REFIID iid) { return ((iid == Ids) || ...); }
};

template <typename Derived, typename... Offers>
class ComObject : public Offers::Type... {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        (void)((Offers::Answers(iid) && (*object = static_cast<typename Offers::Type*>(this)) != nullptr) ||
               ...);
        if (*object == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0)
            static_cast<Derived*>(this)->FinalRelease();
        return left;
    }

protected:
    ComObject() = default;
    ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    std::atomic<ULONG> references_{1};
};

// One interface of an object that offers several through parts of its own.
template <typename Outer, typename Interface>
class InterfacePart : public Interface {
public:
    HRESULT QueryInterface(REFIID iid, void** ppvObj) override {
        return m_pThis->ExternalQueryInterface(iid, ppvObj);
    }
    ULONG AddRef() override { return m_pThis->ExternalAddRef(); }
    ULONG Release() override { return m_pThis->ExternalRelease(); }

    Outer* m_pThis = nullptr;
};

// The count of an object its owner keeps alive whatever the count: it tells how many holds
// callers have and never falls below none.
class OwnedReferences {
public:
    ULONG ExternalAddRef() { return ++m_dwRef; }
    ULONG ExternalRelease() { return m_dwRef > 0 ? --m_dwRef : 0; }

protected:
    // A part and the ids QueryInterface answers with it.
    struct PartOffer {
        std::initializer_list<IID> ids;
        void* part;
    };
    // The lookup of an object with parts: the part of the first offer listing the id, holding a
    // new reference.
    HRESULT AnswerQuery(REFIID iid, void** object, std::initializer_list<PartOffer> offers) {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        for (const PartOffer& offer : offers)
            for (const IID& id : offer.ids)
                if (iid == id) {
                    *object = offer.part;
                    ExternalAddRef();
                    return S_OK;
                }
        return E_NOINTERFACE;
    }

    ULONG m_dwRef = 0;
};

} // namespace ole
