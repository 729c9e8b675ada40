/*
 * Registers the test classes for run-time type information, creation or serialisation, and writes
 * and reads their fields in one fixed order.
 */
#include "test_classes.h"

IMPLEMENT_DYNAMIC(CTestShape, CObject)
IMPLEMENT_SERIAL(CTestPoint, CTestShape, 1)
IMPLEMENT_SERIAL(CTestPair, CObject, 2)
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNCREATE(CTestDynamic, CTestShape)

void CTestPoint::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << x << y;
    else
        ar >> x >> y;
}

CTestPair::~CTestPair() {
    // A shared object is freed once, by the second delete.
    if (second != first)
        delete second;
    delete first;
}

void CTestPair::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << first << second;
    else
        ar >> first >> second;
}

void CTestVersioned::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << value << text;
        return;
    }
    // Schema 1 data ends after the value, so text then keeps its earlier content.
    schemaRead = ar.GetObjectSchema();
    ar >> value;
    if (schemaRead >= 2)
        ar >> text;
}
