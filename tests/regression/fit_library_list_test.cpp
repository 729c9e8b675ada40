// The wizard's list of fit libraries: the session's library first, the recent libraries with
// the standard one once under its own name, then the notebooks open in the program; no file
// twice, and the item data telling a library file (1) from an open notebook (0).

#include "regression/fit_library_list.h"
#include "scratch_folder.h"

#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class FitLibraryList : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        ASSERT_FALSE(folder.empty());
        for (const char* name : {"STANDARD.OFL", "A.OFL", "B.ONB", "C.ONB"})
            std::ofstream(folder / name) << "x";
    }
    CString Path(const char* name) const { return CString((folder / name).string().c_str()); }
    // A recent list holding the paths, the first most recent.
    void Recent(std::vector<CString> paths) {
        for (auto it = paths.rbegin(); it != paths.rend(); ++it)
            recent.Add(*it);
    }
    std::vector<std::string> Texts(const std::vector<FitLibraryChoice>& list) const {
        std::vector<std::string> texts;
        for (const FitLibraryChoice& choice : list)
            texts.push_back(choice.text.str());
        return texts;
    }
    FitLibrarySources Sources() {
        FitLibrarySources sources;
        sources.recent = &recent;
        sources.standardPath = Path("STANDARD.OFL");
        sources.currentFolder = CString((folder.string() + "/").c_str());
        return sources;
    }

    CWinApp app;
    testing::ScratchFolder folder;
    CRecentFileList recent{0, "Recent Fit Library List", "Library%d", 10, 20};
    // Notebooks of the program stand in by their addresses alone.
    std::array<int, 3> tokens{};
    ONotebookDoc* Doc(int i) { return reinterpret_cast<ONotebookDoc*>(&tokens[static_cast<std::size_t>(i)]); }
};

TEST_F(FitLibraryList, NothingOpenAndNoRecentLibraryListsNothing) {
    EXPECT_TRUE(BuildFitLibraryList(Sources()).empty());
    FitLibrarySources none;
    EXPECT_TRUE(BuildFitLibraryList(none).empty()) << "no recent list at all";
}

// The standard library named twice in the recent list shows once, under its own name; other
// recent libraries by their short names in the current folder.
TEST_F(FitLibraryList, TheStandardLibraryShowsOnceUnderItsOwnName) {
    // Written as the profile may hold them: the same file under two spellings.
    recent.m_arrNames[0] = Path("STANDARD.OFL");
    recent.m_arrNames[1] = Path("A.OFL");
    recent.m_arrNames[2] = CString((folder.string() + "//STANDARD.OFL").c_str());
    const std::vector<FitLibraryChoice> list = BuildFitLibraryList(Sources());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Corvida Fit Library", "A.OFL"}));
    for (const FitLibraryChoice& choice : list) {
        EXPECT_EQ(choice.flag, 1u);
        EXPECT_EQ(choice.pDoc, nullptr);
    }
    EXPECT_TRUE(SameLibraryFile(list[0].path, Path("STANDARD.OFL")));
}

// The session's library stands first; a recent library open in the program is listed once,
// as a library file that the program holds; open notebooks follow, untitled ones by title.
TEST_F(FitLibraryList, CurrentFirstThenRecentThenOpenNotebooksWithNoFileTwice) {
    Recent({Path("A.OFL"), Path("B.ONB"), Path("STANDARD.OFL")});
    FitLibrarySources sources = Sources();
    sources.open = {
        {Doc(0), Path("B.ONB"), "B.ONB"}, {Doc(1), CString(), "Notebook1"}, {Doc(2), Path("C.ONB"), "C.ONB"}};
    sources.currentPath = Path("STANDARD.OFL");
    const std::vector<FitLibraryChoice> list = BuildFitLibraryList(sources);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Corvida Fit Library", "A.OFL", "B.ONB", "Notebook1",
                                                     Path("C.ONB").str()}));
    const std::array<DWORD, 5> flags = {1, 1, 1, 0, 0};
    const std::array<ONotebookDoc*, 5> docs = {nullptr, nullptr, Doc(0), Doc(1), Doc(2)};
    ASSERT_EQ(list.size(), flags.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].flag, flags[i]) << i;
        EXPECT_EQ(list[i].pDoc, docs[i]) << i;
    }
}

// An untitled notebook of the program as the session's library: first, by its title, as an
// open notebook; it is not listed again with the other open notebooks.
TEST_F(FitLibraryList, AnUntitledCurrentNotebookStandsFirstByItsTitle) {
    FitLibrarySources sources = Sources();
    sources.open = {{Doc(0), Path("C.ONB"), "C.ONB"}, {Doc(1), CString(), "Notebook2"}};
    sources.pCurrentDoc = Doc(1);
    sources.currentTitle = "Notebook2";
    const std::vector<FitLibraryChoice> list = BuildFitLibraryList(sources);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Notebook2", Path("C.ONB").str()}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].flag, 0u);
    EXPECT_EQ(list[0].pDoc, Doc(1));
}

} // namespace
