// A notebook asked to step back for another one: its item windows are hidden, and it closes
// only when the user never opened, imported or changed it; an item with unsaved changes keeps
// it open even without its browser.

#include "notebook_test_util.h"

#include "notebook/notebook_entry.h"

#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace nbtest;

namespace {

// A notebook that counts the closes it is asked for instead of closing.
class ClosingNotebook : public TestNotebook {
public:
    void OnCloseDocument() override { ++closes; }
    int closes = 0;
};

struct IdleCase {
    const char* what; // also the case's name
    bool native;
    bool imported;
    bool modified;
    bool itemModified;
    bool closes;
};

class CloseIfIdle : public testing::Session, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(CloseIfIdle, ClosesOnlyAnUntouchedNotebookAndAlwaysHidesItsItems) {
    const IdleCase& c = GetParam();
    auto doc = std::make_unique<ClosingNotebook>();
    ASSERT_TRUE(doc->OnNewDocument());
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* entry = doc->NewEntry(kEntryGraphPage, "Graph Page 1", doc.get(), section);
    entry->Place();
    auto* item = new TestItem(doc.get(), kEntryGraphPage);
    item->CreateIn(entry);
    item->modified = c.itemModified;
    doc->SetNative(c.native);
    doc->SetImported(c.imported);
    doc->SetModifiedFlag(c.modified);

    EXPECT_EQ(doc->CloseIfIdle(TRUE), 1) << c.what;
    EXPECT_EQ(doc->closes, c.closes ? 1 : 0) << c.what;
    EXPECT_FALSE(doc->CanActivateItems()) << c.what;
    EXPECT_EQ(doc->IsModified(), c.modified || c.itemModified) << c.what;
    item->Delete(FALSE);
}

INSTANTIATE_TEST_SUITE_P(Notebooks, CloseIfIdle,
                         ::testing::Values(IdleCase{"NewAndUntouched", false, false, false, false, true},
                                           IdleCase{"OpenedFromItsFile", true, false, false, false, false},
                                           IdleCase{"Imported", false, true, false, false, false},
                                           IdleCase{"Changed", false, false, true, false, false},
                                           IdleCase{"AnItemChanged", false, false, false, true, false},
                                           IdleCase{"OpenedAndChanged", true, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
