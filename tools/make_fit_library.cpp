// Writes the standard equation library: a notebook with a section for each family of the
// standard equations and a regression entry for each equation, through the notebook's own
// writer, as the program writes the equations a user adds.
//
//     make_fit_library OUTPUT.OFL

#include "notebook/notebook_doc.h"
#include "regression/fit_doc_item.h"
#include "regression/standard_equations.h"

#include "platform/classlib/winapp.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/provider.h"
#include "platform/win/application.h"
#include "platform/win/winapi.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class LibraryNotebook : public ONotebookDoc {
public:
    LibraryNotebook() { m_bAutoDelete = FALSE; }
};

// Nobody is there to answer: a message is printed and dismissed, every other question is
// cancelled.
class Unattended : public ui::Provider {
public:
    int MessageBox(const ui::MessageBoxRequest& request) override {
        std::fprintf(stderr, "make_fit_library: %s\n", request.text.c_str());
        failed = true;
        return IDCANCEL;
    }
    ui::FileAnswer AskFile(const ui::FileRequest&) override { return {}; }
    ui::ColorAnswer AskColor(const ui::ColorRequest&) override { return {}; }
    ui::FontAnswer AskFont(const ui::FontRequest&) override { return {}; }
    ui::PrintAnswer AskPrint(const ui::PrintRequest&) override { return {}; }
    UINT ChooseMenuItem(const ui::MenuRequest&) override { return 0; }
    void DialogShown(const ui::DialogAnnouncement& announcement) override {
        std::fprintf(stderr, "make_fit_library: dialog %u cancelled\n", announcement.templateId);
        failed = true;
        PostMessage(announcement.dialog, WM_COMMAND, IDCANCEL, 0);
    }
    bool failed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fit_library OUTPUT.OFL\n");
        return 2;
    }
    // No display and no user's settings: the library is the same wherever it is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string config = (std::filesystem::temp_directory_path() / "corvida-fitlib-XXXXXX").string();
    if (!mkdtemp(config.data())) {
        std::fprintf(stderr, "make_fit_library: cannot make a configuration folder\n");
        return 1;
    }
    setenv("CORVIDA_CONFIG", config.c_str(), 1);
    int result = 1;
    {
        win::Application application(argc, argv);
        CWinApp app("Corvida");
        Unattended unattended;
        ui::SetProvider(&unattended);
        LibraryNotebook notebook;
        bool made = notebook.OnNewDocument() != FALSE;
        for (const StandardEquation& equation : StandardEquations()) {
            OFitDocItem* item = nullptr;
            if (!made || !notebook.AddFitItem(equation.name.c_str(), equation.section.c_str(), TRUE, &item,
                                              TRUE, FALSE)) {
                std::fprintf(stderr, "make_fit_library: cannot add \"%s\"\n", equation.name.c_str());
                made = false;
                break;
            }
            item->SetFitText(equation.text);
            item->Delete(TRUE);
        }
        // The save writes the whole file beside the old one and renames it over it, so a
        // failed run leaves no half-written library.
        const std::string output = argv[1];
        if (made && notebook.DoSave(output.c_str(), TRUE) && !unattended.failed)
            result = 0;
        notebook.OnCloseDocument();
        ui::SetProvider(nullptr);
        if (result != 0)
            std::fprintf(stderr, "make_fit_library: cannot write %s\n", output.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
