/*
 * Frees a transfer medium by ownership: pUnkForRelease is released when set, otherwise tymed
 * decides how the handle or interface is let go.
 */
#include "platform/ole/data_object.h"

#include "platform/win/winapi.h"

void ReleaseStgMedium(LPSTGMEDIUM pMedium) {
    if (!pMedium)
        return;
    if (pMedium->pUnkForRelease) {
        pMedium->pUnkForRelease->Release();
    } else {
        switch (pMedium->tymed) {
        case TYMED_HGLOBAL:
            if (pMedium->hGlobal)
                GlobalFree(pMedium->hGlobal);
            break;
        case TYMED_MFPICT:
            if (pMedium->hGlobal) {
                // The metafile's handle lives inside the block, so it must be deleted before the
                // block is freed.
                if (auto* picture = static_cast<METAFILEPICT*>(GlobalLock(pMedium->hGlobal))) {
                    if (picture->hMF)
                        DeleteMetaFile(picture->hMF);
                    GlobalUnlock(pMedium->hGlobal);
                }
                GlobalFree(pMedium->hGlobal);
            }
            break;
        case TYMED_ISTREAM:
            if (pMedium->pstm)
                pMedium->pstm->Release();
            break;
        case TYMED_ISTORAGE:
            if (pMedium->pstg)
                pMedium->pstg->Release();
            break;
        default:
            break;
        }
    }
    pMedium->tymed = TYMED_NULL;
    // Clears the whole union, pstm and pstg included; a second call then finds TYMED_NULL and
    // frees nothing.
    pMedium->hGlobal = nullptr;
    pMedium->pUnkForRelease = nullptr;
}
