#pragma once
// The persistence interfaces of an object kept in a storage or a file: IPersist,
// IPersistStorage and IPersistFile.
//
// IPersistStorage has three states. In the normal state the object may read and write the
// storage it was given (InitNew, Load, or SaveCompleted with a new storage). Save writes it
// into the storage given (fSameAsLoad: the one it holds); the caller then commits that
// storage and calls SaveCompleted. HandsOffStorage makes the object release every storage it
// holds until SaveCompleted hands it the storage to use from then on.

#include "platform/ole/storage.h"

inline constexpr IID IID_IPersist{0x0000010C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersistStorage{0x0000010A, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersistFile{0x0000010B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IPersist : IUnknown {
    virtual HRESULT GetClassID(CLSID* pClassID) = 0;

protected:
    ~IPersist() = default;
};

struct IPersistStorage : IPersist {
    // S_OK when the object changed since it was last saved, S_FALSE otherwise.
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT InitNew(IStorage* pStg) = 0;
    virtual HRESULT Load(IStorage* pStg) = 0;
    virtual HRESULT Save(IStorage* pStgSave, BOOL fSameAsLoad) = 0;
    // pStgNew: the storage to hold from now on (only after HandsOffStorage); null: the save
    // is over and the object keeps the storage it has.
    virtual HRESULT SaveCompleted(IStorage* pStgNew) = 0;
    virtual HRESULT HandsOffStorage() = 0;

protected:
    ~IPersistStorage() = default;
};
using LPPERSISTSTORAGE = IPersistStorage*;

struct IPersistFile : IPersist {
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(LPCOLESTR pszFileName, DWORD dwMode) = 0;
    // pszFileName null: the current file. fRemember: the named file becomes the current one.
    virtual HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) = 0;
    virtual HRESULT SaveCompleted(LPCOLESTR pszFileName) = 0;
    // The current file's name in a block from CoTaskMemAlloc; S_FALSE (and an empty name)
    // when the object has none.
    virtual HRESULT GetCurFile(LPOLESTR* ppszFileName) = 0;

protected:
    ~IPersistFile() = default;
};
using LPPERSISTFILE = IPersistFile*;
