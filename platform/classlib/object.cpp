/*
 * Keeps the process-wide table of runtime-class records and answers type, creation and archive
 * questions from it. Static AFX_CLASSINIT objects fill the table while a library loads. A record
 * made by Named holds just a name; CreateObject and IsDerivedFrom pass it through Resolve, which
 * finds the registered class once there is one. Load turns an archived name back into a record
 * through FromName. One mutex guards both maps and is held only for the lookup or insertion, not
 * while objects are created.
 */
#include "platform/classlib/object.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, CRuntimeClass*, std::less<>> classes;
    // Owns its records, unlike classes, which points at the static records of the classes
    // themselves.
    std::map<std::string, std::unique_ptr<CRuntimeClass>, std::less<>> named;
};

Registry& TheRegistry() {
    // A local static, because records register during static initialisation, when a global in this
    // source file might not be constructed yet.
    static Registry registry;
    return registry;
}

} // namespace

// Written out by hand because the macros need a base record and the root has none. The null base
// ends the walk in IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr,
                                       false};
static const AFX_CLASSINIT corvidaClassInitCObject(&CObject::classCObject);

void AfxRegisterRuntimeClass(CRuntimeClass* pClass) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.classes[pClass->m_lpszClassName] = pClass;
}

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName) {
    if (!lpszClassName)
        return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.classes.find(std::string_view(lpszClassName));
    return it == registry.classes.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName) {
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CRuntimeClass* CRuntimeClass::Named(const char* lpszClassName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.named.find(std::string_view(lpszClassName));
    if (it != registry.named.end())
        return it->second.get();
    // The record's name points into the map's own key, which never moves.
    auto added = registry.named.emplace(lpszClassName, nullptr).first;
    added->second = std::make_unique<CRuntimeClass>(
        CRuntimeClass{added->first.c_str(), 0, 0xFFFF, nullptr, nullptr, true});
    CRuntimeClass* result = added->second.get();
    return result;
}

const CRuntimeClass* CRuntimeClass::Resolve() const {
    if (!m_bNamedReference)
        return this;
    // Looked up on each call and not cached, so a later registration takes effect. Until then the
    // result still carries m_bNamedReference, which callers test.
    const CRuntimeClass* real = FromName(m_lpszClassName);
    return real ? real : this;
}

CObject* CRuntimeClass::CreateObject() {
    const CRuntimeClass* real = Resolve();
    if (real->m_bNamedReference || !real->m_pfnCreateObject)
        return nullptr;
    // A CException or lack of memory during construction becomes null; other exceptions reach the
    // caller.
    try {
        return real->m_pfnCreateObject();
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    if (!pBaseClass)
        return FALSE;
    const CRuntimeClass* wanted = pBaseClass->Resolve();
    // An unregistered name matches nothing, not even the same reference on both sides.
    if (wanted->m_bNamedReference)
        return FALSE;
    for (const CRuntimeClass* c = Resolve(); c; c = c->m_pBaseClass)
        if (c == wanted)
            return TRUE;
    return FALSE;
}

void CRuntimeClass::Store(CArchive& ar) const {
    const WORD length = static_cast<WORD>(std::strlen(m_lpszClassName));
    // The mask drops the VERSIONABLE_SCHEMA bit: 0x80000003 is stored as 3.
    ar << static_cast<WORD>(m_wSchema & 0xFFFF);
    ar << length;
    ar.Write(m_lpszClassName, length);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD schema = 0;
    WORD length = 0;
    ar >> schema >> length;
    const std::string name = ar.ReadBytes(length);
    if (pwSchemaNum)
        *pwSchemaNum = schema;
    // c_str() would end at an embedded zero, so "CMenu", a zero and more text would wrongly find
    // CMenu.
    if (name.find('\0') != std::string::npos)
        return nullptr;
    return FromName(name.c_str());
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

CDumpContext& CDumpContext::operator<<(const char* text) {
    text_ += text ? text : "(null)";
    return *this;
}

CDumpContext& CDumpContext::operator<<(long long value) {
    text_ += std::to_string(value);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* pointer) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", pointer);
    text_ += buffer;
    return *this;
}
