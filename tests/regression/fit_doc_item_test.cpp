// Fit items in a notebook: made in the section the rules choose, their fit text packed into
// "ONBContents" and read back after the notebook is saved and opened again, .FIT files
// imported, and damaged contents refused without leaving an item behind.

#include "regression/fit_doc_item.h"
#include "scratch_folder.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/picking_wizard.h"
#include "regression/regression_dialog.h"
#include "regression/standard_equations.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class Notebook : public ONotebookDoc {
public:
    Notebook() { m_bAutoDelete = FALSE; }
};

// A fit text with runs long enough to be packed, a zero-free text as fit texts are.
const std::string kText = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\n"
                          "a = 1          ; ten blanks before the comment\r\n"
                          "[Equations]\r\nf = a*x\r\nfit f to y\r\n";

class FitItems : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        ASSERT_FALSE(folder.empty());
        doc = std::make_unique<Notebook>();
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override {
        if (doc)
            doc->OnCloseDocument();
        doc.reset();
        Session::TearDown();
    }
    std::string File(const char* name) const { return (folder / name).string(); }

    // The notebook saved to path and opened again from it.
    void SaveAndReopen(const std::string& path) {
        ASSERT_TRUE(doc->DoSave(path.c_str(), TRUE));
        doc->OnCloseDocument();
        doc = std::make_unique<Notebook>();
        ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
        doc->SetPathName(path.c_str(), FALSE);
        doc->OnOpenComplete();
    }

    // The bytes of the item's contents stream as the file holds them.
    std::vector<unsigned char> StoredContents(const char* name) {
        IStorage* storage = doc->OpenItemStorage(name);
        EXPECT_NE(storage, nullptr);
        if (!storage)
            return {};
        std::vector<unsigned char> bytes;
        {
            COleStreamFile file;
            EXPECT_TRUE(
                file.OpenStream(storage, kFitContentsStream, CFile::modeRead | CFile::shareExclusive));
            bytes.resize(static_cast<std::size_t>(file.GetLength()));
            if (!bytes.empty())
                file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        }
        storage->Release();
        return bytes;
    }

    testing::ScratchFolder folder;
    std::unique_ptr<Notebook> doc;
};

} // namespace

TEST_F(FitItems, SavedPackedAndReadBackAfterReopening) {
    OFitDocItem* item = nullptr;
    ASSERT_TRUE(doc->AddFitItem(nullptr, "Peaks", TRUE, &item, TRUE, FALSE));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(item->GetName()), "Equation 1");
    ONotebookEntry* entry = doc->FindEntry("Equation 1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryRegression);
    ASSERT_NE(entry->GetOwner(), nullptr);
    EXPECT_EQ(std::string(entry->GetOwner()->GetName()), "Peaks") << "a missing named section is made";
    item->SetFitText(kText);
    EXPECT_EQ(item->Delete(TRUE), kItemDeleted);

    const std::string path = File("fits.onb");
    SaveAndReopen(path);

    // Ten blanks are packed as 00 0A 20; every other byte of the text stands for itself.
    const std::vector<unsigned char> stored = StoredContents("Equation 1");
    const std::size_t run = kText.find("          ");
    ASSERT_EQ(stored.size(), kText.size() - 10 + 3);
    EXPECT_EQ(std::string(stored.begin(), stored.begin() + static_cast<long>(run)), kText.substr(0, run));
    EXPECT_EQ(stored[run], 0x00);
    EXPECT_EQ(stored[run + 1], 10);
    EXPECT_EQ(stored[run + 2], ' ');

    ONotebookItem* opened = nullptr;
    ASSERT_TRUE(doc->OpenEntry(doc->FindEntry("Equation 1"), &opened, FALSE));
    auto* fit = dynamic_cast<OFitDocItem*>(opened);
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->GetFitText(), kText);
    EXPECT_EQ(fit->GetPackedLength(), stored.size());
    EXPECT_FALSE(fit->IsModified());
    // A second item counts on from the first.
    OFitDocItem* second = nullptr;
    ASSERT_TRUE(doc->AddFitItem(nullptr, "Peaks", TRUE, &second, TRUE, FALSE));
    EXPECT_EQ(std::string(second->GetName()), "Equation 2");
    second->Delete(FALSE);
}

TEST_F(FitItems, SectionRules) {
    // An entry of the name that is no section refuses, and nothing is made.
    ONotebookEntry* data = doc->NewEntry(kEntryWorksheet, "Data", doc.get(), doc->AddSection("Work"));
    data->Place();
    ui.expectMessageBox("Can't add entry due to section name conflict.", IDOK);
    OFitDocItem* item = reinterpret_cast<OFitDocItem*>(1);
    EXPECT_FALSE(doc->AddFitItem("Line", "Data", TRUE, &item, TRUE, FALSE));
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(doc->FindEntry("Line"), nullptr);

    // A name in use is refused without touching the entry that has it.
    EXPECT_FALSE(doc->AddFitItem("Data", "Work", TRUE, &item, TRUE, FALSE));
    EXPECT_EQ(doc->FindEntry("Data")->GetKind(), kEntryWorksheet);

    // An existing section takes the item; without a section name, the current entry's
    // section does.
    ASSERT_TRUE(doc->AddFitItem("Line", "Work", TRUE, &item, TRUE, FALSE));
    EXPECT_EQ(doc->FindEntry("Line")->GetOwner(), doc->FindEntry("Work"));
    EXPECT_EQ(doc->GetFitSection(), doc->FindEntry("Work"));
    item->Delete(FALSE);

    // A library puts every new equation in "User-Defined", whatever section is asked for.
    const std::string library = File("STANDARD.OFL");
    SaveAndReopen(library);
    ASSERT_TRUE(doc->IsFitLibrary());
    ASSERT_TRUE(doc->AddFitItem("Mine", "Work", TRUE, &item, TRUE, FALSE));
    ASSERT_NE(doc->FindEntry("Mine"), nullptr);
    EXPECT_EQ(std::string(doc->FindEntry("Mine")->GetOwner()->GetName()), "User-Defined");
    item->Delete(FALSE);
}

TEST_F(FitItems, FitFilesImportAsPlainText) {
    const std::string fitFile = File("decay.fit");
    std::ofstream(fitFile, std::ios::binary) << kText;
    ASSERT_TRUE(doc->ImportFitFile(fitFile.c_str()));
    ONotebookEntry* entry = doc->FindEntry("Equation 1");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GetFlags() & kEntryChanged);
    EXPECT_TRUE(doc->IsModified());
    // The import wrote the item and let it go; opening it reads the text back.
    ONotebookItem* opened = nullptr;
    ASSERT_TRUE(doc->OpenEntry(entry, &opened, FALSE));
    EXPECT_EQ(dynamic_cast<OFitDocItem*>(opened)->GetFitText(), kText);

    // A file that cannot be opened makes nothing.
    EXPECT_FALSE(doc->ImportFitFile(File("missing.fit").c_str()));
    EXPECT_EQ(doc->FindEntry("Equation 2"), nullptr);
}

TEST_F(FitItems, DamagedContentsAreRefused) {
    OFitDocItem* item = nullptr;
    ASSERT_TRUE(doc->AddFitItem("Broken", "Fits", TRUE, &item, TRUE, FALSE));
    item->SetFitText(kText);
    item->Delete(TRUE);
    const std::string path = File("broken.onb");
    SaveAndReopen(path);
    // Contents that end inside a run token.
    IStorage* storage = doc->OpenItemStorage("Broken");
    ASSERT_NE(storage, nullptr);
    {
        COleStreamFile file;
        ASSERT_TRUE(file.CreateStream(storage, kFitContentsStream));
        const unsigned char bytes[] = {'a', 'b', 0x00, 0x05};
        file.Write(bytes, sizeof bytes);
    }
    ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
    storage->Release();

    ui.expectMessageBox(::testing::HasSubstr("it is damaged and was not opened."), IDOK);
    ONotebookItem* opened = reinterpret_cast<ONotebookItem*>(1);
    EXPECT_FALSE(doc->OpenEntry(doc->FindEntry("Broken"), &opened, FALSE));
    EXPECT_EQ(opened, nullptr);
    ONotebookItem* loaded = nullptr;
    EXPECT_FALSE(doc->FindNotebookItem("Broken", &loaded)) << "the refused item is gone";
}

// Names longer than a storage name may be are cut for the sub-storage, and two names that the
// cut makes alike still get storages of their own.
TEST_F(FitItems, LongNamesGetStoragesOfTheirOwn) {
    const std::string first = "Exponential rise to a maximum, first form";
    const std::string second = "Exponential rise to a maximum, second form";
    for (const std::string& name : {first, second}) {
        OFitDocItem* item = nullptr;
        ASSERT_TRUE(doc->AddFitItem(name.c_str(), "Long", TRUE, &item, TRUE, FALSE)) << name;
        item->SetFitText(kText + "; " + name + "\r\n");
        item->Delete(TRUE);
    }
    const std::string storageA = std::string(doc->FindEntry(first.c_str())->GetStorageName());
    const std::string storageB = std::string(doc->FindEntry(second.c_str())->GetStorageName());
    EXPECT_NE(storageA, storageB);
    EXPECT_LE(storageA.size(), 31u);
    EXPECT_LE(storageB.size(), 31u);
    SaveAndReopen(File("long.onb"));
    for (const std::string& name : {first, second}) {
        ONotebookItem* opened = nullptr;
        ASSERT_TRUE(doc->OpenEntry(doc->FindEntry(name.c_str()), &opened, FALSE)) << name;
        EXPECT_EQ(dynamic_cast<OFitDocItem*>(opened)->GetFitText(), kText + "; " + name + "\r\n");
    }
}

// The library the build writes holds every standard equation in its section, readable as the
// program reads fit items.
TEST_F(FitItems, TheStandardLibraryHoldsEveryStandardEquation) {
    doc->OnCloseDocument();
    doc = std::make_unique<Notebook>();
    ASSERT_TRUE(doc->OnOpenDocument(CORVIDA_FIT_LIBRARY));
    for (const StandardEquation& equation : StandardEquations()) {
        ONotebookEntry* entry = doc->FindEntry(equation.name.c_str());
        ASSERT_NE(entry, nullptr) << equation.name;
        EXPECT_EQ(entry->GetKind(), kEntryRegression);
        ASSERT_NE(entry->GetOwner(), nullptr);
        EXPECT_EQ(std::string(entry->GetOwner()->GetName()), equation.section);
        ONotebookItem* opened = nullptr;
        ASSERT_TRUE(doc->OpenEntry(entry, &opened, FALSE)) << equation.name;
        EXPECT_EQ(dynamic_cast<OFitDocItem*>(opened)->GetFitText(), equation.text);
    }
}

// The New command's regression equation: written in the Regression dialog, named, and kept as
// a fit item; without a name the dialog stays, and Cancel makes nothing.
TEST_F(FitItems, NewRegressionEquationFromTheDialog) {
    auto type = [](HWND dialog, int id, const char* text) { SetWindowText(GetDlgItem(dialog, id), text); };
    ui.expectDialog(IDD_REGRESSION, [this](HWND dialog) {
        ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) { SendMessage(ask, WM_COMMAND, IDCANCEL, 0); });
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(doc->NewRegressionItem());
    EXPECT_EQ(doc->FindEntry("Slope"), nullptr);

    ui.expectDialog(IDD_REGRESSION, [this, type](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIT_RUN)))
            << "a new equation has no data to run on";
        type(dialog, IDC_FIT_VARIABLES, "x = col(1)\r\ny = col(2)\r\n");
        type(dialog, IDC_FIT_PARAMETERS, "a = 1\r\n");
        type(dialog, IDC_FIT_EQUATIONS, "f = a*x\r\nfit f to y\r\n");
        ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) {
            SetWindowText(GetDlgItem(ask, IDC_EQUATION_NAME), "Slope");
            SendMessage(ask, WM_COMMAND, IDOK, 0);
        });
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(doc->NewRegressionItem());
    ONotebookEntry* entry = doc->FindEntry("Slope");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryRegression);
    ONotebookItem* opened = nullptr;
    ASSERT_TRUE(doc->OpenEntry(entry, &opened, FALSE));
    const std::string text = dynamic_cast<OFitDocItem*>(opened)->GetFitText();
    EXPECT_NE(text.find("[Variables]\r\nx = col(1)\r\ny = col(2)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Equations]\r\nf = a*x\r\nfit f to y\r\n"), std::string::npos) << text;
}

namespace {

// A picking wizard that writes down what the fit items tell it.
class RecordingWizard : public CFrameWnd, public OPickingWizardNotices {
public:
    int OnNotebookClosing(ONotebookDoc*) override { return 0; }
    int OnNotebookDestroyed(ONotebookDoc*) override { return 0; }
    int OnFitEntryOpening(int kind, ONotebookItem* pItem) override { return Heard("opening", kind, pItem); }
    int OnFitItemChanged(int kind, ONotebookItem* pItem) override { return Heard("changed", kind, pItem); }
    int OnFitItemDestroyed(int kind, ONotebookItem* pItem) override {
        return Heard("destroyed", kind, pItem);
    }
    struct Notice {
        std::string what;
        int kind;
        ONotebookItem* item;
        // The item's text when the wizard heard of it.
        std::string text;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> heard;

private:
    int Heard(const char* what, int kind, ONotebookItem* pItem) {
        auto* fit = dynamic_cast<OFitDocItem*>(pItem);
        heard.push_back({what, kind, pItem, fit ? fit->GetFitText() : std::string()});
        return 1;
    }
};

} // namespace

// Opening a regression entry hands its item, loaded from the notebook, to the wizard that
// runs; the wizard hears when the item's text changes and when the item goes. With no wizard
// and no application to start one, the item that was loaded for it is let go unchanged.
TEST_F(FitItems, OpeningAnEquationHandsItToTheWizard) {
    OFitDocItem* made = nullptr;
    ASSERT_TRUE(doc->AddFitItem("Line", "Fits", TRUE, &made, TRUE, FALSE));
    made->SetFitText(kText);
    made->Delete(TRUE);
    ONotebookEntry* entry = doc->FindEntry("Line");
    ASSERT_NE(entry, nullptr);

    auto* wizard = new RecordingWizard;
    ASSERT_TRUE(wizard->Create(nullptr, "Wizard"));
    SetPickingWizard(wizard);
    ASSERT_TRUE(doc->OpenFitEntry(entry));
    ONotebookItem* loaded = nullptr;
    ASSERT_TRUE(doc->FindNotebookItem("Line", &loaded));
    auto* item = dynamic_cast<OFitDocItem*>(loaded);
    ASSERT_NE(item, nullptr);
    using Notice = RecordingWizard::Notice;
    EXPECT_EQ(wizard->heard, (std::vector<Notice>{{"opening", kEntryRegression, loaded, kText}}));
    // Opened again, the loaded item goes to the wizard again.
    ASSERT_TRUE(doc->OpenFitEntry(entry));
    item->SetFitText("f = 0\r\n");
    EXPECT_TRUE(OFitDocItem::IsLive(item));
    item->Delete(FALSE);
    EXPECT_FALSE(OFitDocItem::IsLive(item));
    EXPECT_EQ(wizard->heard, (std::vector<Notice>{{"opening", kEntryRegression, loaded, kText},
                                                  {"opening", kEntryRegression, loaded, kText},
                                                  {"changed", kEntryRegression, loaded, "f = 0\r\n"},
                                                  {"destroyed", kEntryRegression, loaded, "f = 0\r\n"}}));
    // Entries of other kinds, and no entry, are not the wizard's.
    EXPECT_FALSE(doc->OpenFitEntry(doc->FindEntry("Fits")));
    EXPECT_FALSE(doc->OpenFitEntry(nullptr));
    EXPECT_EQ(wizard->heard.size(), 4u);
    ::DestroyWindow(wizard->GetSafeHwnd());
    SetPickingWizard(nullptr);

    EXPECT_FALSE(doc->OpenFitEntry(entry)) << "no application starts a wizard";
    loaded = nullptr;
    EXPECT_FALSE(doc->FindNotebookItem("Line", &loaded) && loaded) << "the item is let go";
    ONotebookItem* opened = nullptr;
    ASSERT_TRUE(doc->OpenEntry(entry, &opened, FALSE));
    EXPECT_EQ(dynamic_cast<OFitDocItem*>(opened)->GetFitText(), kText) << "the delete saved nothing";
}
