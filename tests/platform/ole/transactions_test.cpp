// Transacted and direct storages, sharing, copies and reverted handles.

#include "ole_test_util.h"

#include "platform/ole/compobj.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

using namespace oletest;

namespace {

// Checks where a change to a nested storage becomes visible: in its own handle, in the parent, or
// in the file. A transacted child passes its changes to the parent when it commits, a direct child
// at once, and the root's commit writes the file. The tests share a fixture that makes one root in
// a temporary directory; they fill children, commit or release them, and then look from the level
// above. An element can be open only once at a time, so a handle has to be released before the
// same element is opened again to check it.
const CLSID kItemClass{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
const CLSID kRootClass{0xA1A2A3A4, 0xB1B2, 0xC1C2, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}};

class Storages : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.File("doc.cfb");
        ASSERT_EQ(StgCreateDocfile(path_.c_str(), kRootCreate, 0, root_.Out()), S_OK);
    }
    // The default mode gives a transacted child: what is put into it needs its Commit to reach the
    // parent. A call whose result is dropped closes the child at once but leaves the element in
    // the parent.
    Ref<IStorage> CreateSub(IStorage* parent, const char* name, DWORD mode = kSubCreate) {
        Ref<IStorage> sub;
        EXPECT_EQ(parent->CreateStorage(name, mode, 0, 0, sub.Out()), S_OK) << name;
        return sub;
    }
    Ref<IStorage> OpenSub(IStorage* parent, const char* name, DWORD mode = kSubOpen) {
        Ref<IStorage> sub;
        EXPECT_EQ(parent->OpenStorage(name, nullptr, mode, nullptr, 0, sub.Out()), S_OK) << name;
        return sub;
    }
    // Releases root_ before opening the path again, so what was not committed is lost and root_ is
    // empty afterwards; go on with the returned root.
    Ref<IStorage> Reopen(DWORD mode = kRootOpen) {
        root_.Reset();
        Ref<IStorage> root;
        EXPECT_EQ(StgOpenStorage(path_.c_str(), nullptr, mode, nullptr, 0, root.Out()), S_OK);
        return root;
    }
    // Compares the listed spelling exactly, unlike lookups in a storage, which ignore case. It
    // goes by the listing, which also shows elements that are open.
    bool Has(IStorage* storage, const std::string& name) {
        for (const auto& n : Names(storage)) {
            if (n == name)
                return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so root_ lets go of the file before dir_ goes.
    TempDir dir_;
    std::string path_;
    Ref<IStorage> root_;
};

} // namespace

// Each commit publishes one level up only; a level released without a commit takes its
// changes and those of the levels below with it.
TEST_F(Storages, NestedTransactions) {
    {
        auto a = CreateSub(root_.get(), "A");
        auto b = CreateSub(a.get(), "B");
        PutText(b.get(), "s", "v1");
        ASSERT_EQ(b->Commit(STGC_DEFAULT), S_OK);
        // B has to be released first: an element that is open refuses a second open.
        b.Reset();
        auto again = OpenSub(a.get(), "B");
        EXPECT_EQ(GetText(again.get(), "s"), "v1"); // A sees what B committed
        // A goes without a commit: B's content never reaches the root.
    }
    {
        auto a = OpenSub(root_.get(), "A");
        // Creating A changed the root at once; only its content was transacted. So A is there, but
        // empty.
        EXPECT_TRUE(Names(a.get()).empty());
        auto b = CreateSub(a.get(), "B");
        PutText(b.get(), "s", "v2");
        ASSERT_EQ(b->Commit(STGC_DEFAULT), S_OK);
        PutText(b.get(), "late", "after the commit"); // never committed
        b.Reset();
        ASSERT_EQ(a->Commit(STGC_ONLYIFCURRENT), S_OK);
    }
    {
        auto a = OpenSub(root_.get(), "A");
        auto b = OpenSub(a.get(), "B");
        EXPECT_EQ(GetText(b.get(), "s"), "v2");
        EXPECT_FALSE(Has(b.get(), "late"));
    }
    // Only the commit of the root writes the file.
    ASSERT_EQ(root_->Commit(STGC_DEFAULT), S_OK);
    auto root = Reopen();
    auto a = OpenSub(root.get(), "A");
    auto b = OpenSub(a.get(), "B");
    EXPECT_EQ(GetText(b.get(), "s"), "v2");
}

TEST_F(Storages, ReleaseWithoutCommitAndRevertDiscard) {
    auto item = CreateSub(root_.get(), "Item");
    PutText(item.get(), "kept", "1");
    ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
    PutText(item.get(), "dropped", "2");
    Ref<IStream> open;
    ASSERT_EQ(item->OpenStream("kept", nullptr, kStreamRead, 0, open.Out()), S_OK);
    // Ends the stream opened below item but not item itself, which shows its last commit again and
    // takes new changes.
    ASSERT_EQ(item->Revert(), S_OK);
    // Revert reverted what was open below it.
    char byte;
    EXPECT_EQ(open->Read(&byte, 1, nullptr), STG_E_REVERTED);
    EXPECT_EQ(Names(item.get()), std::vector<std::string>{"kept"});
    PutText(item.get(), "also dropped", "3");
    item.Reset();
    auto again = OpenSub(root_.get(), "Item");
    EXPECT_EQ(Names(again.get()), std::vector<std::string>{"kept"});
}

// Direct storages and streams change their parent at once: no commit is needed and
// Revert changes nothing.
TEST_F(Storages, DirectStoragesWriteThrough) {
    auto item = CreateSub(root_.get(), "Item");
    {
        auto direct = CreateSub(item.get(), "Direct", kDirectCreate);
        PutText(direct.get(), "s", "through");
        EXPECT_EQ(direct->Revert(), S_OK);
        EXPECT_EQ(direct->Commit(STGC_DEFAULT), S_OK);
    }
    {
        // Without STGM_TRANSACTED the storage opens direct. The text is still there, so the Revert
        // above took nothing back.
        auto direct = OpenSub(item.get(), "Direct", STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        EXPECT_EQ(GetText(direct.get(), "s"), "through");
    }
    // A stream open for writing changes its storage at each write.
    Ref<IStream> stream;
    ASSERT_EQ(item->CreateStream("live", kStreamWrite, 0, 0, stream.Out()), S_OK);
    ASSERT_EQ(stream->Write("abc", 3, nullptr), S_OK);
    // The size comes from the listing, since "live" is still open and a second open would be
    // refused.
    Ref<IEnumSTATSTG> list;
    ASSERT_EQ(item->EnumElements(0, nullptr, 0, list.Out()), S_OK);
    STATSTG stat;
    bool found = false;
    // Asking for one element at a time allows the null count pointer. The returned name is
    // allocated for the caller, so it is freed whether it matched or not.
    while (list->Next(1, &stat, nullptr) == S_OK) {
        if (std::string(stat.pwcsName) == "live") {
            found = true;
            EXPECT_EQ(stat.cbSize.QuadPart, 3u);
        }
        CoTaskMemFree(stat.pwcsName);
    }
    EXPECT_TRUE(found);
}

TEST_F(Storages, SecondOpenOfAnOpenElementIsDenied) {
    PutText(root_.get(), "s", "x");
    auto item = CreateSub(root_.get(), "Item");
    Ref<IStream> first;
    ASSERT_EQ(root_->OpenStream("s", nullptr, kStreamRead, 0, first.Out()), S_OK);
    Ref<IStream> second;
    // "S" and "s" are one element, as names ignore case. kStreamWrite carries STGM_CREATE, yet an
    // open element is not replaced either.
    EXPECT_EQ(root_->OpenStream("S", nullptr, kStreamRead, 0, second.Out()), STG_E_ACCESSDENIED);
    EXPECT_EQ(root_->CreateStream("s", kStreamWrite, 0, 0, second.Out()), STG_E_ACCESSDENIED);
    EXPECT_EQ(root_->RenameElement("s", "t"), STG_E_ACCESSDENIED);
    Ref<IStorage> again;
    EXPECT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, again.Out()), STG_E_ACCESSDENIED);
    EXPECT_EQ(root_->CreateStorage("Item", kSubCreate, 0, 0, again.Out()), STG_E_ACCESSDENIED);
    first.Reset();
    item.Reset();
    EXPECT_EQ(root_->OpenStream("s", nullptr, kStreamRead, 0, second.Out()), S_OK);
    EXPECT_EQ(root_->OpenStorage("Item", nullptr, kSubOpen, nullptr, 0, again.Out()), S_OK);
}

TEST_F(Storages, MissingElementsAndCreateModes) {
    PutText(root_.get(), "stream", "1");
    auto sub = CreateSub(root_.get(), "storage");
    sub.Reset();
    Ref<IStream> stream;
    Ref<IStorage> storage;
    EXPECT_EQ(root_->OpenStream("missing", nullptr, kStreamRead, 0, stream.Out()), STG_E_FILENOTFOUND);
    // An element of the wrong kind counts as missing on opening, but its name is still taken on
    // creation: streams and storages share one set of names.
    EXPECT_EQ(root_->OpenStream("storage", nullptr, kStreamRead, 0, stream.Out()), STG_E_FILENOTFOUND);
    EXPECT_EQ(root_->OpenStorage("stream", nullptr, kSubOpen, nullptr, 0, storage.Out()), STG_E_FILENOTFOUND);
    EXPECT_EQ(root_->DestroyElement("missing"), STG_E_FILENOTFOUND);
    // Without STGM_CREATE an existing element is refused; with it, replaced, whatever its kind.
    EXPECT_EQ(root_->CreateStream("storage", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Out()),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(root_->CreateStorage("stream", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, storage.Out()),
              STG_E_FILEALREADYEXISTS);
    // The two elements swap kinds: "storage" is now a stream and "stream" a storage, which the
    // opens below confirm.
    EXPECT_EQ(root_->CreateStream("storage", kStreamWrite, 0, 0, stream.Out()), S_OK);
    EXPECT_EQ(root_->CreateStorage("stream", kSubCreate, 0, 0, storage.Out()), S_OK);
    stream.Reset();
    storage.Reset();
    EXPECT_EQ(root_->OpenStream("storage", nullptr, kStreamRead, 0, stream.Out()), S_OK);
    EXPECT_EQ(root_->OpenStorage("stream", nullptr, kSubOpen, nullptr, 0, storage.Out()), S_OK);
    // Elements below a root must be share-exclusive; streams are never transacted.
    EXPECT_EQ(
        root_->CreateStream("x", STGM_CREATE | STGM_READWRITE | STGM_SHARE_DENY_WRITE, 0, 0, stream.Out()),
        STG_E_INVALIDFLAG);
    EXPECT_EQ(root_->CreateStream("x", kStreamWrite | STGM_TRANSACTED, 0, 0, stream.Out()),
              STG_E_INVALIDFLAG);
}

// CopyTo copies what the source shows: its own changes, what its open transacted children
// committed (not what they hold back) and what open direct children and streams wrote.
// It merges into the destination and carries class ids.
TEST_F(Storages, CopyToOpenChildrenMergeAndClassIds) {
    ASSERT_EQ(root_->SetClass(kRootClass), S_OK);
    auto item = CreateSub(root_.get(), "Item");
    ASSERT_EQ(item->SetClass(kItemClass), S_OK);
    PutText(item.get(), "same", "committed");
    ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
    // Put after the commit, so it stays in item's own transaction and must not show in the copy.
    PutText(item.get(), "pending", "not committed");
    auto direct = CreateSub(root_.get(), "Direct", kDirectCreate);
    Ref<IStream> open;
    ASSERT_EQ(direct->CreateStream("open", kStreamWrite, 0, 0, open.Out()), S_OK);
    ASSERT_EQ(open->Write("written", 7, nullptr), S_OK);

    Ref<IStorage> dest;
    ASSERT_EQ(StgCreateDocfile(nullptr,
                               STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE |
                                   STGM_DELETEONRELEASE,
                               0, dest.Out()),
              S_OK);
    PutText(dest.get(), "keep", "destination only");
    {
        // The block closes destItem before the copy, since CopyTo refuses a destination element
        // that is open.
        auto destItem = CreateSub(dest.get(), "Item");
        PutText(destItem.get(), "same", "replaced");
        PutText(destItem.get(), "destOnly", "merged");
        ASSERT_EQ(destItem->Commit(STGC_DEFAULT), S_OK);
    }
    // Nothing has been committed on root_ at this point: the copy takes the storage as it stands
    // in memory, class id included.
    ASSERT_EQ(root_->CopyTo(0, nullptr, nullptr, dest.get()), S_OK);

    CLSID clsid;
    ASSERT_EQ(ReadClassStg(dest.get(), &clsid), S_OK);
    EXPECT_EQ(clsid, kRootClass);
    EXPECT_EQ(GetText(dest.get(), "keep"), "destination only");
    auto copied = OpenSub(dest.get(), "Item");
    ASSERT_EQ(ReadClassStg(copied.get(), &clsid), S_OK);
    EXPECT_EQ(clsid, kItemClass);
    EXPECT_EQ(GetText(copied.get(), "same"), "committed");
    EXPECT_EQ(GetText(copied.get(), "destOnly"), "merged");
    EXPECT_FALSE(Has(copied.get(), "pending"));
    // Opened transacted although its source was created direct: the mode belongs to the handle,
    // not to the stored element.
    auto copiedDirect = OpenSub(dest.get(), "Direct");
    EXPECT_EQ(GetText(copiedDirect.get(), "open"), "written");

    // The copy does not follow later changes of the source.
    ASSERT_EQ(open->Write(" more", 5, nullptr), S_OK);
    EXPECT_EQ(GetText(copiedDirect.get(), "open"), "written");
}

TEST_F(Storages, CopyToExclusionsAndRefusals) {
    PutText(root_.get(), "a", "1");
    PutText(root_.get(), "b", "2");
    CreateSub(root_.get(), "sub");
    Ref<IStorage> dest;
    ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate | STGM_DELETEONRELEASE, 0, dest.Out()), S_OK);
    // An array, because LPOLESTR points to characters that are not const. The list ends with a
    // null pointer, and "B" excludes "b".
    char name[] = "B";
    LPOLESTR exclude[] = {name, nullptr};
    // Naming IID_IStorage leaves out the substorages, so of "a", "b" and "sub" only "a" arrives.
    ASSERT_EQ(root_->CopyTo(1, &IID_IStorage, exclude, dest.get()), S_OK);
    EXPECT_EQ(Names(dest.get()), std::vector<std::string>{"a"});
    // A destination element that is open is neither replaced nor merged into, and a refused
    // copy changes nothing.
    Ref<IStream> open;
    ASSERT_EQ(dest->OpenStream("a", nullptr, kStreamRead, 0, open.Out()), S_OK);
    // "b" and "sub" have no counterpart in dest, yet they do not arrive either: the conflict over
    // "a" stops the whole copy.
    EXPECT_EQ(root_->CopyTo(0, nullptr, nullptr, dest.get()), STG_E_ACCESSDENIED);
    EXPECT_EQ(Names(dest.get()), std::vector<std::string>{"a"});
    EXPECT_EQ(root_->CopyTo(0, nullptr, nullptr, root_.get()), STG_E_ACCESSDENIED);
}

// Releasing a root with open children is allowed; the children are reverted and can
// still be released.
TEST_F(Storages, ChildrenOfAReleasedRootAreReverted) {
    auto item = CreateSub(root_.get(), "Item");
    auto inner = CreateSub(item.get(), "Inner", kDirectCreate);
    Ref<IStream> stream;
    ASSERT_EQ(inner->CreateStream("s", kStreamWrite, 0, 0, stream.Out()), S_OK);
    // The revert passes through both kinds of child: item is transacted, inner direct, and both
    // answer STG_E_REVERTED from here on.
    root_.Reset();
    STATSTG stat;
    EXPECT_EQ(item->Stat(&stat, STATFLAG_NONAME), STG_E_REVERTED);
    EXPECT_EQ(item->Commit(STGC_DEFAULT), STG_E_REVERTED);
    EXPECT_EQ(inner->CreateStream("t", kStreamWrite, 0, 0, stream.Out()), STG_E_REVERTED);
    // The reference held the stream "s" before; after the refused call it is empty instead of
    // keeping the old pointer.
    EXPECT_EQ(stream.get(), nullptr);
    ASSERT_EQ(inner->OpenStream("s", nullptr, kStreamRead, 0, stream.Out()), STG_E_REVERTED);
    Ref<IStorage> fresh;
    EXPECT_EQ(StgOpenStorage(path_.c_str(), nullptr, kRootOpen, nullptr, 0, fresh.Out()), STG_E_FILENOTFOUND)
        << "a root never committed writes no file";
}

TEST_F(Storages, DestroyRenameAndMoveElements) {
    PutText(root_.get(), "s", "content");
    {
        auto sub = CreateSub(root_.get(), "sub");
        PutText(sub.get(), "inner", "i");
        ASSERT_EQ(sub->Commit(STGC_DEFAULT), S_OK);
    }
    ASSERT_EQ(root_->RenameElement("s", "renamed"), S_OK);
    EXPECT_EQ(GetText(root_.get(), "renamed"), "content");
    PutText(root_.get(), "other", "o");
    // The new name matches "other" without regard to case; a rename does not replace an existing
    // element.
    EXPECT_EQ(root_->RenameElement("renamed", "OTHER"), STG_E_ACCESSDENIED);
    auto target = CreateSub(root_.get(), "target", kDirectCreate);
    // Both sources are closed at this point. STGMOVE_MOVE removes the element from root_,
    // STGMOVE_COPY leaves it in place.
    ASSERT_EQ(root_->MoveElementTo("sub", target.get(), "moved", STGMOVE_MOVE), S_OK);
    ASSERT_EQ(root_->MoveElementTo("renamed", target.get(), "copied", STGMOVE_COPY), S_OK);
    EXPECT_EQ(GetText(root_.get(), "renamed"), "content");
    auto moved = OpenSub(target.get(), "moved");
    EXPECT_EQ(GetText(moved.get(), "inner"), "i");
    EXPECT_EQ(GetText(target.get(), "copied"), "content");
    EXPECT_FALSE(Has(root_.get(), "sub"));

    // Destroying an open element reverts its handle.
    Ref<IStream> open;
    ASSERT_EQ(root_->OpenStream("other", nullptr, kStreamRead, 0, open.Out()), S_OK);
    // Unlike RenameElement, this is accepted while the element is open.
    ASSERT_EQ(root_->DestroyElement("other"), S_OK);
    char byte;
    EXPECT_EQ(open->Read(&byte, 1, nullptr), STG_E_REVERTED);
    EXPECT_FALSE(Has(root_.get(), "other"));
}

// Rule for read-only roots: children open and change read-write in memory; only the
// writing of the file is refused.
TEST_F(Storages, ReadWriteChildrenUnderAReadOnlyRoot) {
    PutText(root_.get(), "s", "on disk");
    CreateSub(root_.get(), "Item");
    ASSERT_EQ(root_->Commit(STGC_DEFAULT), S_OK);
    const auto before = ReadFileBytes(path_);
    auto root = Reopen(STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READ);
    ASSERT_TRUE(root);
    {
        auto item = OpenSub(root.get(), "Item", kSubOpen);
        ASSERT_TRUE(item);
        PutText(item.get(), "new", "in memory");
        // Succeeds because it passes the change only to the root's state in memory; the file is
        // not touched.
        EXPECT_EQ(item->Commit(STGC_DEFAULT), S_OK);
    }
    Ref<IStream> stream;
    ASSERT_EQ(root->OpenStream("s", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, stream.Out()), S_OK);
    ASSERT_EQ(stream->Write("changed", 7, nullptr), S_OK);
    stream.Reset();
    EXPECT_EQ(root->Commit(STGC_ONLYIFCURRENT), STG_E_ACCESSDENIED);
    // The refused commit discards nothing: the changes can still be read through the open root.
    auto item = OpenSub(root.get(), "Item", kSubOpen);
    EXPECT_EQ(GetText(item.get(), "new"), "in memory");
    // The root goes first, with item still open; item is reverted by that and can still be
    // released afterwards.
    root.Reset();
    item.Reset();
    EXPECT_EQ(ReadFileBytes(path_), before);
}
