#pragma once
// Class conversion: objects of one class opened by the server of another class, the old
// class "treated as" the new one. The emulating class is the default value of the key
// HKEY_CLASSES_ROOT\CLSID\{old class}\TreatAs in the registry tree of platform/win, as text
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".

#include "platform/ole/guid.h"

// Makes clsidNew emulate clsidOld, replacing any emulation there was. clsidNew CLSID_NULL
// removes the emulation. clsidNew equal to clsidOld removes it too, unless the old class names
// an automatic emulation (HKEY_CLASSES_ROOT\CLSID\{old}\AutoTreatAs): that class becomes the
// emulation again. The emulating class need not be registered.
// S_OK; REGDB_E_CLASSNOTREG when the old class has no key CLSID\{old class};
// REGDB_E_READREGDB or REGDB_E_WRITEREGDB when the tree cannot be read or changed.
HRESULT CoTreatAsClass(REFCLSID clsidOld, REFCLSID clsidNew);

// The class that emulates clsidOld: S_OK and that class; S_FALSE and clsidOld itself when
// there is no emulation (no TreatAs entry, an empty one, one naming the class itself, or no
// key for the class at all, which is not an error here); CO_E_CLASSSTRING and clsidOld when
// the entry is not a class id; REGDB_E_READREGDB when the tree cannot be read; E_INVALIDARG
// for a null pClsidNew.
HRESULT CoGetTreatAsClass(REFCLSID clsidOld, LPCLSID pClsidNew);
