/*
 * Records the class id in the storage before the object saves, and stops at the first step that
 * fails.
 */
#include "platform/ole/ole_object.h"

HRESULT OleSave(IPersistStorage* pPS, IStorage* pStg, BOOL fSameAsLoad) {
    if (!pPS || !pStg)
        return E_INVALIDARG;
    CLSID clsid{};
    HRESULT hr = pPS->GetClassID(&clsid);
    if (FAILED(hr))
        return hr;
    hr = WriteClassStg(pStg, clsid);
    if (FAILED(hr))
        return hr;
    return pPS->Save(pStg, fSameAsLoad);
}
