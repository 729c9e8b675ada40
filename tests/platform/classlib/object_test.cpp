/*
 * Checks the records that describe classes at run time: lookup and creation by name, questions
 * about kinds, references by name and the dump text. Each class has one record, so records are
 * compared as pointers. The classes come from test_classes.h and form a small hierarchy under
 * CObject.
 */
#include "platform/classlib/object.h"

#include "test_classes.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RuntimeClass, CreationByName) {
    // The caller owns the created object, hence the unique_ptr.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CTestPoint"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CTestPoint));
    EXPECT_EQ(CRuntimeClass::FromName("CTestDynamic"), RUNTIME_CLASS(CTestDynamic));
    // Known but not creatable, and unknown.
    EXPECT_EQ(CRuntimeClass::CreateObject("CTestShape"), nullptr);
    // An unknown name gives a null pointer, not an exception.
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CTestPoint)->m_wSchema, 1u);
    EXPECT_STREQ(RUNTIME_CLASS(CTestPoint)->m_lpszClassName, "CTestPoint");
}

TEST(RuntimeClass, KindAcrossTheHierarchy) {
    CTestPoint point;
    CTestDynamic dynamic;
    CTestPair pair;
    EXPECT_TRUE(point.IsKindOf(RUNTIME_CLASS(CTestPoint)));
    EXPECT_TRUE(point.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(point.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(point.IsKindOf(RUNTIME_CLASS(CTestDynamic)));
    EXPECT_TRUE(dynamic.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_FALSE(pair.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(point.IsSerializable());
    EXPECT_FALSE(dynamic.IsSerializable());
    // Derivation runs one way only: a base is not derived from its subclass.
    EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsDerivedFrom(RUNTIME_CLASS(CTestPoint)));
}

TEST(RuntimeClass, NamedReferences) {
    // Resolved on use: the same record whatever the order of use.
    CRuntimeClass* named = RUNTIME_CLASS_NAMED(CTestPoint);
    EXPECT_EQ(named, RUNTIME_CLASS_NAMED(CTestPoint));
    // Resolve leads from the named reference to the record of the class itself.
    EXPECT_EQ(named->Resolve(), RUNTIME_CLASS(CTestPoint));
    std::unique_ptr<CObject> object(named->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS_NAMED(CTestShape)));
    EXPECT_TRUE(object->IsKindOf(named));

    // A class no library provides: nothing is created and nothing is of that kind.
    CRuntimeClass* missing = RUNTIME_CLASS_NAMED(CNotLinkedView);
    // The reference keeps its name even when no class answers to it, so it can be used without a
    // null check.
    EXPECT_STREQ(missing->m_lpszClassName, "CNotLinkedView");
    EXPECT_EQ(missing->CreateObject(), nullptr);
    EXPECT_FALSE(object->IsKindOf(missing));
    EXPECT_FALSE(missing->IsDerivedFrom(RUNTIME_CLASS(CObject)));
}

TEST(RuntimeClass, DumpNamesTheClass) {
    CTestPoint point;
    CDumpContext dc;
    point.Dump(dc);
    // Only the beginning is compared, because the address that follows changes from run to run.
    EXPECT_EQ(dc.text().rfind("a CTestPoint at ", 0), 0u);
}
