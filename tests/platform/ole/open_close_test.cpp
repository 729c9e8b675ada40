// Opening and closing elements only to read them leaves the storages as they were: every
// change made before, whether committed, frozen into a copy or moved, is still there after,
// and an element is still refused a second open while it is open.

#include "ole_test_util.h"

#include "platform/ole/storage.h"

#include <gtest/gtest.h>

using namespace oletest;

namespace {

class OpenClose : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate | STGM_DELETEONRELEASE, 0, root_.Out()), S_OK);
        ASSERT_EQ(root_->CreateStorage("Item", kSubCreate, 0, 0, item_.Out()), S_OK);
        PutText(item_.get(), "A", "a0");
        PutText(item_.get(), "B", "b0");
        ASSERT_EQ(item_->Commit(STGC_DEFAULT), S_OK);
    }
    // Opens the stream for reading and closes it again.
    static std::string Peek(IStorage* storage, const char* name) { return GetText(storage, name); }

    Ref<IStorage> root_;
    Ref<IStorage> item_;
};

} // namespace

// A copy freezes the storage's view of what changed; a read afterwards must not make the
// storage forget the change when it is next committed.
TEST_F(OpenClose, ReadAfterACopyKeepsTheChange) {
    PutText(item_.get(), "A", "a1");
    Ref<IStorage> copy;
    ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate | STGM_DELETEONRELEASE, 0, copy.Out()), S_OK);
    ASSERT_EQ(item_->CopyTo(0, nullptr, nullptr, copy.get()), S_OK);
    EXPECT_EQ(Peek(item_.get(), "A"), "a1");
    PutText(item_.get(), "B", "b1");
    ASSERT_EQ(item_->Commit(STGC_DEFAULT), S_OK);
    item_.Reset();
    ASSERT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, item_.Out()), S_OK);
    EXPECT_EQ(Peek(item_.get(), "A"), "a1");
    EXPECT_EQ(Peek(item_.get(), "B"), "b1");
    EXPECT_EQ(Peek(copy.get(), "A"), "a1");
    EXPECT_EQ(Peek(copy.get(), "B"), "b0");
}

// A copy of one element freezes that element alone.
TEST_F(OpenClose, ReadAfterAnElementCopyKeepsTheChange) {
    PutText(item_.get(), "A", "a2");
    ASSERT_EQ(item_->MoveElementTo("A", item_.get(), "C", STGMOVE_COPY), S_OK);
    EXPECT_EQ(Peek(item_.get(), "A"), "a2");
    EXPECT_EQ(Peek(item_.get(), "C"), "a2");
    ASSERT_EQ(item_->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(Peek(item_.get(), "A"), "a2");
    item_.Reset();
    ASSERT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, item_.Out()), S_OK);
    EXPECT_EQ(Names(item_.get()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Peek(item_.get(), "A"), "a2");
}

// A transacted storage opened only to read, and closed, leaves what its parent holds; one
// that committed changes leaves them with its parent even when closed unchanged after.
TEST_F(OpenClose, StoragesOpenedToReadAndAfterACommit) {
    item_.Reset();
    for (int i = 0; i < 3; ++i) {
        Ref<IStorage> item;
        ASSERT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, item.Out()), S_OK);
        EXPECT_EQ(Peek(item.get(), "A"), "a0");
    }
    {
        Ref<IStorage> item;
        ASSERT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, item.Out()), S_OK);
        PutText(item.get(), "A", "a3");
        ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
        EXPECT_EQ(Peek(item.get(), "A"), "a3");
    }
    Ref<IStorage> item;
    ASSERT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, item.Out()), S_OK);
    EXPECT_EQ(Peek(item.get(), "A"), "a3");
    item.Reset();
    ASSERT_EQ(root_->Commit(STGC_DEFAULT), S_OK);
    ASSERT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, item.Out()), S_OK);
    EXPECT_EQ(Peek(item.get(), "A"), "a3");
}

TEST_F(OpenClose, SecondOpenStillRefusedAfterManyReads) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Peek(item_.get(), "B"), "b0");
    Ref<IStream> open;
    ASSERT_EQ(item_->OpenStream("B", nullptr, kStreamRead, 0, open.Out()), S_OK);
    Ref<IStream> second;
    EXPECT_EQ(item_->OpenStream("b", nullptr, kStreamRead, 0, second.Out()), STG_E_ACCESSDENIED);
    EXPECT_EQ(item_->DestroyElement("B"), S_OK);
    char byte;
    EXPECT_EQ(open->Read(&byte, 1, nullptr), STG_E_REVERTED);
    open.Reset();
    HRESULT hr = S_OK;
    GetStream(item_.get(), "B", &hr);
    EXPECT_EQ(hr, STG_E_FILENOTFOUND);
    // Opening a storage as a stream and the reverse fail, and leave both readable.
    Ref<IStorage> sub;
    ASSERT_EQ(item_->CreateStorage("S", kSubCreate, 0, 0, sub.Out()), S_OK);
    sub.Reset();
    Ref<IStream> stream;
    EXPECT_EQ(item_->OpenStream("S", nullptr, kStreamRead, 0, stream.Out()), STG_E_FILENOTFOUND);
    EXPECT_EQ(item_->OpenStorage("A", nullptr, kSubOpen, nullptr, 0, sub.Out()), STG_E_FILENOTFOUND);
    EXPECT_EQ(Peek(item_.get(), "A"), "a0");
    EXPECT_EQ(item_->OpenStorage("S", nullptr, kSubOpen, nullptr, 0, sub.Out()), S_OK);
}
