// The public questions: what every provider shares, then the provider installed.
#include "platform/ui/provider.h"

#include "platform/win/dialogs.h"
#include "platform/win/loop.h"
#include "platform/win/resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ui {
namespace {

// Checks and completes each request, passes it to the current provider and puts the answer in
// order, so providers need not repeat these rules. A stale owner ends a question before the
// provider is called. For boxes and standard dialogs a DisabledOwner then blocks the owner's
// top-level window while the provider waits. Answers are checked against the request afterwards:
// ranges are clamped, extensions added and menu ids verified. The installed provider and the help
// handler are process-wide state that every later question uses.
Provider* installed = nullptr;
// While this is null, the F1 filter lets the key pass.
HelpRequestHandler helpHandler = nullptr;

HWND TopLevelOf(HWND hWnd) {
    while (hWnd && (static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE)) & WS_CHILD))
        hWnd = GetParent(hWnd);
    return hWnd;
}

// While a question is open its owner's top-level window takes no input; afterwards it is
// enabled again (unless it was disabled before) and the focus it had comes back, as the
// owner's reactivation gives it back.
class DisabledOwner {
public:
    // The focus is read before the window is disabled, since disabling can take the focus away.
    explicit DisabledOwner(HWND owner) : top_(TopLevelOf(owner)), focus_(GetFocus()) {
        // EnableWindow answers nonzero when the window was already disabled. A question nested in
        // another therefore leaves disabled_ false, and only the outer one enables the window
        // again. The desktop is never disabled.
        if (top_ && top_ != GetDesktopWindow())
            disabled_ = !EnableWindow(top_, FALSE);
    }
    ~DisabledOwner() {
        // The owner may have been destroyed while the question was open.
        if (disabled_ && IsWindow(top_))
            EnableWindow(top_, TRUE);
        // Comes after enabling, because a disabled window cannot take the focus. It is given back
        // only if no window has it now and the old one still exists within the same top-level
        // window.
        if (focus_ && top_ && !GetFocus() && IsWindow(focus_) && (focus_ == top_ || IsChild(top_, focus_)) &&
            IsWindowEnabled(top_))
            SetFocus(focus_);
    }
    // A copy would enable the owner a second time, possibly while the question is still open.
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;

private:
    HWND top_;
    HWND focus_;
    bool disabled_ = false;
};

bool StaleOwner(HWND owner) {
    // A null owner is allowed and is not stale.
    return owner && !IsWindow(owner);
}

bool Exists(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

Provider* SetProvider(Provider* provider) {
    // Only the pointer is kept and nothing is deleted, so the provider must live as long as it is
    // installed. Passing the returned value back restores the earlier state; null stands for the
    // program's provider.
    Provider* previous = installed;
    installed = provider;
    return previous;
}

Provider& CurrentProvider() {
    return installed ? *installed : ProgramProvider();
}

HelpRequestHandler SetHelpRequestHandler(HelpRequestHandler handler) {
    HelpRequestHandler previous = helpHandler;
    helpHandler = handler;
    return previous;
}

HelpRequestHandler CurrentHelpRequestHandler() {
    return helpHandler;
}

// --- Message boxes.

std::vector<int> MessageBoxButtons(UINT style) {
    // The order is that of the buttons on the box, and the default button is counted along it. An
    // unknown type gives OK alone, so the list is never empty.
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBoxCancelAnswer(UINT style) {
    const std::vector<int> buttons = MessageBoxButtons(style);
    // Cancel is the answer wherever the box has it. Otherwise Yes/No gives No, Abort/Retry/Ignore
    // gives Abort, and a lone OK gives OK.
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    switch (style & MB_TYPEMASK) {
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

// --- Files.

const std::string& FileAnswer::path() const {
    // Static, so the reference returned for an empty answer stays valid. Otherwise it refers into
    // this answer and lives no longer than it does.
    static const std::string none;
    return paths.empty() ? none : paths.front();
}

// Splits at the bars, then pairs descriptions with patterns. "Text|*.txt; *.log|All|*.*||" gives
// Text with "*.txt" and "*.log", and All with "*.*". The provider and AskFile both parse the same
// string, so their filter indexes agree.
std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start <= filter.size()) {
        const std::string::size_type bar = filter.find('|', start);
        const std::string part =
            filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (part.empty())
            break; // "||" or the end
        parts.push_back(part);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    // Parts are taken in twos, so a last description without patterns is ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter entry{parts[i], {}};
        std::string::size_type from = 0;
        const std::string& patterns = parts[i + 1];
        while (from <= patterns.size()) {
            const std::string::size_type semicolon = patterns.find(';', from);
            std::string pattern =
                patterns.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
            // Trims spaces on both sides. A pattern of spaces alone becomes empty and is skipped,
            // and an entry left without patterns is dropped, so callers may take the first pattern
            // unchecked.
            pattern.erase(0, pattern.find_first_not_of(' '));
            pattern.erase(pattern.find_last_not_of(' ') + 1);
            if (!pattern.empty())
                entry.patterns.push_back(pattern);
            if (semicolon == std::string::npos)
                break;
            from = semicolon + 1;
        }
        if (!entry.patterns.empty())
            filters.push_back(std::move(entry));
    }
    return filters;
}

std::string FileExtension(const std::string& path) {
    // The folder is cut off first, so a dot in it does not count: "a.b/file" has no extension.
    const std::string::size_type slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    // A leading dot marks no extension, so ".profile" gives none, while "a.tar.gz" gives "gz". A
    // name ending in a dot gives an empty one too.
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

std::string FilterPatternExtension(const std::string& pattern) {
    constexpr std::size_t kExtensionChars = 3;
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0)
        return {};
    // At most three characters are kept, so "*.html" gives "htm" and "*.c" gives "c". A wildcard
    // among them, as in "*.*", gives none.
    const std::string extension = pattern.substr(2, kExtensionChars);
    if (extension.find_first_of("*?") != std::string::npos)
        return {};
    return extension;
}

FileAnswer AskFile(const FileRequest& request) {
    const std::vector<FileFilter> filters = ParseFileFilter(request.filter);
    const DWORD filterCount = static_cast<DWORD>(filters.size());
    FileRequest asked = request;
    // The index counts from 1. With two filters an index of 5 becomes 1, and without filters it
    // becomes 0.
    if (asked.filterIndex < 1 || asked.filterIndex > filterCount)
        asked.filterIndex = filterCount ? 1 : 0;
    FileAnswer cancelled;
    cancelled.filterIndex = asked.filterIndex;
    if (StaleOwner(request.owner))
        return cancelled;

    FileAnswer answer;
    {
        // The scope ends right after the answer, so the owner is enabled again before the paths
        // are worked on.
        DisabledOwner owner(request.owner);
        answer = CurrentProvider().AskFile(asked);
    }
    if (!answer.ok || answer.paths.empty())
        return cancelled;
    // Only an open question with OFN_ALLOWMULTISELECT may answer several paths. The list is not
    // empty here, so the resize can only shorten it.
    if (!(request.open && (request.flags & OFN_ALLOWMULTISELECT)))
        answer.paths.resize(1);
    if (answer.filterIndex < 1 || answer.filterIndex > filterCount)
        answer.filterIndex = asked.filterIndex;
    // A name typed without an extension gets the default one: always when saving; when
    // opening, where the name as typed is not a file and the name with it is.
    std::string defaultExtension = request.defaultExtension;
    // The filter's extension replaces the default even when it is empty, so under "*.*" nothing is
    // added.
    if (request.extensionFromFilter && answer.filterIndex >= 1 && answer.filterIndex <= filterCount)
        defaultExtension = FilterPatternExtension(filters[answer.filterIndex - 1].patterns.front());
    if (!defaultExtension.empty()) {
        for (std::string& path : answer.paths) {
            // A name that already has an extension is left alone, whatever that extension is.
            if (!FileExtension(path).empty())
                continue;
            const std::string extended = path + "." + defaultExtension;
            if (!request.open || (!Exists(path) && Exists(extended)))
                path = extended;
        }
    }
    // Taken after the default was added, and from the first path only.
    answer.extension = FileExtension(answer.path());
    return answer;
}

// --- Colours, fonts, printing.

ColorAnswer AskColor(const ColorRequest& request) {
    // The provider gets a copy, so the caller's colour is still at hand if the question is
    // cancelled. Without CC_RGBINIT the dialog starts at black.
    ColorRequest asked = request;
    if (!(asked.flags & CC_RGBINIT))
        asked.color = RGB(0, 0, 0);
    ColorAnswer cancelled;
    cancelled.customColors = request.customColors;
    if (StaleOwner(request.owner))
        return cancelled;
    DisabledOwner owner(request.owner);
    ColorAnswer answer = CurrentProvider().AskColor(asked);
    // A cancel gives the caller's colour back but keeps the custom colours the provider answered.
    if (!answer.ok)
        answer.color = request.color;
    // Only the three colour bytes are kept: 0x02FF0000 becomes 0x00FF0000.
    answer.color &= 0x00FFFFFF;
    return answer;
}

bool ChangeColor(HWND owner, COLORREF& color) {
    ColorRequest request;
    request.owner = owner;
    request.color = color;
    request.flags = CC_RGBINIT;
    const ColorAnswer answer = AskColor(request);
    // The caller's variable changes only when a colour was chosen.
    if (answer.ok)
        color = answer.color;
    return answer.ok;
}

FontAnswer AskFont(const FontRequest& request) {
    // Without CF_INITTOLOGFONTSTRUCT the dialog starts from a default font, but a cancel still
    // returns the font of the request.
    FontRequest asked = request;
    if (!(asked.flags & CF_INITTOLOGFONTSTRUCT))
        asked.font = FontSpec{};
    if (StaleOwner(request.owner))
        return {false, request.font};
    DisabledOwner owner(request.owner);
    FontAnswer answer = CurrentProvider().AskFont(asked);
    if (!answer.ok)
        return {false, request.font};
    // Without effects the dialog offers no underline, strike-out or colour: they stay.
    if (!(request.flags & CF_EFFECTS)) {
        answer.font.underline = request.font.underline;
        answer.font.strikeOut = request.font.strikeOut;
        answer.font.color = request.font.color;
    }
    answer.font.color &= 0x00FFFFFF;
    return answer;
}

PrintAnswer AskPrint(const PrintRequest& request) {
    // A cancelled question echoes the request, so the caller can store the answer without losing
    // its settings.
    PrintAnswer cancelled;
    cancelled.flags = request.flags;
    cancelled.fromPage = request.fromPage;
    cancelled.toPage = request.toPage;
    cancelled.copies = request.copies;
    cancelled.printerName = request.printerName;
    if (StaleOwner(request.owner))
        return cancelled;
    PrintAnswer answer;
    {
        DisabledOwner owner(request.owner);
        answer = CurrentProvider().AskPrint(request);
    }
    if (!answer.ok)
        return cancelled;
    constexpr DWORD chosen = PD_RANGEMASK | PD_COLLATE | PD_PRINTTOFILE;
    // A range the request ruled out, or one with every bit of the mask set, falls back to all
    // pages.
    DWORD range = answer.flags & PD_RANGEMASK;
    if (range == PD_RANGEMASK || ((request.flags & PD_NOSELECTION) && range == PD_SELECTION) ||
        ((request.flags & PD_NOPAGENUMS) && range == PD_PAGENUMS))
        range = PD_ALLPAGES;
    // The request's other flags are carried over. The range and collate bits come from the answer,
    // and PD_PRINTTOFILE is set exactly when there is an output file.
    answer.flags = (request.flags & ~chosen) | range | (answer.flags & PD_COLLATE) |
                   (answer.outputFile.empty() ? 0 : PD_PRINTTOFILE);
    const WORD low = request.minPage;
    // Raised to the lower page if needed, because std::clamp requires ordered bounds. With pages 1
    // to 10, an answer of 0 to 20 becomes 1 to 10, and 7 to 3 becomes 7 to 7.
    const WORD high = std::max(request.minPage, request.maxPage);
    answer.fromPage = std::clamp(answer.fromPage, low, high);
    answer.toPage = std::clamp(answer.toPage, answer.fromPage, high);
    answer.copies = std::max<WORD>(answer.copies, 1);
    return answer;
}

// --- Menus and dialogs.

bool IsChoosableMenuItem(const std::vector<MenuItem>& items, UINT id) {
    // 0 means no choice, so an item with that id can never be chosen.
    if (id == 0)
        return false;
    for (const MenuItem& item : items) {
        if (item.flags & win::kMenuSeparator)
            continue;
        // The submenu's own id is not compared. If the submenu is grayed or disabled, nothing
        // inside it counts as choosable.
        if (item.flags & win::kMenuPopup) {
            if (!(item.flags & (win::kMenuGrayed | win::kMenuDisabled)) &&
                IsChoosableMenuItem(item.submenu, id))
                return true;
            continue;
        }
        // When several items share the id, one enabled item is enough.
        if (item.id == id && !(item.flags & (win::kMenuGrayed | win::kMenuDisabled)))
            return true;
    }
    return false;
}

UINT ChooseMenuItem(HWND owner, const std::vector<MenuItem>& items, POINT point) {
    if (StaleOwner(owner) || items.empty())
        return 0;
    // The owner is not disabled here, unlike for the dialogs.
    const UINT id = CurrentProvider().ChooseMenuItem(MenuRequest{owner, items, point});
    // The provider's answer is checked against the items, so a script cannot choose an item the
    // user could not.
    return IsChoosableMenuItem(items, id) ? id : 0;
}

void AnnounceDialog(UINT templateId, HWND dialog, win::ModalLoop& loop) {
    CurrentProvider().DialogShown(DialogAnnouncement{templateId, dialog, loop.Owner(), &loop});
}

std::optional<INT_PTR> RunTemplateDialog(const win::DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc,
                                         LPARAM initParam) {
    // Nothing has been shown or announced yet if this fails, so the caller can tell it from a
    // dialog that ended with a value.
    const HWND dialog = CreateDialogIndirectParam(nullptr, &dialogTemplate, owner, proc, initParam);
    if (!dialog)
        return std::nullopt;
    const UINT templateId = dialogTemplate.id;
    const INT_PTR result = win::RunModalDialog(dialog, [templateId, dialog](win::ModalLoop& loop) {
        // The announcement waits for the loop's first idle time, when the dialog is up. The loop
        // is captured by reference, which holds because the loop itself makes the call.
        loop.AtFirstIdle([templateId, dialog, &loop] { AnnounceDialog(templateId, dialog, loop); });
    });
    // The result is already saved, and the window is destroyed however the loop ended.
    DestroyWindow(dialog);
    return result;
}

} // namespace ui

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (owner && !IsWindow(owner))
        return 0;
    // Null text becomes empty and a null caption the default one; an empty caption stays empty.
    const ui::MessageBoxRequest request{owner, text ? text : "", caption ? caption : ui::kDefaultCaption,
                                        style};
    // Lives until the function returns, so the owner is enabled again only after the provider has
    // answered.
    ui::DisabledOwner disabled(owner);
    return ui::CurrentProvider().MessageBox(request);
}
