#pragma once
// A session test with a new notebook of the kind the test needs (doc), made as File/New makes
// one; the notebook goes before the session's own checks.

#include "notebook_test_util.h"

#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <memory>

template <class Notebook = nbtest::TestNotebook>
class NotebookSession : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        doc = std::make_unique<Notebook>();
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override {
        doc.reset();
        Session::TearDown();
    }

    std::unique_ptr<Notebook> doc;
};
