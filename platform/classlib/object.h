#pragma once
// The root of the class library: CObject and its runtime-class records.
//
// A class declares its record with DECLARE_DYNAMIC (type queries), DECLARE_DYNCREATE
// (creation by class name) or DECLARE_SERIAL (archived by pointer, with a schema number),
// and defines it with the matching IMPLEMENT_ macro in one source file. Records register
// themselves by class name when their library is loaded, so CRuntimeClass::FromName and
// RUNTIME_CLASS_NAMED find classes of libraries the caller does not link against directly.

#include "platform/win/wintypes.h"

#include <string>

class CArchive;
class CObject;

// A schema number or'ed with this marks a class that reads every schema itself
// (CArchive::GetObjectSchema tells which one the stream holds).
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)(); // null: not creatable by name
    CRuntimeClass* m_pBaseClass;     // null for CObject
    bool m_bNamedReference = false;  // a RUNTIME_CLASS_NAMED stand-in until resolved

    // A new object of the class, or null when the class cannot be created (or, for a
    // named reference, is not linked into the program).
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The class this record stands for: itself, or for a named reference the registered
    // class of that name once there is one.
    const CRuntimeClass* Resolve() const;

    static CRuntimeClass* FromName(const char* lpszClassName);
    static CObject* CreateObject(const char* lpszClassName);
    // The record that RUNTIME_CLASS_NAMED gives for a class name: one per name.
    static CRuntimeClass* Named(const char* lpszClassName);

    // The archived form: schema (WORD), name length (WORD), name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a record to the registry by class name; the IMPLEMENT_ macros call it. A second
// record of the same name replaces the first (the latest loaded library wins).
void AfxRegisterRuntimeClass(CRuntimeClass* pClass);

struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxRegisterRuntimeClass(pNewClass); }
};

// A small text sink for Dump.
class CDumpContext {
public:
    CDumpContext& operator<<(const char* text);
    CDumpContext& operator<<(const std::string& text) { return *this << text.c_str(); }
    CDumpContext& operator<<(long long value);
    CDumpContext& operator<<(int value) { return *this << static_cast<long long>(value); }
    CDumpContext& operator<<(unsigned value) { return *this << static_cast<long long>(value); }
    CDumpContext& operator<<(const void* pointer);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
// The class of that name, found when first used, so a table may name classes of libraries
// built later; while no such class exists CreateObject answers null.
#define RUNTIME_CLASS_NAMED(class_name) (::CRuntimeClass::Named(#class_name))

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define CORVIDA_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                         \
    CRuntimeClass class_name::class##class_name = {                                                          \
        #class_name, static_cast<int>(sizeof(class_name)), wSchema,                                          \
        pfnNew,      RUNTIME_CLASS(base_class_name),       false};                                           \
    static const AFX_CLASSINIT corvidaClassInit##class_name(&class_name::class##class_name);                 \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                     \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    CORVIDA_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    CORVIDA_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    CORVIDA_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)           \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                                   \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                            \
        return ar;                                                                                           \
    }
