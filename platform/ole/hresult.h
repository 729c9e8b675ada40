/*
 * Represents a result as a signed 32-bit number whose top bit marks failure, so the two tests
 * below need only look at the sign. MakeResult turns the usual hexadecimal spelling into that
 * signed form at compile time. Code that looks for one particular result must compare with the
 * exact constant: E_ACCESSDENIED and STG_E_ACCESSDENIED share their low half, 0x0005, yet are
 * different values.
 */
#pragma once
// Result codes of the component and structured-storage interfaces, with the numbers the
// system has always used for them, so that a code shown or stored keeps its meaning.

#include <cstdint>

using HRESULT = std::int32_t;
using SCODE = HRESULT;

// True for S_FALSE as well as S_OK, so a caller that must tell the two apart compares the value
// itself, as a loop over an enumerator's Next does.
constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// The cast keeps the bits and changes only how they are read: 0x80004005 becomes -2147467259,
// which FAILED recognises by its sign.
constexpr HRESULT MakeResult(std::uint32_t value) {
    return static_cast<HRESULT>(value);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = MakeResult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeResult(0x80004002u);
constexpr HRESULT E_POINTER = MakeResult(0x80004003u);
constexpr HRESULT E_ABORT = MakeResult(0x80004004u);
constexpr HRESULT E_FAIL = MakeResult(0x80004005u);
constexpr HRESULT E_UNEXPECTED = MakeResult(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = MakeResult(0x80070005u);
constexpr HRESULT E_HANDLE = MakeResult(0x80070006u);
constexpr HRESULT E_OUTOFMEMORY = MakeResult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeResult(0x80070057u);

constexpr HRESULT STG_E_INVALIDFUNCTION = MakeResult(0x80030001u);
constexpr HRESULT STG_E_FILENOTFOUND = MakeResult(0x80030002u);
constexpr HRESULT STG_E_PATHNOTFOUND = MakeResult(0x80030003u);
constexpr HRESULT STG_E_TOOMANYOPENFILES = MakeResult(0x80030004u);
constexpr HRESULT STG_E_ACCESSDENIED = MakeResult(0x80030005u);
constexpr HRESULT STG_E_INVALIDHANDLE = MakeResult(0x80030006u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = MakeResult(0x80030008u);
constexpr HRESULT STG_E_INVALIDPOINTER = MakeResult(0x80030009u);
constexpr HRESULT STG_E_NOMOREFILES = MakeResult(0x80030012u);
constexpr HRESULT STG_E_DISKISWRITEPROTECTED = MakeResult(0x80030013u);
constexpr HRESULT STG_E_SEEKERROR = MakeResult(0x80030019u);
constexpr HRESULT STG_E_WRITEFAULT = MakeResult(0x8003001Du);
// Together with STG_E_DOCFILECORRUPT this is what ole::IsUnreadable counts as damage to the
// source, so that a copy can leave the element out and go on.
constexpr HRESULT STG_E_READFAULT = MakeResult(0x8003001Eu);
// AcquireLock and MakeRootWritable answer this when another process holds a conflicting lock on
// the sidecar.
constexpr HRESULT STG_E_SHAREVIOLATION = MakeResult(0x80030020u);
constexpr HRESULT STG_E_LOCKVIOLATION = MakeResult(0x80030021u);
constexpr HRESULT STG_E_FILEALREADYEXISTS = MakeResult(0x80030050u);
constexpr HRESULT STG_E_INVALIDPARAMETER = MakeResult(0x80030057u);
// MapWriteErrno answers this for a full disk and for an exhausted quota; errors it has no closer
// code for become STG_E_WRITEFAULT.
constexpr HRESULT STG_E_MEDIUMFULL = MakeResult(0x80030070u);
constexpr HRESULT STG_E_PROPSETMISMATCHED = MakeResult(0x800300F0u);
constexpr HRESULT STG_E_ABNORMALAPIEXIT = MakeResult(0x800300FAu);
constexpr HRESULT STG_E_INVALIDHEADER = MakeResult(0x800300FBu);
constexpr HRESULT STG_E_INVALIDNAME = MakeResult(0x800300FCu);
constexpr HRESULT STG_E_UNKNOWN = MakeResult(0x800300FDu);
constexpr HRESULT STG_E_UNIMPLEMENTEDFUNCTION = MakeResult(0x800300FEu);
constexpr HRESULT STG_E_INVALIDFLAG = MakeResult(0x800300FFu);
constexpr HRESULT STG_E_INUSE = MakeResult(0x80030100u);
constexpr HRESULT STG_E_NOTCURRENT = MakeResult(0x80030101u);
constexpr HRESULT STG_E_REVERTED = MakeResult(0x80030102u);
constexpr HRESULT STG_E_CANTSAVE = MakeResult(0x80030103u);
constexpr HRESULT STG_E_OLDFORMAT = MakeResult(0x80030104u);
constexpr HRESULT STG_E_OLDDLL = MakeResult(0x80030105u);
constexpr HRESULT STG_E_SHAREREQUIRED = MakeResult(0x80030106u);
constexpr HRESULT STG_E_NOTFILEBASEDSTORAGE = MakeResult(0x80030107u);
constexpr HRESULT STG_E_EXTANTMARSHALLINGS = MakeResult(0x80030108u);
constexpr HRESULT STG_E_DOCFILECORRUPT = MakeResult(0x80030109u);
constexpr HRESULT STG_E_BADBASEADDRESS = MakeResult(0x80030110u);
constexpr HRESULT STG_E_DOCFILETOOLARGE = MakeResult(0x80030111u);
constexpr HRESULT STG_E_NOTSIMPLEFORMAT = MakeResult(0x80030112u);
constexpr HRESULT STG_E_INCOMPLETE = MakeResult(0x80030201u);
constexpr HRESULT STG_E_TERMINATED = MakeResult(0x80030202u);
// A success despite its place among the errors: the top bit is clear, so SUCCEEDED holds for it.
constexpr HRESULT STG_S_CONVERTED = MakeResult(0x00030200u);

// The registry of classes.
constexpr HRESULT REGDB_E_READREGDB = MakeResult(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = MakeResult(0x80040151u);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeResult(0x80040154u);

// Covers malformed class id text and a program identifier that leads to no usable class id.
// IIDFromString answers E_INVALIDARG for malformed text instead.
constexpr HRESULT CO_E_CLASSSTRING = MakeResult(0x800401F3u);
constexpr HRESULT DV_E_CLIPFORMAT = MakeResult(0x8004006Au);
