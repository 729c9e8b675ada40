#pragma once
// Small serialisable classes shared by the class-library tests.

#include "platform/classlib/archive.h"

class CTestShape : public CObject {
    DECLARE_DYNAMIC(CTestShape)
};

class CTestPoint : public CTestShape {
    DECLARE_SERIAL(CTestPoint)
public:
    CTestPoint() = default;
    CTestPoint(int x, int y) : x(x), y(y) {}
    void Serialize(CArchive& ar) override;
    int x = 0;
    int y = 0;
};

// Owns two objects (they may be the same one).
class CTestPair : public CObject {
    DECLARE_SERIAL(CTestPair)
public:
    CTestPair() = default;
    ~CTestPair() override;
    void Serialize(CArchive& ar) override;
    CObject* first = nullptr;
    CObject* second = nullptr;
};

// Reads schema 1 (a WORD) and schema 2 (a WORD and a text).
class CTestVersioned : public CObject {
    DECLARE_SERIAL(CTestVersioned)
public:
    void Serialize(CArchive& ar) override;
    WORD value = 0;
    CString text;
    UINT schemaRead = 0;
};

// Creatable by name, not serialisable.
class CTestDynamic : public CTestShape {
    DECLARE_DYNCREATE(CTestDynamic)
};
