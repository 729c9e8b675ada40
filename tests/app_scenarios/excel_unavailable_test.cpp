// The program has no Excel: New Excel Worksheet is not offered, and a notebook that holds an
// Excel worksheet (from a machine with Excel) opens, refuses to show the worksheet with a
// plain message, and keeps the worksheet's storage byte for byte when it is saved again.
#include "app/main_frame.h"
#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_item.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/ole/storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr char kStorageName[] = "Book1ONB";
constexpr char kWorkbookBytes[] = "a workbook Excel saved, kept as it came";

class ExcelUnavailable : public testing::Session {
protected:
    ExcelUnavailable() {
        folder_ = std::filesystem::temp_directory_path() / ("corvida-excel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~ExcelUnavailable() override { std::filesystem::remove_all(folder_); }

    // The "Workbook" stream of the Excel worksheet's storage in a notebook file; empty when
    // there is none.
    static std::string WorkbookStream(const std::string& path) {
        std::string bytes;
        IStorage* root = nullptr;
        if (FAILED(
                StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)))
            return bytes;
        IStorage* item = nullptr;
        if (SUCCEEDED(root->OpenStorage(kStorageName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                        &item))) {
            IStream* stream = nullptr;
            if (SUCCEEDED(
                    item->OpenStream("Workbook", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
                char buffer[256];
                ULONG read = 0;
                stream->Read(buffer, sizeof buffer, &read);
                bytes.assign(buffer, read);
                stream->Release();
            }
            item->Release();
        }
        root->Release();
        return bytes;
    }

    std::filesystem::path folder_;
};

TEST_F(ExcelUnavailable, AnExcelWorksheetInANotebookIsRefusedPlainlyAndKeptWhenSaved) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_FALSE(
        testing::commandState(dynamic_cast<OMainFrame*>(app.mainWindow()), kNewExcelWorksheetItemCommand)
            .enabled);

    // An Excel worksheet as a notebook from a machine with Excel holds it, written into the
    // notebook's file.
    const std::string first = (folder_ / "WithExcel.ONB").string();
    ASSERT_TRUE(notebook->DoSave(first.c_str(), TRUE));
    ASSERT_NE(notebook->AddExcelEntry("Book 1", kStorageName), nullptr);
    IStorage* storage = notebook->CreateItemStorage(kStorageName);
    ASSERT_NE(storage, nullptr);
    IStream* stream = nullptr;
    ASSERT_EQ(
        storage->CreateStream("Workbook", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream),
        S_OK);
    stream->Write(kWorkbookBytes, sizeof kWorkbookBytes - 1, nullptr);
    stream->Release();
    EXPECT_EQ(storage->Commit(0), S_OK);
    storage->Release();
    notebook->SetModifiedFlag(TRUE);
    ASSERT_TRUE(notebook->DoSave(first.c_str(), TRUE));
    notebook->OnCloseDocument();
    testing::pump();
    ASSERT_EQ(WorkbookStream(first), kWorkbookBytes);

    auto* reopened = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(first.c_str()));
    ASSERT_NE(reopened, nullptr);
    testing::pump();
    ONotebookEntry* entry = reopened->FindEntry("Book 1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryExcelWorksheet);

    ui.expectMessageBox(::testing::HasSubstr("Failed to create Excel window"), IDOK);
    ONotebookItem* item = nullptr;
    EXPECT_FALSE(reopened->OpenEntry(entry, &item, TRUE));
    EXPECT_EQ(item, nullptr);
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(reopened->FindEntry("Book 1"), entry);

    const std::string second = (folder_ / "SavedAgain.ONB").string();
    ASSERT_TRUE(reopened->DoSave(second.c_str(), TRUE));
    reopened->OnCloseDocument();
    EXPECT_EQ(WorkbookStream(second), kWorkbookBytes);
}

} // namespace
