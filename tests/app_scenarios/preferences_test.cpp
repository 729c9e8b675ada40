// Tools/Options in the running program: the System and Page pages show what the profile holds
// and write back what the user changed; the page settings go to the current graph page when
// there is one, else they become the defaults; Cancel changes nothing.
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "app/preferences_page_dlg.h"
#include "app/preferences_system_dlg.h"
#include "app/preferences_worksheet_dlg.h"
#include "engines/colmetrics/statistics_window.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "page/page_setup_sheet.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/help.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "types/cell_value.h"
#include "util/day_number.h"
#include "util/message_box.h"
#include "worksheet/col_stat_view.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/dw_item_view.h"
#include "worksheet/worksheet_view_ids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

constexpr const char* kProfile = "CVD32.INI";
// Read passes this as the default, so a key that does not exist can be told from one stored empty,
// which reads as "".
constexpr const char* kAbsent = "<absent>";

// A key of a profile file.
struct Key {
    // The cases below use the address of a Key constant as the map key, so two Key objects with
    // the same text would count as different keys.
    const char* file;
    const char* section;
    const char* key;
};
constexpr Key kPrompt{kProfile, "Application", "PromptLevel"};
constexpr Key kLegends{kProfile, "Application", "AutoLegends"};
constexpr Key kCtl3d{kProfile, "Application", "Ctl3d"};
constexpr Key kBackup{kProfile, "Backup Files", "Save"};
constexpr Key kExtension{kProfile, "Backup Files", "Extension"};
constexpr Key kUseExcel{kProfile, "Application", "UseExcelWorksheet"};
constexpr Key kExcelFormat{kProfile, "Application", "ExcelFormat"};
constexpr Key kTemplate{kProfile, "Application", "PageTemplateFile"};
constexpr Key kAuthor{kProfile, "Application", "Author"};
constexpr Key kFastPage{"OSTREL.INI", "PageW", "FastPageSave"};
constexpr Key kRetain{kProfile, "Application", "RetainNotebookAppearance"};
constexpr Key kUnit{"OSTREL.INI", "PageW", "DefaultMeasurementUnit"};
constexpr Key kResize{"OSTREL.INI", "PageW", "ResizeGraphicElements"};
constexpr Key kAspect{"OSTREL.INI", "PageW", "ResizeAspectRatio"};

// Gives kAbsent when the key does not exist. The buffer holds 299 characters and the terminator; a
// longer value would come back cut.
std::string Read(const Key& key) {
    char value[300] = {};
    GetPrivateProfileString(key.section, key.key, kAbsent, value, sizeof value, key.file);
    return value;
}

// A null value deletes the key, which is how the tests clean up and how a case asks for a setting
// that was not stored; "" stores an empty value instead.
void Write(const Key& key, const char* value) {
    WritePrivateProfileString(key.section, key.key, value, key.file);
}

// The buffer starts zeroed, so a control that is not there reads as an empty text.
std::string Text(HWND dialog, int id) {
    char text[300] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Just BST_CHECKED counts as checked; the indeterminate state, or a control that is not there,
// gives false.
bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// BM_CLICK acts like the user's own click: an automatic check box toggles and its parent is
// notified. The result therefore depends on the state before, and a second click undoes the first.
void Click(HWND dialog, int id) {
    SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Replaces the whole text. Nothing is stored by this alone; the tests then press OK, or Cancel to
// drop it.
void Type(HWND dialog, int id, const std::string& text) {
    SetDlgItemText(dialog, id, text.c_str());
}

// Fixture for the tests that open the options sheet. The tests write the profile first where
// start-up has to read it, start an AppSession in their own body, and then drive the sheet with a
// script passed to RunOptions.
class Preferences : public testing::PageScenario {
protected:
    // Written in the constructor so that the key is in the profile before a test body starts the
    // program.
    Preferences() { Write({kProfile, "Application", "HaveIRunYet"}, "1"); }

    // Tools/Options with the script run on the sheet, which opens on its Worksheet page (the
    // program's first notebook shows its worksheet); the notices are the message boxes
    // expected while it runs, each answered OK.
    void RunOptions(CWnd* mainWindow, std::function<void(HWND sheet)> script,
                    const std::vector<std::string>& notices = {}) {
        // The sheet and its message boxes come up while the command below is running, so they have
        // to be expected before it is sent. The script is held by reference and has to run before
        // RunOptions returns. It must also end the sheet itself, by sending it IDOK or IDCANCEL.
        ui.expectDialog(IDD_PREFERENCES_WORKSHEET, [&](HWND sheet) { script(sheet); });
        for (const std::string& notice : notices)
            ui.expectMessageBox(HasSubstr(notice), IDOK);
        EXPECT_TRUE(testing::runCommand(mainWindow, kToolsOptionsCommand));
        testing::pump();
        // Checked after the pump, so that a notice a case expects but the program did not give
        // fails here, in the run it belongs to.
        ui.verifyAllUsed();
    }
    // The System page, the one before the graph page (the last), shown.
    static HWND SystemPage(HWND sheet) {
        // Positions are counted from the end. With four tabs the System page is at 4 - 2 = 2, the
        // index EachPageHasItsHelp uses for it. The tab is shown first because a property sheet
        // normally creates a page's window when the page is first shown; callers test the result
        // for null before using it.
        ShowSheetTab(sheet, TabCount(sheet) - 2);
        return SheetPageWith(sheet, IDC_PREF_NOVICE);
    }
    // The Page page, the one before the System page, shown.
    static HWND PagePage(HWND sheet) {
        // With four tabs this is 4 - 3 = 1. As with SystemPage, the page has to be shown before
        // its controls are looked for.
        ShowSheetTab(sheet, TabCount(sheet) - 3);
        return SheetPageWith(sheet, IDC_PREF_UNITS);
    }
    // File/Page Setup on the page, its margins shown in millimetres, then cancelled.
    void ExpectPageSetupShowsMillimetres(OPageClientItem* page) {
        // The script is queued before the command that opens the sheet, and it checks the unit by
        // the ending of the top margin's text, so the margin's value does not matter.
        ui.expectDialog(IDD_MARGINS, [](HWND sheet) {
            const HWND margins = SheetPageWith(sheet, IDC_MARGIN_TOP);
            ASSERT_NE(margins, nullptr);
            EXPECT_THAT(Text(margins, IDC_MARGIN_TOP), testing::EndsWith("mm"));
            // Cancel leaves the page's settings as they were, so a test can go on checking the
            // same page afterwards.
            SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
        });
        // The command goes to the page's own view, not to the main window as Tools/Options does.
        EXPECT_TRUE(testing::runCommand(ViewOf(page), ID_FILE_PAGE_SETUP));
        testing::pump();
    }
    // The count comes from the sheet's tab control, found by its id. If that id did not match, the
    // count would be 0 and SystemPage would ask for tab -2.
    static int TabCount(HWND sheet) {
        return static_cast<int>(SendMessage(GetDlgItem(sheet, 12320), TCM_GETITEMCOUNT, 0, 0));
    }
};

// What the System page shows of a profile, what the user does on it, and what the profile
// holds afterwards.
struct SystemCase {
    // Shown by SCOPED_TRACE, so that a failure inside the loop tells which case it came from.
    const char* name;
    // Written just before the sheet opens. A key left out keeps what start-up wrote or, after the
    // first case, is absent because the clean-up deleted it.
    std::map<const Key*, const char*> before;
    // Control states shown: check boxes, then the texts of the edits.
    std::map<int, bool> checks;
    // Holds the edits whose text matters to the case; an edit left out is not checked.
    std::map<int, std::string> texts;
    // Runs after the shown state was checked and before OK is sent, so it must leave the sheet
    // open.
    std::function<void(HWND page)> change;
    // Parts of the message texts the case expects, each answered OK. An empty list means that OK
    // should go through without a message.
    std::vector<std::string> notices;
    // The profile after OK. The value kAbsent asks that the key was not written at all, as for the
    // Excel format when its control is greyed.
    std::map<const Key*, std::string> after;
    // The level in force in the running program after OK. It goes with the stored PromptLevel: 100
    // with novice prompting checked, 200 with it unchecked.
    int promptLevel;
    // Whether the user turned the 3-D dialogs from the program's current setting.
    bool flips3d;
};

// Runs both cases in one session of the program, so the page has to read the profile when the
// sheet opens and not just at start-up. Each case writes its keys, checks what is shown, changes
// it, presses OK, compares the profile and deletes the keys for the next.
TEST_F(Preferences, SystemPageShowsAndStoresTheProfile) {
    // What the page shows when no template is stored: TEMPLATE.ONT in the current directory, as a
    // full path.
    const std::string defaultTemplate = (std::filesystem::current_path() / "TEMPLATE.ONT").string();
    // A path in the test's folder at which no file is made, so that OK gives the notice about the
    // template.
    const std::string missing = folder_.File("missing.ONT");
    const std::vector<SystemCase> cases{
        {"a new user unchecks novice prompting and asks for backups",
         {},
         {{IDC_PREF_NOVICE, true},
          {IDC_PREF_AUTO_LEGENDS, true},
          {IDC_PREF_BACKUP, false},
          {IDC_PREF_USE_EXCEL, false},
          {IDC_PREF_FAST_PAGE, true},
          {IDC_PREF_RETAIN, true}},
         {{IDC_PREF_BACKUP_EXT, ".BAK"}, {IDC_PREF_AUTHOR, "User"}, {IDC_PREF_TEMPLATE, defaultTemplate}},
         [](HWND page) {
             // Novice prompting starts checked because no level is stored, so one click turns it
             // off and 200 is stored.
             Click(page, IDC_PREF_NOVICE);
             Click(page, IDC_PREF_BACKUP);
             // Typed without its full stop to show that the page adds it: the profile gets ".bak".
             Type(page, IDC_PREF_BACKUP_EXT, "bak");
             Type(page, IDC_PREF_AUTHOR, "Ada Lovelace");
             // An emptied template is accepted without a message. Left at the default path it
             // would bring the notice that BackupFilesSettingKeepsThePreviousVersionOnSave
             // expects.
             Type(page, IDC_PREF_TEMPLATE, "");
         },
         {},
         {{&kPrompt, "200"},
          {&kBackup, "1"},
          {&kExtension, ".bak"},
          {&kAuthor, "Ada Lovelace"},
          {&kTemplate, ""},
          {&kLegends, "1"},
          {&kUseExcel, "0"},
          {&kFastPage, "1"},
          {&kRetain, "1"},
          {&kExcelFormat, kAbsent}},
         200,
         false},
        {"a returning user's settings kept, a long extension cut, a missing template noticed",
         {{&kPrompt, "200"},
          {&kLegends, "0"},
          {&kBackup, "1"},
          {&kExtension, "BACKUP"},
          {&kUseExcel, "1"},
          {&kFastPage, "0"},
          {&kRetain, "0"},
          {&kAuthor, "Grace"}},
         {{IDC_PREF_NOVICE, false},
          {IDC_PREF_AUTO_LEGENDS, false},
          {IDC_PREF_BACKUP, true},
          {IDC_PREF_USE_EXCEL, true},
          {IDC_PREF_FAST_PAGE, false},
          {IDC_PREF_RETAIN, false}},
         {{IDC_PREF_AUTHOR, "Grace"}},
         [&](HWND page) {
             // The stored 200 shows the box unchecked, so this click checks it and 100 is stored.
             Click(page, IDC_PREF_NOVICE);
             // Turns the setting from whatever it is now, which is what brings the second notice.
             // The value stored for it is not compared.
             Click(page, IDC_PREF_CTL3D);
             // The notice does not stop the path from being stored: the profile is expected to
             // hold it afterwards. The stored extension "BACKUP" is left untouched here and still
             // comes back cut to "BACK".
             Type(page, IDC_PREF_TEMPLATE, missing);
         },
         {"The template file does not exist.", "The 3D dialogs change will take effect next time"},
         {{&kPrompt, "100"},
          {&kLegends, "0"},
          {&kBackup, "1"},
          {&kExtension, "BACK"},
          {&kUseExcel, "1"},
          {&kFastPage, "0"},
          {&kRetain, "0"},
          {&kAuthor, "Grace"},
          {&kTemplate, missing}},
         100,
         true},
    };
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written while the program is already running, after start-up has put in its own defaults
        // such as the author.
        for (const auto& [key, value] : c.before)
            Write(*key, value);
        RunOptions(
            app.mainWindow(),
            [&](HWND sheet) {
                const HWND page = SystemPage(sheet);
                ASSERT_NE(page, nullptr);
                // Checked before the change below, which clicks some of these boxes and so turns
                // them round.
                for (const auto& [id, checked] : c.checks)
                    EXPECT_EQ(Checked(page, id), checked) << id;
                for (const auto& [id, text] : c.texts)
                    EXPECT_EQ(Text(page, id), text) << id;
                // Excel is not registered here: its format is shown greyed as Excel '95 only.
                EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_EXCEL_FORMAT, CB_GETCURSEL, 0, 0), 1);
                // A greyed format is also not stored: the first case expects ExcelFormat to stay
                // absent after OK.
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PREF_EXCEL_FORMAT)));
                c.change(page);
                // OK goes to the sheet and not to the page, as the button belongs to the sheet.
                SendMessage(sheet, WM_COMMAND, IDOK, 0);
            },
            c.notices);
        // Read after RunOptions has returned, so the sheet is closed and its notices have been
        // answered.
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(Read(*key), value) << key->key;
        // The query value asks for the level in force without setting another. The first case
        // gives 200 here, the second 100.
        EXPECT_EQ(SetPromptLevel(kPromptLevelQuery), c.promptLevel)
            << "the prompt level takes effect at once";
        // Deletes what OK stored, so that the next case starts from absent keys. ExcelFormat is
        // not in the list because the page does not write it while its control is greyed.
        for (const Key* key : {&kPrompt, &kLegends, &kCtl3d, &kBackup, &kExtension, &kUseExcel, &kTemplate,
                               &kAuthor, &kFastPage, &kRetain})
            Write(*key, nullptr);
    }
}

// With Excel '97 registered the format is the user's to choose: the Excel '95 warning comes
// once a sheet, the notice of a changed format once, and the choice is stored.
TEST_F(Preferences, ExcelFormatWhenExcel97IsRegistered) {
    // A made-up class id; the test just needs the registration to exist.
    const std::string sheetClass = "{6E73CA10-1111-2222-3333-444455556666}";
    // RegSetValue creates the subkeys on the path when they do not exist, so this one call makes
    // both Excel.Sheet.8 and the CLSID key below it. The registration is in place before the
    // program starts.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Excel.Sheet.8\\CLSID", REG_SZ, sheetClass.c_str(),
                          static_cast<DWORD>(sheetClass.size())),
              ERROR_SUCCESS);
    // The stored number is the index of the entry shown, so 3 must come up as entry 3.
    Write(kExcelFormat, "3");
    // An empty template keeps the template notice away, so the two messages expected below are the
    // ones that come.
    Write(kTemplate, "");
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    // CB_SETCURSEL does not notify the parent, so the notification a user's choice would send is
    // sent by hand, with the control's handle in the LPARAM as the page would get it.
    auto choose = [](HWND page, int entry) {
        SendDlgItemMessage(page, IDC_PREF_EXCEL_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
        SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_PREF_EXCEL_FORMAT, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PREF_EXCEL_FORMAT)));
    };
    ui.expectDialog(IDD_PREFERENCES_WORKSHEET, [&](HWND sheet) {
        const HWND page = SystemPage(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_PREF_EXCEL_FORMAT)));
        EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_EXCEL_FORMAT, CB_GETCURSEL, 0, 0), 3);
        // Entry 1 is chosen twice with another choice between, but one warning is queued below:
        // the second choice of it must pass without a message.
        choose(page, 1);
        choose(page, 2);
        choose(page, 1);
        // Apply twice: the notice of the changed format is given once.
        SendMessage(sheet, WM_COMMAND, ID_APPLY_NOW, 0);
        // Read while the sheet is still open, so it shows that Apply alone stores the choice.
        EXPECT_EQ(Read(kExcelFormat), "1");
        // Changes the format again after Apply. OK must store 0 without repeating the notice, as
        // just one is queued.
        choose(page, 0);
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    // The expectations are in the order of the messages: the warning comes as entry 1 is chosen,
    // the notice when the choice is applied.
    ui.expectMessageBox(HasSubstr("If you choose to ouput Excel '95 format"), IDOK);
    ui.expectMessageBox(HasSubstr("Any changes to the Excel format"), IDOK);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), kToolsOptionsCommand));
    testing::pump();
    ui.verifyAllUsed();
    EXPECT_EQ(Read(kExcelFormat), "0");
    for (const Key* key : {&kExcelFormat, &kTemplate})
        Write(*key, nullptr);
    // The child goes first, since a key that still has subkeys cannot be deleted this way on
    // Windows NT and its successors. Left registered, the key would enable the format in tests
    // that expect it greyed.
    RegDeleteKey(HKEY_CLASSES_ROOT, "Excel.Sheet.8\\CLSID");
    RegDeleteKey(HKEY_CLASSES_ROOT, "Excel.Sheet.8");
}

// Each page's help opens the program's help at the page's own context.
TEST_F(Preferences, EachPageHasItsHelp) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        struct Case {
            // Counted from the front here, unlike in SystemPage and PagePage.
            int tab;
            int control;
            ULONG_PTR context;
        };
        // The contexts do not follow the order of the tabs: tab 0 has 100001, tab 1 has 100000 and
        // tab 2 has 100002.
        for (const Case& c : {Case{0, IDC_PREF_NOTATION, 100001}, Case{1, IDC_PREF_UNITS, 100000},
                              Case{2, IDC_PREF_NOVICE, 100002}}) {
            ShowSheetTab(sheet, c.tab);
            const HWND page = SheetPageWith(sheet, c.control);
            ASSERT_NE(page, nullptr);
            // Drops the requests of the page before, so that the size compared below counts this
            // page's request alone.
            win::ClearHelpRequests();
            // The answer 1 tells that the page handled the help command itself.
            EXPECT_EQ(SendMessage(page, WM_COMMANDHELP, 0, 0), 1);
            const std::vector<win::HelpRequest> requests = win::HelpRequests();
            // An ASSERT, because the lines after it index the first request.
            ASSERT_EQ(requests.size(), 1u) << c.context;
            EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTEXT));
            EXPECT_EQ(requests[0].data, c.context);
        }
        SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
}

// Calls the static method directly and needs no running program.
TEST_F(Preferences, BackupExtensionsAreStoredWithTheirFullStop) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The result has at most four characters. A text of up to three characters without a full stop
    // gets one in front: "bak" gives ".bak" and "" gives ".". Four characters stay as typed, so
    // "BACK" gets no full stop, and "BACKUP" is cut to "BACK". A text that already starts with
    // one, such as ".b", is not changed.
    for (const Case& c : {Case{"bak", ".bak"}, Case{".BAK", ".BAK"}, Case{"BACK", "BACK"},
                          Case{"BACKUP", "BACK"}, Case{"", "."}, Case{".b", ".b"}})
        EXPECT_EQ(std::string(OPreferenceSystemDlg::NormaliseExtension(c.typed)), c.stored) << c.typed;
}

// The author the System page shows is the one new entries get, before the user ever pressed
// OK there; an author the user emptied stays empty. One start of the program a case.
struct AuthorCase {
    const char* name;
    // Null means that the key is absent; "" is a stored empty author. Start-up must treat the two
    // differently.
    const char* stored;
    const char* author;
};

// The author is read at start-up, so each value gets a test of its own instead of a loop within
// one session.
class PreferencesAuthor : public Preferences, public ::testing::WithParamInterface<AuthorCase> {};

TEST_P(PreferencesAuthor, NewEntriesGetTheAuthorTheSystemPageShows) {
    const AuthorCase& c = GetParam();
    // Has to come before the AppSession: start-up puts "User" in place of an absent key, and the
    // first entry takes its author then.
    Write(kAuthor, c.stored);
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    // For the absent key this shows that start-up itself stored the default, before the options
    // sheet was opened.
    EXPECT_EQ(Read(kAuthor), c.author);
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    // The entry of the worksheet in the notebook the program opens with, so it was made before the
    // test could do anything.
    ONotebookEntry* worksheet = notebook->GetCurrentItemEntry();
    ASSERT_NE(worksheet, nullptr);
    ASSERT_NE(worksheet->GetSummary(), nullptr);
    EXPECT_EQ(std::string(worksheet->GetSummary()->m_strAuthor), c.author);
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SystemPage(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, IDC_PREF_AUTHOR), c.author);
        // Cancel, so that the sheet does not store an author and the values checked are those of
        // start-up.
        SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    Write(kAuthor, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stored, PreferencesAuthor,
                         ::testing::Values(AuthorCase{"None", nullptr, "User"},
                                           AuthorCase{"Named", "Grace", "Grace"},
                                           AuthorCase{"Emptied", "", ""}),
                         [](const ::testing::TestParamInfo<AuthorCase>& info) {
                             // The name becomes part of the test's name, where googletest takes
                             // just letters, digits and underscores, and it must differ between
                             // the cases.
                             return std::string(info.param.name);
                         });

// Makes three kinds of change, two check boxes and an edit, and leaves with Cancel; the profile
// and the prompt level in force must both be what they were.
TEST_F(Preferences, CancelChangesNothing) {
    // Stored before the start, so that the program runs at level 100 and the page shows novice
    // prompting checked.
    Write(kPrompt, "100");
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SystemPage(sheet);
        ASSERT_NE(page, nullptr);
        Click(page, IDC_PREF_NOVICE);
        Click(page, IDC_PREF_BACKUP);
        Type(page, IDC_PREF_AUTHOR, "Nobody");
        SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Read(kPrompt), "100");
    // Absent and not "0": Cancel must not write even the old state of a setting.
    EXPECT_EQ(Read(kBackup), kAbsent);
    EXPECT_EQ(Read(kAuthor), "User") << "the default author start-up wrote";
    // The level takes effect at once on OK, so the running program is asked as well as the
    // profile.
    EXPECT_EQ(SetPromptLevel(kPromptLevelQuery), 100);
}

// Without a graph page the Page page's settings are the defaults of the profile; page undo is
// the page engine's own setting either way.
TEST_F(Preferences, PagePageStoresDefaultsWithoutAPage) {
    // The profile counts the units from 1 and the list from 0. Stored "2" shows entry 1, and
    // choosing entry 2 stores "3". Without a stored unit no entry is selected, which is -1, and
    // leaving it so stores "0".
    struct Case {
        const char* unit;
        const char* resize;
        const char* aspect;
        int shownUnit;
        int chosenUnit;
        const char* storedUnit;
    };
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    for (const Case& c : {Case{nullptr, nullptr, nullptr, -1, -1, "0"}, Case{"2", "0", "0", 1, 2, "3"},
                          Case{"3", "1", "1", 2, 0, "1"}}) {
        SCOPED_TRACE(c.unit ? c.unit : "none");
        // A null in the case deletes the key, so the first case runs without stored defaults.
        Write(kUnit, c.unit);
        Write(kResize, c.resize);
        Write(kAspect, c.aspect);
        // Page undo is kept by the page engine and not in the profile, so its state is read from
        // there to compare and to put back.
        const BOOL undoBefore = pagewin::Entry<pagewin::Ordinal::UndoDefault>()(0);
        RunOptions(app.mainWindow(), [&](HWND sheet) {
            const HWND page = PagePage(sheet);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_UNITS, LB_GETCOUNT, 0, 0), 3);
            EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_UNITS, LB_GETCURSEL, 0, 0), c.shownUnit);
            // An absent rule counts as turned on, the same as a stored "1".
            const bool resize = !c.resize || std::string(c.resize) == "1";
            const bool aspect = !c.aspect || std::string(c.aspect) == "1";
            EXPECT_EQ(Checked(page, IDC_PREF_RESIZE_WITH_GRAPH), resize);
            EXPECT_EQ(Checked(page, IDC_PREF_KEEP_ASPECT), aspect);
            EXPECT_EQ(Checked(page, IDC_PREF_PAGE_UNDO), undoBefore != FALSE);
            // An index of -1 clears the selection, so the first case presses OK with no unit
            // chosen.
            SendDlgItemMessage(page, IDC_PREF_UNITS, LB_SETCURSEL, static_cast<WPARAM>(c.chosenUnit), 0);
            // These three clicks turn each box round from what was just checked, so the stored
            // values must be the opposite of the shown ones.
            Click(page, IDC_PREF_RESIZE_WITH_GRAPH);
            Click(page, IDC_PREF_KEEP_ASPECT);
            Click(page, IDC_PREF_PAGE_UNDO);
            SendMessage(sheet, WM_COMMAND, IDOK, 0);
            // Still within the script: the profile is already written when the message with IDOK
            // returns.
            EXPECT_EQ(Read(kUnit), c.storedUnit);
            EXPECT_EQ(Read(kResize), resize ? "0" : "1");
            EXPECT_EQ(Read(kAspect), aspect ? "0" : "1");
        });
        EXPECT_EQ(pagewin::Entry<pagewin::Ordinal::UndoDefault>()(0), !undoBefore);
        // Puts the engine's setting back, since deleting profile keys would not undo it and the
        // next case reads it again.
        pagewin::Entry<pagewin::Ordinal::SetUndoDefault>()(0, undoBefore);
    }
    for (const Key* key : {&kUnit, &kResize, &kAspect})
        Write(*key, nullptr);
}

// With a graph page current, the unit chosen is the page's own, as Page Setup shows it, and the
// profile's defaults stay as they were.
TEST_F(Preferences, PagePageSetsTheCurrentPagesUnit) {
    // A default other than the unit chosen below, so that the page's unit and the profile's can be
    // told apart afterwards.
    Write(kUnit, "1");
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    // The new page becomes the current one, which is what turns the settings of the sheet from the
    // defaults to this page.
    OPageClientItem* page = NewPage(app.mainWindow(), GetNotebookApp()->GetActiveNotebook());
    ASSERT_NE(page, nullptr);
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND prefs = PagePage(sheet);
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(SendDlgItemMessage(prefs, IDC_PREF_UNITS, LB_GETCURSEL, 0, 0), 0) << "the stored default";
        // Entry 1 is unit 2, as the list counts from 0 and the units from 1.
        SendDlgItemMessage(prefs, IDC_PREF_UNITS, LB_SETCURSEL, 1, 0);
        // With a page current this rule also goes to the page: its key must still be absent after
        // OK.
        Click(prefs, IDC_PREF_KEEP_ASPECT);
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    // The page window is asked directly, so this holds whatever the sheet or the profile shows.
    EXPECT_EQ(page->SendPageMessage(pagewin::message::kUnit, 0, 0), 2) << "millimetres";
    EXPECT_EQ(Read(kUnit), "1");
    EXPECT_EQ(Read(kAspect), kAbsent);

    ExpectPageSetupShowsMillimetres(page);
    Write(kUnit, nullptr);
    // Expected last because the question comes when the program closes, as app goes out of scope
    // at the end of the test. The notebook has a new page that was not saved, and the answer No
    // drops it.
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

// The unit and resize rules chosen with no page current are what the next new page takes:
// Page Setup shows its sizes in that unit, and the page keeps its unit and rules through a save
// and a reopen under other defaults.
TEST_F(Preferences, ANewPageTakesTheDefaultsChosenWithoutAPage) {
    // Without stored defaults both resize rules show checked, so the one click below is known to
    // turn its rule off.
    for (const Key* key : {&kUnit, &kResize, &kAspect})
        Write(*key, nullptr);
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND prefs = PagePage(sheet);
        ASSERT_NE(prefs, nullptr);
        SendDlgItemMessage(prefs, IDC_PREF_UNITS, LB_SETCURSEL, 1, 0);
        Click(prefs, IDC_PREF_RESIZE_WITH_GRAPH);
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    // An ASSERT, as the rest of the test rests on this default having been stored: entry 1 gives
    // 2.
    ASSERT_EQ(Read(kUnit), "2");

    PageAt at;
    // A failed ASSERT in a helper returns from that helper alone. The macro passes the failure on,
    // so that the test does not go on with an unfilled PageAt.
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app.mainWindow(), &at));
    // Used for the new page and again for the reopened one, so both are held to the same unit and
    // rules.
    const auto expectTaken = [](OPageClientItem* shown, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(shown->SendPageMessage(pagewin::message::kUnit, 0, 0), 2) << "millimetres";
        // The resize rules are read from the page window object behind the view's window handle.
        const pagewin::PageWindow* window = pagewin::PageWindow::From(ViewOf(shown)->GetPageWindow());
        ASSERT_NE(window, nullptr);
        // Turned off by the single click in the sheet; the aspect rule was not touched and stays
        // on.
        EXPECT_FALSE(window->ResizesWithGraph());
        EXPECT_TRUE(window->KeepsAspect());
    };
    expectTaken(at.page, "new");
    ExpectPageSetupShowsMillimetres(at.page);
    ui.verifyAllUsed();

    const std::string path = SaveAs(app.mainWindow(), "Units.ONB");
    // The notebook is closed before the defaults change, so the page read later comes from the
    // file.
    CloseNotebook(app.mainWindow(), at.notebook);
    // The unit and the resize rule now differ from those of the page. If the reopened page took
    // the defaults instead of its own, it would have unit 3 and resize with its graph.
    Write(kUnit, "3");
    Write(kResize, "1");
    PageAt again;
    ASSERT_NO_FATAL_FAILURE(ReopenPage(path, at.name, &again));
    expectTaken(again.page, "reopened");
    CloseNotebook(app.mainWindow(), again.notebook);
    for (const Key* key : {&kUnit, &kResize, &kAspect})
        Write(*key, nullptr);
}

// The grid window of the first notebook's worksheet.
HWND FirstGrid() {
    // Gives null when there is no notebook, no worksheet item, or a view of another kind; callers
    // check the result before sending to it.
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    if (!notebook)
        return nullptr;
    // The call below takes this position and moves it on; one step is enough, as just the first
    // worksheet is wanted.
    POSITION pos = notebook->GetStartPosition();
    ODWDocItem* item = notebook->GetNextDWDocItem(pos);
    auto* view = item ? dynamic_cast<ODWItemView*>(item->GetView()) : nullptr;
    return view ? view->GetWorksheetWindow() : nullptr;
}

// The requests share one window message and are told apart by the sub-code. The argument is a
// number or a pointer as the sub-code needs; SendMessage returns after the window has handled it,
// so pointers to local variables can be passed.
LRESULT Ask(HWND grid, WPARAM subCode, LPARAM argument = 0) {
    return SendMessage(grid, grid::kRequestMessage, subCode, argument);
}

// The value as the worksheet's cells show it.
std::string Shown(HWND grid, double number) {
    const CellValue value(number);
    char text[80] = {};
    // The request points at the value and the buffer above, which live until the window has filled
    // in the text.
    grid::ShownText request{&value, text, sizeof text};
    Ask(grid, grid::kShownText, reinterpret_cast<LPARAM>(&request));
    return text;
}

// The Worksheet page's numbers shown from the grid window, a new format and a system setting
// applied with OK: the worksheet shows numbers the new way, and the profile keeps both.
TEST_F(Preferences, WorksheetNumberFormatAndASystemSettingApplied) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    const HWND grid = FirstGrid();
    ASSERT_NE(grid, nullptr);
    // Gives the grid known settings, so that the page's fields can be compared with exact values.
    Ask(grid, grid::kSetColumnWidth, 12);
    // The high word is the notation code and the low word the number of places: code 4 with 6
    // places.
    Ask(grid, grid::kSetNumberFormat, static_cast<LPARAM>((4u << 16) | 6u));
    // Not compared; it goes into the failure message further down.
    const std::string before = Shown(grid, 1234.56789);

    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_NOTATION);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, IDC_PREF_COLUMN_WIDTH), "12");
        EXPECT_EQ(Text(page, IDC_PREF_PLACES), "6");
        EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_NOTATION, CB_GETCURSEL, 0, 0), 0)
            << "code 4: when needed";
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_PREF_NOTATION))) << "the numbers group opens";
        SendDlgItemMessage(page, IDC_PREF_NOTATION, CB_SETCURSEL, 1, 0); // E Notation Always
        Type(page, IDC_PREF_PLACES, "2");
        Type(page, IDC_PREF_COLUMN_WIDTH, "15");
        // Moves to another page with the Worksheet page's changes still pending. The OK below has
        // to apply both pages.
        const HWND system = SystemPage(sheet);
        ASSERT_NE(system, nullptr);
        Click(system, IDC_PREF_BACKUP);
        // The System page was shown, so OK also checks its template; an empty one brings no
        // message.
        Type(system, IDC_PREF_TEMPLATE, "");
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    // Two places in E notation: 1234.56789 is shown as 1.23e+03.
    EXPECT_EQ(Shown(grid, 1234.56789), "1.23e+03") << "was " << before;
    EXPECT_EQ(LOWORD(Ask(grid, grid::kColumnWidth)), 15);
    // Entry 1 of the notation list is the window's code 2, here with 2 places.
    EXPECT_EQ(static_cast<DWORD>(Ask(grid, grid::kNumberFormat)), (2u << 16) | 2u);
    EXPECT_EQ(Read({kProfile, "DataWorksheet", "DecimalPlaces"}), "2") << "the defaults of new worksheets";
    EXPECT_EQ(Read({kProfile, "DataWorksheet", "Notation"}), "2");
    EXPECT_EQ(Read({kProfile, "DataWorksheet", "ColumnWidth"}), "15");
    EXPECT_EQ(Read(kBackup), "1");

    // Cancel after changes leaves the worksheet and the profile as they were.
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_NOTATION);
        ASSERT_NE(page, nullptr);
        SendDlgItemMessage(page, IDC_PREF_NOTATION, CB_SETCURSEL, 3, 0);
        Type(page, IDC_PREF_PLACES, "5");
        // Backup is on since the first run, so this click would turn it off if Cancel let it
        // through.
        Click(SystemPage(sheet), IDC_PREF_BACKUP);
        SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Shown(grid, 1234.56789), "1.23e+03");
    EXPECT_EQ(Read({kProfile, "DataWorksheet", "DecimalPlaces"}), "2");
    EXPECT_EQ(Read(kBackup), "1");
    Write(kBackup, nullptr);
    Write(kTemplate, nullptr);
}

// Each notation entry stands for the grid window's code, both ways; a code none of the entries
// stands for shows no entry and is kept when only the places change.
TEST_F(Preferences, NotationEntriesAndTheWindowsCodes) {
    struct Case {
        // The bit of value 8 is the engineering box and the rest is the notation: 0xC is 8 + 4, so
        // it shows the same entry as code 4 with the box checked.
        WORD code;
        int entry; // -1: none shown
    };
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    const HWND grid = FirstGrid();
    ASSERT_NE(grid, nullptr);
    for (const Case& c : {Case{4, 0}, Case{2, 1}, Case{3, 2}, Case{1, 3}, Case{0, -1}, Case{0xC, 0}}) {
        SCOPED_TRACE(c.code);
        Ask(grid, grid::kSetColumnWidth, 12);
        // MAKELONG takes the low word first: 5 places, then the code as the high word.
        Ask(grid, grid::kSetNumberFormat, static_cast<LPARAM>(MAKELONG(5, c.code)));
        RunOptions(app.mainWindow(), [&](HWND sheet) {
            const HWND page = SheetPageWith(sheet, IDC_PREF_NOTATION);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_NOTATION, CB_GETCURSEL, 0, 0), c.entry);
            EXPECT_EQ(Checked(page, IDC_PREF_ENGINEERING), (c.code & 8) != 0);
            // Just the places change. The notation is left alone, so the code must come back from
            // OK as it was set, also where no entry is shown.
            Type(page, IDC_PREF_PLACES, "4");
            SendMessage(sheet, WM_COMMAND, IDOK, 0);
        });
        // For code 0xC this is 0xC0004: the new places in the low word, the engineering bit still
        // in the high one.
        EXPECT_EQ(static_cast<DWORD>(Ask(grid, grid::kNumberFormat)), MAKELONG(4, c.code));
    }
}

// A width or a number of places the worksheet cannot take is refused with its message, the
// sheet stays open, and nothing reaches the worksheet.
TEST_F(Preferences, WorksheetNumbersOutOfRangeAreRefused) {
    struct Case {
        // Texts and not numbers, so that entries like "abc" can be tried too.
        const char* width;
        const char* places;
        const char* message;
    };
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    const HWND grid = FirstGrid();
    ASSERT_NE(grid, nullptr);
    // Width 12 and code 3 with 2 places are the values that must still be there after each
    // refusal.
    Ask(grid, grid::kSetColumnWidth, 12);
    Ask(grid, grid::kSetNumberFormat, static_cast<LPARAM>((3u << 16) | 2u));
    // The width may be at most 32. The places may be at most 19 and must be below the width: 20 is
    // refused at width 32, and 10 at width 10. With width 0 it is the places that are refused,
    // since 0 is not below 0.
    for (const Case& c : {Case{"33", "2", "The number 33 cannot be used as a column width."},
                          Case{"abc", "2", "cannot be used as a column width."},
                          Case{"0", "0", "The number 0 cannot be used as a number of places."},
                          Case{"32", "20", "The number 20 cannot be used as a number of places."},
                          Case{"10", "10", "The number 10 cannot be used as a number of places."},
                          Case{"12", "x", "cannot be used as a number of places."}}) {
        SCOPED_TRACE(std::string(c.width) + " " + c.places);
        RunOptions(app.mainWindow(),
                   [&](HWND sheet) {
                       const HWND page = SheetPageWith(sheet, IDC_PREF_NOTATION);
                       ASSERT_NE(page, nullptr);
                       // A valid change made next to the refused number. It would show in the
                       // number format below if the page applied its fields one at a time.
                       SendDlgItemMessage(page, IDC_PREF_NOTATION, CB_SETCURSEL, 3, 0);
                       Type(page, IDC_PREF_COLUMN_WIDTH, c.width);
                       Type(page, IDC_PREF_PLACES, c.places);
                       SendMessage(sheet, WM_COMMAND, IDOK, 0);
                       EXPECT_TRUE(IsWindow(sheet)) << "the sheet stays open";
                       // After the refusal the sheet is still open, so it has to be cancelled for
                       // the command to finish.
                       SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
                   },
                   {c.message});
        EXPECT_EQ(LOWORD(Ask(grid, grid::kColumnWidth)), 12);
        EXPECT_EQ(static_cast<DWORD>(Ask(grid, grid::kNumberFormat)), (3u << 16) | 2u);
    }
    // The largest width with the most places is taken.
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_NOTATION);
        ASSERT_NE(page, nullptr);
        Type(page, IDC_PREF_COLUMN_WIDTH, "32");
        Type(page, IDC_PREF_PLACES, "19");
        // Adds the engineering bit to the code set at the start: 3 with 8 added is 0xB.
        Click(page, IDC_PREF_ENGINEERING);
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(LOWORD(Ask(grid, grid::kColumnWidth)), 32);
    EXPECT_EQ(static_cast<DWORD>(Ask(grid, grid::kNumberFormat)), (0xBu << 16) | 19u);
}

// Backup Files turned on with an extension typed without its full stop: saving a notebook that
// was opened from disk keeps its previous version beside it under that extension.
TEST_F(Preferences, BackupFilesSettingKeepsThePreviousVersionOnSave) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    // Puts the notebook on disk before backups are turned on, so there is a previous version to
    // keep later.
    const std::string path = SaveAs(app.mainWindow(), "Kept.ONB");
    ASSERT_TRUE(std::filesystem::exists(path));
    RunOptions(app.mainWindow(),
               [&](HWND sheet) {
                   const HWND system = SystemPage(sheet);
                   ASSERT_NE(system, nullptr);
                   EXPECT_FALSE(Checked(system, IDC_PREF_BACKUP));
                   Click(system, IDC_PREF_BACKUP);
                   // The page adds the full stop, so ".old" is stored.
                   Type(system, IDC_PREF_BACKUP_EXT, "old");
                   SendMessage(sheet, WM_COMMAND, IDOK, 0);
               },
               {"The template file does not exist."});
    EXPECT_EQ(Read(kExtension), ".old");
    // Closed and opened again because the backup is made for a notebook that was opened from disk.
    CloseNotebook(app.mainWindow(), GetNotebookApp()->GetActiveNotebook());
    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), ID_FILE_SAVE));
    testing::pump();
    // The extension takes the place of the notebook's own: Kept.ONB leaves Kept.old.
    const std::string backup = folder_.File("Kept.old");
    EXPECT_TRUE(std::filesystem::exists(backup)) << backup;
    // The template is deleted as well, because OK on the System page stored the default path shown
    // there.
    for (const Key* key : {&kBackup, &kExtension, &kTemplate})
        Write(*key, nullptr);
}

// The sample is what a cell shows: under the grid's first pictures, 15:42:13.334 in 24 hours and
// with its milliseconds, as Format Cells shows it.
TEST_F(Preferences, TheDateAndTimeSampleIsWhatACellShows) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    const HWND grid = FirstGrid();
    ASSERT_NE(grid, nullptr);
    // A "0" here makes the next opening of the page start on the dates and times.
    Write({kProfile, kWorksheetPrefsSection, kShowNumericsKey}, "0");
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_DATE_FORMAT);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, IDC_PREF_DATE_FORMAT), "M/d/yy");
        EXPECT_EQ(Text(page, IDC_PREF_TIME_FORMAT), "hh:mm:ss:ms");
        // The separator before the milliseconds comes from the time picture, which has a colon
        // there, so .334 of a second is shown as :334.
        EXPECT_EQ(Text(page, IDC_PREF_SAMPLE), "4/1/96 15:42:13:334");
        SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
}

// Asked to open on dates and times, the page shows the worksheet's pictures with a sample and
// its day zero first among the others, each once; a new picture and day zero are applied, and
// the next opening is on the numbers again.
TEST_F(Preferences, WorksheetDatesAndTimes) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    const HWND grid = FirstGrid();
    ASSERT_NE(grid, nullptr);
    // The grid gets pictures other than its first ones, so the texts checked below must come from
    // the worksheet.
    Ask(grid, grid::kSetDateFormat, reinterpret_cast<LPARAM>("yyyy-MM-dd"));
    Ask(grid, grid::kSetTimeFormat, reinterpret_cast<LPARAM>("HH:mm"));
    double day1904 = 0;
    ASSERT_EQ(DateToDayNumber(1, 1, 1904, &day1904), 1);
    CellValue zero;
    // Turns the day number into a cell value holding a date, the form in which the grid takes its
    // day zero.
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::MakeDateValue>()(&zero, day1904));
    Ask(grid, grid::kSetZeroDate, reinterpret_cast<LPARAM>(&zero));
    Write({kProfile, kWorksheetPrefsSection, kShowNumericsKey}, "0");

    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_DATE_FORMAT);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_SETTINGS_FOR, CB_GETCURSEL, 0, 0), kDateTimeGroup);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_PREF_DATE_FORMAT)));
        // The groups share one page, so the controls of the group not chosen are hidden, though
        // they still exist.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_PREF_NOTATION)));
        EXPECT_EQ(Text(page, IDC_PREF_DATE_FORMAT), "yyyy-MM-dd");
        EXPECT_EQ(Text(page, IDC_PREF_TIME_FORMAT), "HH:mm");
        EXPECT_EQ(Text(page, IDC_PREF_SAMPLE), "1996-04-01 15:42");
        // 1904 is the day zero: listed once, first, with 1900 and 4713 B.C. after it.
        ASSERT_EQ(SendDlgItemMessage(page, IDC_PREF_ZERO_DATE, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(Text(page, IDC_PREF_ZERO_DATE), "1/1/1904");

        SetDlgItemText(page, IDC_PREF_DATE_FORMAT, "d MMM yyyy");
        // A text set by code is not the user's edit, so the notification that makes the page work
        // out its sample again is sent by hand.
        SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_PREF_DATE_FORMAT, CBN_EDITCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PREF_DATE_FORMAT)));
        EXPECT_EQ(Text(page, IDC_PREF_SAMPLE), "1 Apr 1996 15:42");
        // Typed instead of chosen from the list and without a notification: the page takes the
        // text when OK is pressed.
        SetDlgItemText(page, IDC_PREF_ZERO_DATE, "1/1/1900");
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    // The request to open on dates holds for one opening, after which the key is back at "1".
    EXPECT_EQ(Read({kProfile, kWorksheetPrefsSection, kShowNumericsKey}), "1");
    char picture[grid::kPictureBuffer] = {};
    Ask(grid, grid::kDateFormat, reinterpret_cast<LPARAM>(picture));
    EXPECT_STREQ(picture, "d MMM yyyy");
    CellValue now;
    // The grid fills the cell value passed to it; the day number is then read out of that value.
    Ask(grid, grid::kZeroDate, reinterpret_cast<LPARAM>(&now));
    double day = 0, day1900 = 0;
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::ReadDateValue>()(&now, &day));
    ASSERT_EQ(DateToDayNumber(1, 1, 1900, &day1900), 1);
    EXPECT_DOUBLE_EQ(day, day1900);

    // The earliest day zero offered, chosen from the list.
    double earliest = 0;
    // The year is passed as a negative number for B.C.
    ASSERT_EQ(DateToDayNumber(1, 1, -4713, &earliest), 1);
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_ZERO_DATE);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(SendDlgItemMessage(page, IDC_PREF_ZERO_DATE, CB_GETCOUNT, 0, 0), 3);
        // The day zero in use is listed first, now 1900, and 4713 B.C. is still last of the three,
        // at index 2.
        SendDlgItemMessage(page, IDC_PREF_ZERO_DATE, CB_SETCURSEL, 2, 0);
        SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_PREF_ZERO_DATE, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PREF_ZERO_DATE)));
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    Ask(grid, grid::kZeroDate, reinterpret_cast<LPARAM>(&now));
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::ReadDateValue>()(&now, &day));
    // The grid's day zero is a whole day, so a fraction in the computed day number is cut off
    // before comparing.
    EXPECT_DOUBLE_EQ(day, std::trunc(earliest));

    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_NOTATION);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_SETTINGS_FOR, CB_GETCURSEL, 0, 0), kNumbersGroup);
        // A worksheet without column statistics has nothing to show under "Statistics".
        SendDlgItemMessage(page, IDC_PREF_SETTINGS_FOR, CB_SETCURSEL, kStatisticsGroup, 0);
        SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_PREF_SETTINGS_FOR, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PREF_SETTINGS_FOR)));
        // One control of each group is enough to tell whether that group is shown.
        for (const int id : {IDC_PREF_SHOWN, IDC_PREF_NOTATION, IDC_PREF_DATE_FORMAT})
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id))) << id;
        SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
}

// Over the worksheet's column statistics the page opens on the statistics shown, in their
// order; one hidden with OK leaves the statistics window and joins those not shown.
TEST_F(Preferences, ColumnStatisticsShownAndHidden) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    // The statistics have to be open before the sheet is, as the page picks the group it opens on
    // by them.
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), ID_VIEW_STATISTICS));
    testing::pump();
    auto* sheetView =
        dynamic_cast<ODWItemView*>(GetNotebookApp()->GetActiveNotebook()->GetCurrentPlainItem()->GetView());
    ASSERT_NE(sheetView, nullptr);
    ASSERT_NE(sheetView->GetColStatView(), nullptr);
    const HWND window = sheetView->GetColStatView()->GetWorksheetWindow();
    // The rows' names, in the window's order: each line after the heading, up to its values.
    auto rows = [window] {
        // Works from the window's text, where each line after the heading is one statistic: its
        // name, a tab, then its values.
        const std::string text = colmetrics::StatisticsText(window);
        std::vector<std::string> names;
        // Goes from one line break to the next. The first one ends the heading, which is thereby
        // skipped, and a break at the very end of the text starts no row.
        for (std::size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size();
             at = text.find('\n', at + 1)) {
            // With the line break at 4 and the tab at 9, the name starts at 5 and has 9 - 4 - 1 =
            // 4 characters. If no separator follows, substr takes the rest of the text.
            const std::size_t end = text.find_first_of("\t\r\n", at + 1);
            names.push_back(text.substr(at + 1, end - at - 1));
        }
        return names;
    };
    const std::vector<std::string> before = rows();
    // With two rows at least one is left after the first is hidden, so the comparison at the end
    // is not between empty lists.
    ASSERT_GE(before.size(), 2u);
    RunOptions(app.mainWindow(), [&](HWND sheet) {
        const HWND page = SheetPageWith(sheet, IDC_PREF_SHOWN);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(SendDlgItemMessage(page, IDC_PREF_SETTINGS_FOR, CB_GETCURSEL, 0, 0), kStatisticsGroup);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_PREF_SHOWN)));
        ASSERT_EQ(SendDlgItemMessage(page, IDC_PREF_SHOWN, LB_GETCOUNT, 0, 0),
                  static_cast<LRESULT>(before.size()));
        EXPECT_EQ(Text(page, IDC_PREF_SHOWN), "") << "nothing selected yet";
        char first[64] = {};
        SendDlgItemMessage(page, IDC_PREF_SHOWN, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
        EXPECT_EQ(first, before[0]);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PREF_HIDE))) << "nothing to hide";
        SendDlgItemMessage(page, IDC_PREF_SHOWN, LB_SETSEL, TRUE, 0);
        // LB_SETSEL does not notify the parent, so the page is told by hand; that is what enables
        // the Hide button checked next.
        SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_PREF_SHOWN, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PREF_SHOWN)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_PREF_HIDE)));
        Click(page, IDC_PREF_HIDE);
        const LRESULT hidden = SendDlgItemMessage(page, IDC_PREF_NOT_SHOWN, LB_GETCOUNT, 0, 0);
        ASSERT_GE(hidden, 1);
        char last[64] = {};
        // The last entry has the index count - 1; the count was checked to be at least 1.
        SendDlgItemMessage(page, IDC_PREF_NOT_SHOWN, LB_GETTEXT, static_cast<WPARAM>(hidden - 1),
                           reinterpret_cast<LPARAM>(last));
        EXPECT_EQ(last, before[0]) << "appended to those not shown";
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    const std::vector<std::string> after = rows();
    // The first row is gone and the others keep their order, since the first entry was the one
    // hidden.
    EXPECT_EQ(after, std::vector<std::string>(before.begin() + 1, before.end()));
}

// Entries moved between the statistics lists keep their order, at the target's caret when it
// has a selection, else at its end.
TEST_F(Preferences, MovedStatisticsKeepTheirOrder) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    struct Case {
        std::vector<std::string> source;
        std::vector<int> selected;
        std::vector<std::string> target;
        // Where it is not -1, the entry is selected and also made the caret. The moved entries go
        // in before it.
        int targetSelected; // -1 none
        std::vector<std::string> sourceAfter;
        std::vector<std::string> targetAfter;
    };
    // In the third case A and B go in before Q, at index 1, which gives P, A, B, Q, R. In the
    // second nothing is selected in the target, so the three are put after Q.
    const std::vector<Case> cases{
        {{"A", "x", "B", "C"}, {0, 2, 3}, {}, -1, {"x"}, {"A", "B", "C"}},
        {{"A", "B", "C"}, {0, 1, 2}, {"P", "Q"}, -1, {}, {"P", "Q", "A", "B", "C"}},
        {{"A", "y", "B"}, {0, 2}, {"P", "Q", "R"}, 1, {"y"}, {"P", "A", "B", "Q", "R"}},
    };
    for (const Case& c : cases) {
        // A plain window that is not shown, there to own the two list boxes.
        const HWND parent =
            CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        auto list = [&](const std::vector<std::string>& entries) {
            // The style allows several selected entries, which LB_SETSEL needs. It does not sort,
            // so LB_ADDSTRING appends and the order compared is the order given.
            const HWND box = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | LBS_EXTENDEDSEL, 0, 0, 80, 80,
                                            parent, nullptr, nullptr, nullptr);
            for (const std::string& entry : entries)
                SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            return box;
        };
        const HWND source = list(c.source);
        const HWND target = list(c.target);
        for (const int index : c.selected)
            SendMessage(source, LB_SETSEL, TRUE, index);
        if (c.targetSelected >= 0) {
            SendMessage(target, LB_SETSEL, TRUE, c.targetSelected);
            SendMessage(target, LB_SETCARETINDEX, static_cast<WPARAM>(c.targetSelected), FALSE);
        }
        OPreferenceWorksheetDlg::MoveSelectedItems(source, target);
        // Reads a list box back from top to bottom, so the comparison covers order as well as
        // content.
        auto entries = [](HWND box) {
            std::vector<std::string> all;
            for (LRESULT i = 0; i < SendMessage(box, LB_GETCOUNT, 0, 0); ++i) {
                char text[64] = {};
                SendMessage(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                all.emplace_back(text);
            }
            return all;
        };
        EXPECT_EQ(entries(source), c.sourceAfter);
        EXPECT_EQ(entries(target), c.targetAfter);
        // Destroys the two list boxes with it, as they are its children.
        DestroyWindow(parent);
    }
}

} // namespace
