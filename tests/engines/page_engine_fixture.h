#pragma once
// A running page engine, reached through the module table as the program reaches it.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

class PageEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(initialise_ && terminate_ && defaultObject_ && newEnumerator_ && setEnumerator_ &&
                    getKind_ && setAttribute_ && getAttribute_);
        ASSERT_NE(initialise_(win::ProgramModule()), FALSE);
    }
    void TearDown() override {
        if (pagewin::EngineState().Running()) {
            EXPECT_NE(terminate_(win::ProgramModule()), FALSE);
        }
        EXPECT_FALSE(pagewin::EngineState().Running());
    }

    pagewin::ObjectStore& Store() { return pagewin::PageEngine::Instance().Store(); }

    // The text object of the default-attribute object, found the way the program finds it.
    pagewin::Handle DefaultText() {
        KindSearch search{static_cast<int>(pagewin::Kind::Text), 0};
        const pagewin::Handle enumerator = newEnumerator_(defaultObject_(win::ProgramModule()));
        EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&search)),
                  pagewin::kResultOk);
        EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&MatchKind)),
                  pagewin::kResultOk);
        return search.found;
    }

    // Reads an attribute; the last error must say it worked.
    LPARAM Get(pagewin::Handle object, UINT code, LPARAM index = 0) {
        SetLastError(0xDEAD);
        const LPARAM value = getAttribute_(object, code, index);
        EXPECT_EQ(GetLastError(), pagewin::kResultOk) << std::hex << code;
        return value;
    }

    // The program's search: the context's first word is the kind wanted, its second receives
    // the first object of that kind.
    struct KindSearch {
        int kind;
        pagewin::Handle found;
    };
    static BOOL MatchKind(pagewin::Handle object, LPARAM, LPARAM context) {
        auto* search = reinterpret_cast<KindSearch*>(context);
        if (pagewin::Entry<pagewin::Ordinal::GetKind>()(object) != search->kind)
            return FALSE;
        search->found = object;
        return TRUE;
    }

    pagewin::InitialiseFn* initialise_ = pagewin::Entry<pagewin::Ordinal::Initialise>();
    pagewin::TerminateFn* terminate_ = pagewin::Entry<pagewin::Ordinal::Terminate>();
    pagewin::DefaultObjectFn* defaultObject_ = pagewin::Entry<pagewin::Ordinal::DefaultObject>();
    pagewin::NewEnumeratorFn* newEnumerator_ = pagewin::Entry<pagewin::Ordinal::NewEnumerator>();
    pagewin::SetEnumeratorFn* setEnumerator_ = pagewin::Entry<pagewin::Ordinal::SetEnumerator>();
    pagewin::GetKindFn* getKind_ = pagewin::Entry<pagewin::Ordinal::GetKind>();
    pagewin::SetAttributeFn* setAttribute_ = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    pagewin::GetAttributeFn* getAttribute_ = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
};
