#pragma once
// The class id of a storage and the standard streams that describe the object a storage
// holds: "\1CompObj" (user type and clipboard format) and "\1Ole" (the convert bit).

#include "platform/ole/storage.h"

using CLIPFORMAT = WORD;

// The class id kept in the storage's directory entry.
HRESULT ReadClassStg(IStorage* pStg, CLSID* pclsid);
HRESULT WriteClassStg(IStorage* pStg, REFCLSID rclsid);

// Writes "\1CompObj": the storage's class id, the user type and the clipboard format.
// A registered format (0xC000 and above) is stored by its name in the window layer's
// table of registered formats; a number nobody registered answers DV_E_CLIPFORMAT.
HRESULT WriteFmtUserTypeStg(IStorage* pStg, CLIPFORMAT cf, LPCOLESTR lpszUserType);
// Reads "\1CompObj". Either output may be null. A format stored by name is registered
// (DV_E_CLIPFORMAT when the name cannot be, for one too long). The user type comes back in
// a block from CoTaskMemAlloc (null when the stream holds none).
HRESULT ReadFmtUserTypeStg(IStorage* pStg, CLIPFORMAT* pcf, LPOLESTR* lplpszUserType);

// The convert bit in "\1Ole": S_OK when set, S_FALSE when clear or when there is no such
// stream.
HRESULT GetConvertStg(IStorage* pStg);
HRESULT SetConvertStg(IStorage* pStg, BOOL fConvert);
