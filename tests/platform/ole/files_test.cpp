// Root files on disk: opening and creating by path with their result codes, the process
// table and the sidecar lock, the save scope's one write, failures of that write, and the
// file's mode and symbolic links.

#include "ole_test_util.h"

#include "platform/ole/file_root.h"
#include "platform/ole/io_hooks.h"
#include "platform/ole/save_scope.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace oletest;
using ole::testing::IoOp;

namespace {

// Removes the write hook whatever happens to the test.
struct HookGuard {
    ~HookGuard() { ole::testing::SetIoHook({}); }
};

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes a small compound file at `path` and closes it.
void MakeFile(const std::string& path, const std::string& text) {
    Ref<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), kRootCreate, 0, root.Out()), S_OK);
    PutText(root.get(), "text", text);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

// Descriptors of this process on files of `folder` that have been replaced or removed.
// One save of the root as the document layer makes it: the text written, committed, and the
// file written once.
void SaveText(IStorage* root, const std::string& text) {
    ole::SaveScope scope(root);
    PutText(root, "text", text);
    ASSERT_EQ(root->Commit(STGC_ONLYIFCURRENT), S_OK);
    ASSERT_EQ(scope.Finish(), S_OK);
}

// The text the file holds, read through a new root that only reads it.
std::string TextInFile(const std::string& path) {
    Ref<IStorage> root;
    if (StgOpenStorage(path.c_str(), nullptr, kRootRead, nullptr, 0, root.Out()) != S_OK)
        return "<not opened>";
    return GetText(root.get(), "text");
}

int OpenDeletedFiles(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
        if (!ec && target.rfind(folder + "/", 0) == 0 && target.find(" (deleted)") != std::string::npos)
            ++count;
    }
    return count;
}

ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Runs this test program again, as another process, on one test that opens `path`;
// answers that process's result code.
HRESULT OpenInAnotherProcess(const std::string& path, const char* how) {
    const std::string filter = "--gtest_filter=OtherProcess.OpensTheFileNamedInItsEnvironment";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    env.push_back(std::string("OLE_TEST_OTHER_PROCESS_FILE=") + path);
    env.push_back(std::string("OLE_TEST_OTHER_PROCESS_HOW=") + how);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string quiet = "--gtest_brief=1";
    char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), quiet.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
        return E_FAIL;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return E_FAIL;
    // The child reports which of a few results it met.
    switch (WEXITSTATUS(status)) {
    case 10:
        return S_OK;
    case 11:
        return STG_E_SHAREVIOLATION;
    default:
        return E_FAIL;
    }
}

} // namespace

// The other process of the lock tests: opens or creates the file its parent named and
// ends with a status that tells the result. Skipped when run on its own.
TEST(OtherProcess, OpensTheFileNamedInItsEnvironment) {
    const char* path = std::getenv("OLE_TEST_OTHER_PROCESS_FILE");
    const char* how = std::getenv("OLE_TEST_OTHER_PROCESS_HOW");
    if (path == nullptr || how == nullptr)
        GTEST_SKIP() << "runs only when the lock tests start it";
    IStorage* root = nullptr;
    const std::string mode = how;
    const HRESULT hr =
        mode == "create"
            ? StgCreateDocfile(path, kRootCreate, 0, &root)
            : StgOpenStorage(path, nullptr, mode == "read" ? kRootRead : kRootOpen, nullptr, 0, &root);
    if (root != nullptr)
        root->Release();
    std::_Exit(hr == S_OK ? 10 : hr == STG_E_SHAREVIOLATION ? 11 : 12);
}

TEST(OpenFile, ResultCodes) {
    TempDir dir;
    const std::string good = dir.File("good.cfb");
    MakeFile(good, "x");
    Ref<IStorage> root;
    EXPECT_EQ(StgOpenStorage(dir.File("missing.cfb").c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()),
              STG_E_FILENOTFOUND);
    EXPECT_EQ(
        StgOpenStorage(dir.File("no/such/folder.cfb").c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()),
        STG_E_PATHNOTFOUND);
    EXPECT_EQ(StgOpenStorage(dir.Path().c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()),
              STG_E_ACCESSDENIED);

    // A file that is not a compound file is refused and left as it was.
    const std::string text = dir.File("data.txt");
    const std::vector<std::uint8_t> lines = {'1', '\t', '2', '\n', '3', '\t', '4', '\n'};
    WriteFileBytes(text, lines);
    EXPECT_EQ(StgOpenStorage(text.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(ReadFileBytes(text), lines);
    const std::string empty = dir.File("empty.onb");
    WriteFileBytes(empty, {});
    EXPECT_EQ(StgOpenStorage(empty.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(StgIsStorageFile(text.c_str()), S_FALSE);
    EXPECT_EQ(StgIsStorageFile(good.c_str()), S_OK);
    EXPECT_EQ(StgIsStorageFile(dir.File("missing.cfb").c_str()), STG_E_FILENOTFOUND);

    // The signature followed by nonsense is a damaged compound file.
    auto damaged = ReadFileBytes(good);
    std::fill(damaged.begin() + 8, damaged.end(), 0xEE);
    const std::string broken = dir.File("broken.cfb");
    WriteFileBytes(broken, damaged);
    EXPECT_EQ(StgOpenStorage(broken.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()),
              STG_E_DOCFILECORRUPT);
    EXPECT_EQ(ReadFileBytes(broken), damaged);

    // Modes that make no sense for an open.
    EXPECT_EQ(StgOpenStorage(good.c_str(), nullptr, kRootOpen | STGM_CREATE, nullptr, 0, root.Out()),
              STG_E_INVALIDFLAG);
    EXPECT_EQ(StgOpenStorage(good.c_str(), nullptr, kRootOpen | STGM_CONVERT, nullptr, 0, root.Out()),
              STG_E_INVALIDFLAG);
    EXPECT_EQ(StgOpenStorage(good.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), S_OK);
}

// The fallback of the document open: read-write access to a file that may not be written
// is refused with STG_E_ACCESSDENIED, and read access then works.
TEST(OpenFile, FileThatMayNotBeWritten) {
    TempDir dir;
    const std::string path = dir.File("locked.cfb");
    MakeFile(path, "read only");
    if (!MakeUnwritable(path))
        GTEST_SKIP() << "cannot make a file unwritable here";
    Ref<IStorage> root;
    EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), STG_E_ACCESSDENIED);
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootRead, nullptr, 0, root.Out()), S_OK);
    ole::RootInfo info;
    ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
    EXPECT_TRUE(info.readOnly);
    EXPECT_EQ(GetText(root.get(), "text"), "read only");
    ole::SaveScope scope;
    ASSERT_EQ(scope.Begin(root.get()), S_OK);
    EXPECT_EQ(root->Commit(STGC_ONLYIFCURRENT), S_OK); // inside a scope: memory only
    EXPECT_EQ(scope.Finish(), STG_E_ACCESSDENIED);
    MakeWritable(path);
}

// A new root for a path checks the target at once and puts nothing on disk until its
// first write.
TEST(CreateFile, TargetChecksAndNothingOnDiskBeforeTheWrite) {
    TempDir dir;
    Ref<IStorage> root;
    EXPECT_EQ(StgCreateDocfile(dir.File("no/folder/a.cfb").c_str(), kRootCreate, 0, root.Out()),
              STG_E_PATHNOTFOUND);
    std::filesystem::create_directory(dir.File("sub"));
    EXPECT_EQ(StgCreateDocfile(dir.File("sub").c_str(), kRootCreate, 0, root.Out()), STG_E_ACCESSDENIED);
    const std::string existing = dir.File("existing.cfb");
    MakeFile(existing, "old");
    EXPECT_EQ(StgCreateDocfile(existing.c_str(), kRootCreate & ~STGM_CREATE, 0, root.Out()),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(
        StgCreateDocfile(existing.c_str(), STGM_CREATE | STGM_READ | STGM_SHARE_EXCLUSIVE, 0, root.Out()),
        STG_E_INVALIDFLAG);

    const std::string fresh = dir.File("fresh.cfb");
    ASSERT_EQ(StgCreateDocfile(fresh.c_str(), kRootCreate, 0, root.Out()), S_OK);
    PutText(root.get(), "text", "new");
    // In use by this process: neither opened nor created a second time.
    Ref<IStorage> second;
    EXPECT_EQ(StgCreateDocfile(fresh.c_str(), kRootCreate, 0, second.Out()), STG_E_SHAREVIOLATION);
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{".existing.cfb.lock", "existing.cfb", "sub"}));

    // A first write that fails leaves neither the file nor a sidecar.
    HookGuard guard;
    ole::testing::SetIoHook([](IoOp op, std::size_t) { return op == IoOp::Write ? ENOSPC : 0; });
    EXPECT_EQ(root->Commit(STGC_DEFAULT), STG_E_MEDIUMFULL);
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{".existing.cfb.lock", "existing.cfb", "sub"}));
    ole::RootInfo info;
    ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
    EXPECT_FALSE(info.fileExists);
    EXPECT_FALSE(info.createdFile);
    EXPECT_FALSE(info.locked);
    ole::testing::SetIoHook({});
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
    EXPECT_TRUE(info.fileExists);
    EXPECT_TRUE(info.createdFile);
    EXPECT_TRUE(info.locked);
    EXPECT_EQ(info.path, ole::CanonicalPath(fresh));
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{".existing.cfb.lock", ".fresh.cfb.lock",
                                                                   "existing.cfb", "fresh.cfb", "sub"}));
    // A file this root replaced was not created by it.
    Ref<IStorage> replacing;
    ASSERT_EQ(StgCreateDocfile(existing.c_str(), kRootCreate, 0, replacing.Out()), S_OK);
    ole::SaveScope scope(replacing.get());
    ASSERT_TRUE(scope.Active());
    ASSERT_EQ(scope.Finish(), S_OK);
    EXPECT_FALSE(scope.CreatedFile());
    ASSERT_TRUE(ole::GetRootInfo(replacing.get(), &info));
    EXPECT_FALSE(info.createdFile);
}

TEST(CreateFile, TargetOrFolderThatMayNotBeWritten) {
    TempDir dir;
    const std::string existing = dir.File("existing.cfb");
    MakeFile(existing, "old");
    if (!MakeUnwritable(existing))
        GTEST_SKIP() << "cannot make a file unwritable here";
    Ref<IStorage> root;
    EXPECT_EQ(StgCreateDocfile(existing.c_str(), kRootCreate, 0, root.Out()), STG_E_ACCESSDENIED);
    MakeWritable(existing);
    const std::string folder = dir.File("closed");
    std::filesystem::create_directory(folder);
    if (!MakeUnwritable(folder))
        GTEST_SKIP() << "cannot make a folder unwritable here";
    EXPECT_EQ(StgCreateDocfile((folder + "/a.cfb").c_str(), kRootCreate, 0, root.Out()), STG_E_ACCESSDENIED);
    MakeWritable(folder);
}

// Inside a save scope root commits change only the image in memory; Finish makes the one
// write. Outside a scope each root commit that changed something writes at once.
TEST(SaveScope, OneWritePerSave) {
    TempDir dir;
    const std::string path = dir.File("doc.cfb");
    MakeFile(path, "first");
    HookGuard guard;
    int renames = 0;
    ole::testing::SetIoHook([&renames](IoOp op, std::size_t) {
        if (op == IoOp::Rename)
            ++renames;
        return 0;
    });
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), S_OK);
    const auto before = ReadFileBytes(path);
    const ino_t inode = Inode(path);
    {
        ole::SaveScope scope;
        ASSERT_EQ(scope.Begin(root.get()), S_OK);
        ole::SaveScope nested;
        EXPECT_EQ(nested.Begin(root.get()), STG_E_INUSE);
        for (int i = 0; i < 3; ++i) {
            Ref<IStorage> item;
            ASSERT_EQ(
                root->CreateStorage(("Item " + std::to_string(i)).c_str(), kSubCreate, 0, 0, item.Out()),
                S_OK);
            PutText(item.get(), "Contents", std::to_string(i));
            ASSERT_EQ(item->Commit(STGC_ONLYIFCURRENT), S_OK);
            PutText(root.get(), "text", "version " + std::to_string(i));
            ASSERT_EQ(root->Commit(STGC_ONLYIFCURRENT), S_OK);
        }
        EXPECT_EQ(renames, 0);
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_EQ(Inode(path), inode);
        ASSERT_EQ(scope.Finish(), S_OK);
        EXPECT_FALSE(scope.Active());
        EXPECT_FALSE(scope.CreatedFile());
    }
    EXPECT_EQ(renames, 1);
    EXPECT_NE(Inode(path), inode);
    // The root now reads from the new file and holds nothing of the old one.
    EXPECT_EQ(OpenDeletedFiles(dir.Path()), 0);
    // A scope dropped without Finish writes nothing.
    {
        ole::SaveScope scope(root.get());
        PutText(root.get(), "text", "dropped save");
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    EXPECT_EQ(renames, 1);
    // Outside a scope: at once, and not at all when nothing changed.
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(renames, 2);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(renames, 2);
    root.Reset();
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootRead, nullptr, 0, root.Out()), S_OK);
    EXPECT_EQ(GetText(root.get(), "text"), "dropped save");
    Ref<IStorage> item;
    ASSERT_EQ(root->OpenStorage("Item 2", nullptr, kStreamRead, nullptr, 0, item.Out()), S_OK);
    EXPECT_EQ(GetText(item.get(), "Contents"), "2");
    // Only file roots take a scope.
    Ref<IStorage> temporary;
    ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate | STGM_DELETEONRELEASE, 0, temporary.Out()), S_OK);
    ole::SaveScope none;
    EXPECT_EQ(none.Begin(temporary.get()), E_INVALIDARG);
}

// A failure of the final write, at its last block, its flush or its rename, leaves the old
// file byte for byte and no temporary file; the code follows the error. What the items
// committed stays in memory, and the next save writes it.
TEST(SaveScope, FailedFinalWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.File("doc.cfb");
    MakeFile(path, "first");
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), S_OK);
    // A save large enough for several blocks, to learn how many writes it takes.
    HookGuard guard;
    int writes = 0;
    ole::testing::SetIoHook([&writes](IoOp op, std::size_t) {
        if (op == IoOp::Write)
            ++writes;
        return 0;
    });
    ASSERT_EQ(PutStream(root.get(), "big", Pattern(2 * 1024 * 1024 + 10, 1)), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    ASSERT_GT(writes, 2);
    const int lastWrite = writes;
    const auto before = ReadFileBytes(path);
    const std::vector<std::string> entries = FolderEntries(dir.Path());

    struct Case {
        IoOp op;
        int error;
        HRESULT expected;
    };
    const Case cases[] = {
        {IoOp::Write, ENOSPC, STG_E_MEDIUMFULL},    {IoOp::Write, EDQUOT, STG_E_MEDIUMFULL},
        {IoOp::Write, EACCES, STG_E_ACCESSDENIED},  {IoOp::Write, EPERM, STG_E_ACCESSDENIED},
        {IoOp::Write, EROFS, STG_E_ACCESSDENIED},   {IoOp::Write, EIO, STG_E_WRITEFAULT},
        {IoOp::Sync, EIO, STG_E_WRITEFAULT},        {IoOp::Sync, ENOSPC, STG_E_MEDIUMFULL},
        {IoOp::Rename, EACCES, STG_E_ACCESSDENIED}, {IoOp::Rename, EXDEV, STG_E_WRITEFAULT},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        int count = 0;
        ole::testing::SetIoHook([&count, c, lastWrite](IoOp op, std::size_t) {
            if (op != c.op)
                return 0;
            ++count;
            return (op != IoOp::Write || count == lastWrite) ? c.error : 0;
        });
        ole::SaveScope scope(root.get());
        PutText(root.get(), "text", "round " + std::to_string(round++)); // the same size each time
        ASSERT_EQ(root->Commit(STGC_ONLYIFCURRENT), S_OK);
        EXPECT_EQ(scope.Finish(), c.expected);
        EXPECT_FALSE(scope.CreatedFile());
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_EQ(FolderEntries(dir.Path()), entries);
    }
    ole::testing::SetIoHook({});
    ole::SaveScope scope(root.get());
    ASSERT_EQ(scope.Finish(), S_OK);
    root.Reset();
    EXPECT_EQ(TextInFile(path), "round " + std::to_string(round - 1));
}

// The write replaces the file a symbolic link names, keeps the link, and keeps the
// file's mode.
TEST(SaveScope, SymbolicLinkAndModeKept) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.File("real/target.cfb");
    const std::string link = dir.File("link.cfb");
    MakeFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real/target.cfb", link.c_str()), 0);
    EXPECT_EQ(ole::CanonicalPath(link), ole::CanonicalPath(target));
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(link.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), S_OK);
    // The same file under its other name is the same open file.
    Ref<IStorage> second;
    EXPECT_EQ(StgOpenStorage(target.c_str(), nullptr, kRootRead, nullptr, 0, second.Out()),
              STG_E_SHAREVIOLATION);
    ASSERT_NO_FATAL_FAILURE(SaveText(root.get(), "new"));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(std::filesystem::exists(dir.File("real/.target.cfb.lock")));
    root.Reset();
    EXPECT_EQ(TextInFile(target), "new");
}

// Another process is refused while the file is open here, and welcome after it is closed;
// the sidecar stays.
TEST(SidecarLock, AnotherProcessIsRefused) {
    TempDir dir;
    const std::string path = dir.File("shared.cfb");
    MakeFile(path, "x");
    {
        Ref<IStorage> root;
        ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), S_OK);
        ole::RootInfo info;
        ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
        EXPECT_TRUE(info.locked);
        EXPECT_EQ(OpenInAnotherProcess(path, "open"), STG_E_SHAREVIOLATION);
        EXPECT_EQ(OpenInAnotherProcess(path, "create"), STG_E_SHAREVIOLATION);
        // In this process, a second root on the same file is refused by the table.
        Ref<IStorage> second;
        EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootRead, nullptr, 0, second.Out()),
                  STG_E_SHAREVIOLATION);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File(".shared.cfb.lock")));
    EXPECT_EQ(OpenInAnotherProcess(path, "open"), S_OK);
    Ref<IStorage> again;
    EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, again.Out()), S_OK);
}

// A root that only reads its file shares it with other processes that read it, and keeps out
// one that would write it; made writable, it has the file alone, and while another process
// reads the file it cannot be made writable.
TEST(SidecarLock, ReadersShareAFileThatAWriterHasAlone) {
    TempDir dir;
    const std::string path = dir.File("library.cfb");
    MakeFile(path, "x");
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootRead, nullptr, 0, root.Out()), S_OK);
    ole::RootInfo info;
    ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
    EXPECT_TRUE(info.locked);
    EXPECT_TRUE(info.readOnly);
    EXPECT_EQ(OpenInAnotherProcess(path, "read"), S_OK);
    EXPECT_EQ(OpenInAnotherProcess(path, "open"), STG_E_SHAREVIOLATION);

    // Another reader of the file (a lock of its own on the sidecar) keeps the root as it is.
    const int other = ::open(dir.File(".library.cfb.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &shared), 0);
    EXPECT_EQ(ole::MakeRootWritable(root.get()), STG_E_SHAREVIOLATION);
    ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
    EXPECT_TRUE(info.readOnly);
    ::close(other);

    ASSERT_EQ(ole::MakeRootWritable(root.get()), S_OK);
    ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
    EXPECT_FALSE(info.readOnly);
    EXPECT_EQ(OpenInAnotherProcess(path, "read"), STG_E_SHAREVIOLATION);
    ASSERT_NO_FATAL_FAILURE(SaveText(root.get(), "written"));
    root.Reset();
    EXPECT_EQ(TextInFile(path), "written");
}

// Releasing a root while a storage below it is still open frees its file at once: the
// table entry and the lock go with the root, and the child is reverted.
TEST(SidecarLock, ReleasedRootWithAnOpenChildFreesTheFile) {
    TempDir dir;
    const std::string path = dir.File("doc.cfb");
    MakeFile(path, "x");
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), S_OK);
    Ref<IStorage> child;
    ASSERT_EQ(root->CreateStorage("Item", kSubCreate, 0, 0, child.Out()), S_OK);
    root.Reset();
    EXPECT_EQ(OpenInAnotherProcess(path, "open"), S_OK);
    Ref<IStorage> again;
    EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, again.Out()), S_OK);
    STATSTG stat;
    EXPECT_EQ(child->Stat(&stat, STATFLAG_NONAME), STG_E_REVERTED);
}

// The anonymous temporary file keeps its data in an unlinked scratch file, leaves nothing
// in the temporary folder and frees it with the root.
TEST(TemporaryRoot, SpillsToAnUnlinkedScratchFile) {
    TempDir dir;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("TMPDIR", dir.Path().c_str(), 1);
    auto countScratch = [&dir]() {
        std::uint64_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            const auto target = std::filesystem::read_symlink(entry.path(), ec).string();
            if (!ec && target.rfind(dir.Path() + "/corvida-scratch-", 0) == 0) {
                struct stat st {};
                if (::stat(entry.path().c_str(), &st) == 0)
                    bytes += static_cast<std::uint64_t>(st.st_size);
            }
        }
        return bytes;
    };
    {
        Ref<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(nullptr,
                                   STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE |
                                       STGM_DELETEONRELEASE,
                                   0, root.Out()),
                  S_OK);
        Ref<IStorage> item;
        ASSERT_EQ(root->CreateStorage("Item", kSubCreate, 0, 0, item.Out()), S_OK);
        ASSERT_EQ(PutStream(item.get(), "Contents", Pattern(6 * 1024 * 1024, 3)), S_OK);
        ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
        EXPECT_GE(countScratch(), 6u * 1024 * 1024);
        EXPECT_TRUE(FolderEntries(dir.Path()).empty());
        EXPECT_TRUE(GetStream(item.get(), "Contents") == Pattern(6 * 1024 * 1024, 3));
        ole::RootInfo info;
        ASSERT_TRUE(ole::GetRootInfo(root.get(), &info));
        EXPECT_EQ(info.kind, ole::RootKind::Temporary);
        item.Reset();
    }
    EXPECT_EQ(countScratch(), 0u);
    if (old != nullptr)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// The modes of the document layer's table, each in the call it is used with.
TEST(Modes, ThoseTheDocumentLayerUses) {
    TempDir dir;
    const std::string path = dir.File("notebook.onb");
    {
        // A new document's root, then Save As: the new root for the path.
        Ref<IStorage> temporary;
        ASSERT_EQ(StgCreateDocfile(nullptr, 0x04011012, 0, temporary.Out()), S_OK);
        Ref<IStorage> item;
        ASSERT_EQ(temporary->CreateStorage("Data 1ONB", 0x11012, 0, 0, item.Out()), S_OK);
        Ref<IStream> stream;
        ASSERT_EQ(item->CreateStream("ONBContents", 0x1012, 0, 0, stream.Out()), S_OK);
        ASSERT_EQ(stream->Write("cells", 5, nullptr), S_OK);
        stream.Reset();
        ASSERT_EQ(item->CreateStream("ONBVersion", 0x1011, 0, 0, stream.Out()), S_OK);
        stream.Reset();
        ASSERT_EQ(item->Commit(STGC_ONLYIFCURRENT), S_OK);
        Ref<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), 0x00011022, 0, root.Out()), S_OK);
        ole::SaveScope scope(root.get());
        ASSERT_EQ(temporary->CopyTo(0, nullptr, nullptr, root.get()), S_OK);
        Ref<IStorage> direct;
        ASSERT_EQ(root->CreateStorage("Page 1ONB", 0x1012, 0, 0, direct.Out()), S_OK);
        ASSERT_EQ(root->Commit(STGC_ONLYIFCURRENT), S_OK);
        ASSERT_EQ(scope.Finish(), S_OK);
        EXPECT_TRUE(scope.CreatedFile());
    }
    {
        // The probe, released before the open.
        Ref<IStorage> probe;
        ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, 0x00010010, nullptr, 0, probe.Out()), S_OK);
        Ref<IStream> stream;
        Ref<IStorage> item;
        ASSERT_EQ(probe->OpenStorage("Data 1ONB", nullptr, 0x10010, nullptr, 0, item.Out()), S_OK);
        ASSERT_EQ(item->OpenStream("ONBContents", nullptr, 0x10, 0, stream.Out()), S_OK);
    }
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, 0x00010022, nullptr, 0, root.Out()), S_OK);
    {
        Ref<IStorage> item;
        ASSERT_EQ(root->OpenStorage("Data 1ONB", nullptr, 0x10012, nullptr, 0, item.Out()), S_OK);
        Ref<IStream> stream;
        ASSERT_EQ(item->OpenStream("ONBContents", nullptr, 0x12, 0, stream.Out()), S_OK);
        stream.Reset();
        // A stream created for reading is accepted; writing to it is not.
        ASSERT_EQ(item->CreateStream("Contents", 0x1010, 0, 0, stream.Out()), S_OK);
        EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    }
    // The backup copy, and the backup file written from it at once.
    Ref<IStorage> backupCopy;
    ASSERT_EQ(StgCreateDocfile(nullptr, 0x04010012, 0, backupCopy.Out()), S_OK);
    ASSERT_EQ(root->CopyTo(0, nullptr, nullptr, backupCopy.get()), S_OK);
    for (DWORD mode : {DWORD{0x00010012}, DWORD{0x00011012}}) {
        Ref<IStorage> backup;
        ASSERT_EQ(StgCreateDocfile(dir.File("notebook.bak").c_str(), mode, 0, backup.Out()), S_OK) << mode;
        ASSERT_EQ(backupCopy->CopyTo(0, nullptr, nullptr, backup.get()), S_OK);
        ASSERT_EQ(backup->Commit(STGC_ONLYIFCURRENT), S_OK);
    }
    Ref<IStorage> backup;
    ASSERT_EQ(StgOpenStorage(dir.File("notebook.bak").c_str(), nullptr, 0x00010020, nullptr, 0, backup.Out()),
              S_OK);
    Ref<IStorage> item;
    ASSERT_EQ(backup->OpenStorage("Data 1ONB", nullptr, 0x10010, nullptr, 0, item.Out()), S_OK);
    EXPECT_EQ(GetText(item.get(), "ONBContents"), "cells");
}
