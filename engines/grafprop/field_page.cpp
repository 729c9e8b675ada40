// A page of the graph property sheet, driven by its table of fields.

#include "engines/grafprop/field_page.h"

#include "engines/pagewin/typed_attributes_api.h"
#include "platform/classlib/globals.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/notifications.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace grafprop {
namespace {

// These kinds share one encoding: "1" for ticked and "0" for unticked, in Shown, ShowField and
// Take alike. Take lists the same six kinds in its own switch, so a new check box kind has to be
// added in both places.
bool IsCheckBox(Control control) {
    return control == Control::Check || control == Control::Bit || control == Control::Scale ||
           control == Control::Bold || control == Control::Side || control == Control::OnSide;
}

// The drop-down kinds, whose value is carried as the decimal index of an entry. ShowField refills
// each of them from the start, because a chooser's entries can depend on the targets.
bool IsList(Control control) {
    return control == Control::Choice || control == Control::Coded || control == Control::Chooser;
}

// What of an axis stands on its side of the frame: its line, ticks, labels and title. The
// axis stands on the far side when its far-side word shows its line, ticks or title.
constexpr DWORD kSideBits =
    pagewin::kAxisShowsLine | pagewin::kAxisShowsTicks | pagewin::kAxisShowsLabels | pagewin::kAxisShowsTitle;

bool OnFarSide(pagewin::Handle axis) {
    return (pagewin::IntegerOr(axis, pagewin::kAxisShowMore, 0) & pagewin::kAxisPlacingBits) != 0;
}

// The word that holds the axis's parts at this moment. It is looked up afresh on each read and
// write, so once MoveAxis has moved the parts, later calls follow them to the other word.
UINT SideWord(pagewin::Handle axis) {
    return OnFarSide(axis) ? pagewin::kAxisShowMore : pagewin::kAxisShow;
}

// Moves what the axis shows on one side to the other; nothing to move leaves it where it is.
DWORD MoveAxis(pagewin::Handle axis, bool farSide) {
    // The two words are separate attributes, so a move is a set in one and a clear in the other.
    // With farSide true the parts leave kAxisShow for kAxisShowMore; with false they go back.
    const UINT from = farSide ? pagewin::kAxisShow : pagewin::kAxisShowMore;
    const UINT to = farSide ? pagewin::kAxisShowMore : pagewin::kAxisShow;
    // The mask keeps bits that are not tied to a side out of the move, so they stay in the word
    // they were in.
    const auto moved = static_cast<DWORD>(pagewin::IntegerOr(axis, from, 0)) & kSideBits;
    if (!moved)
        return pagewin::kResultOk;
    // Set comes before clear: if the engine refuses the set, its error is returned with the source
    // word untouched, and the axis does not lose its parts. Both calls pass only the moved bits
    // plus a flag, not the whole word.
    const DWORD shown = pagewin::SetInteger(axis, to, moved | pagewin::kFlagSet);
    return shown != pagewin::kResultOk ? shown : pagewin::SetInteger(axis, from, moved | pagewin::kFlagClear);
}

// The index of the value among a list's codes. Of the repeat codes only the sequences
// (0xF000 and above) step from curve to curve; any other value keeps one style for every
// curve, which the list's first entry names. -1 for a sequence the list does not offer.
long CodeIndex(const Field& field, std::int64_t value) {
    // With codes {1, 0xF000}, the value 0xF000 gives 1, the unlisted sequence 0xF001 gives -1, and
    // the unlisted value 7 gives 0. An empty code list gives -1 for every value.
    constexpr std::int64_t kFirstSequence = 0xF000;
    for (std::size_t i = 0; i < field.codes.size(); ++i)
        if (field.codes[i] == value)
            return static_cast<long>(i);
    return value < kFirstSequence && !field.codes.empty() ? 0 : -1;
}

// A real as an edit shows it: enough digits to give the same number back.
std::string RealText(double value) {
    return QString::number(value, 'g', 15).toStdString();
}

} // namespace

std::string ControlText(HWND page, int id) {
    const HWND control = ::GetDlgItem(page, id);
    const int length = ::GetWindowTextLength(control);
    // One character more than the text, for the terminator GetWindowText writes; the resize below
    // drops it again. An empty control gives an empty string.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool ReadInteger(HWND page, int id, long& value) {
    const std::string text = ControlText(page, id);
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    // Trailing spaces are allowed, but any other character left after the digits, as in "12pt" or
    // "1.5", makes the read fail.
    while (end && *end == ' ')
        ++end;
    return !text.empty() && end && *end == '\0';
}

bool ReadReal(HWND page, int id, double& value) {
    bool ok = false;
    value = QString::fromStdString(ControlText(page, id)).trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// The entry is held by reference and must outlive the page. The targets are copied, so TurnTo can
// point this page at another object without touching the caller's.
FieldPage::FieldPage(const SheetPage& entry, const Targets& targets)
    : CPropertyPage(entry.templateId), page_(entry), targets_(targets) {}

// Turns the engine's value into the same text form that Take builds from the control, since Commit
// finds changes by comparing the two strings. A field with an access is read through it alone; its
// role and code are not used here.
std::string FieldPage::Shown(const Field& field) const {
    if (field.access)
        return field.access->read(targets_);
    const pagewin::Handle object = targets_.Of(field.role);
    switch (field.control) {
    case Control::Real: {
        double value = 0;
        pagewin::GetReal(object, field.code, value);
        return RealText(value);
    }
    case Control::Text: {
        std::string text;
        pagewin::GetText(object, field.code, text);
        return text;
    }
    case Control::Bit:
        return (pagewin::IntegerOr(object, field.code, 0) & field.bit) ? "1" : "0";
    // Read as one bit, but Write sets one of two whole values, kScaleAutomatic or kScaleFixed.
    case Control::Scale:
        return (pagewin::IntegerOr(object, field.code, 0) & pagewin::kAxisAutomatic) ? "1" : "0";
    case Control::Side:
        return OnFarSide(object) ? "1" : "0";
    case Control::OnSide:
        return (pagewin::IntegerOr(object, SideWord(object), 0) & field.bit) ? "1" : "0";
    case Control::Coded:
        return std::to_string(CodeIndex(field, pagewin::IntegerOr(object, field.code, 0)));
    case Control::Check:
        return pagewin::IntegerOr(object, field.code, 0) ? "1" : "0";
    // Any weight from kWeightBold up counts as bold. If the box is left as it was, nothing is
    // written, so a heavier weight is not flattened to kWeightBold.
    case Control::Bold:
        return pagewin::IntegerOr(object, field.code, pagewin::kWeightNormal) >= pagewin::kWeightBold ? "1"
                                                                                                      : "0";
    // The entries stand for consecutive values starting at field.low: with low 1, an engine value
    // of 3 shows as index 2, and Write turns index 2 back into 3. An attribute that cannot be read
    // shows the first entry.
    case Control::Choice:
        return std::to_string(pagewin::IntegerOr(object, field.code, field.low) - field.low);
    case Control::Integer:
    case Control::Colour:
        return std::to_string(pagewin::IntegerOr(object, field.code, 0));
    case Control::Chooser: // shown through its access
        break;
    }
    return {};
}

// Also records the shown text in shown_, the baseline Commit compares against, so it must run for
// a field before that field can be committed. TurnTo calls it again for the whole page when the
// object changes.
void FieldPage::ShowField(const Field& field) {
    const std::string shown = Shown(field);
    shown_[field.id] = shown;
    const HWND control = ::GetDlgItem(m_hWnd, field.id);
    if (IsList(field.control)) {
        ::SendMessage(control, CB_RESETCONTENT, 0, 0);
        if (field.access && field.access->list)
            for (const std::string& name : field.access->list(targets_))
                ::SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        else
            for (const char* name : field.names)
                ::SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // A value no entry names (-1) selects none.
        ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(std::atoi(shown.c_str())), 0);
    } else if (IsCheckBox(field.control)) {
        ::SendMessage(control, BM_SETCHECK, shown == "1" ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (field.control == Control::Colour) {
        // This entry is also what makes the control a colour button: TakeColourClick answers only
        // for ids found in the map.
        colours_[field.id] = static_cast<COLORREF>(std::strtoul(shown.c_str(), nullptr, 10));
        if (field.noneBox)
            ::SendDlgItemMessage(m_hWnd, field.noneBox, BM_SETCHECK,
                                 colours_[field.id] == pagewin::kColourNone ? BST_CHECKED : BST_UNCHECKED, 0);
    } else {
        ::SetWindowText(control, shown.c_str());
    }
}

BOOL FieldPage::OnInitDialog() {
    for (const Field& field : page_.fields)
        ShowField(field);
    return CPropertyPage::OnInitDialog();
}

// True means the click was handled, even when the user cancelled the colour dialog; only a chosen
// colour marks the page modified. The new colour goes straight into the caller's map, where Take
// later finds it.
bool TakeColourClick(CPropertyPage& page, std::map<int, COLORREF>& colours, WPARAM wParam) {
    const auto colour = colours.find(LOWORD(wParam));
    if (colour == colours.end() || HIWORD(wParam) != BN_CLICKED)
        return false;
    if (ui::ChangeColor(page.GetSafeHwnd(), colour->second))
        page.SetModified();
    return true;
}

BOOL FieldPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    for (const Field& field : page_.fields) {
        if (field.id != id)
            continue;
        // A chooser picks which object the page shows and is not a value to apply, so it returns
        // before the SetModified below.
        if (field.control == Control::Chooser && HIWORD(wParam) == CBN_SELCHANGE) {
            TurnTo(field);
            return TRUE;
        }
        // A colour chosen is no longer none.
        if (field.control == Control::Colour && field.noneBox && TakeColourClick(*this, colours_, wParam)) {
            // After a cancelled dialog the colour may still be none, and then the box keeps its
            // tick.
            if (colours_[id] != pagewin::kColourNone)
                ::SendDlgItemMessage(m_hWnd, field.noneBox, BM_SETCHECK, BST_UNCHECKED, 0);
            return TRUE;
        }
    }
    // Reached by colour buttons that have no "None" box, since the loop handles only those that
    // have one.
    if (TakeColourClick(*this, colours_, wParam))
        return TRUE;
    if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == BN_CLICKED)
        SetModified();
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Stores the checked value in taken_ in the form Shown uses and writes nothing to the engine. On
// failure taken_ keeps its earlier entry, so the caller must stop there, as Commit does.
bool FieldPage::Take(const Field& field, std::string& message) {
    std::string value;
    switch (field.control) {
    case Control::Integer: {
        long number = 0;
        // Both limits are allowed: with low 1 and high 10, "10" passes and "11" is refused.
        if (!ReadInteger(m_hWnd, field.id, number) || number < field.low || number > field.high) {
            message = "Enter a whole number from " + std::to_string(field.low) + " to " +
                      std::to_string(field.high) + ".";
            return false;
        }
        value = std::to_string(number);
        break;
    }
    case Control::Real: {
        double number = 0;
        if (!ReadReal(m_hWnd, field.id, number)) {
            message = "Enter a number.";
            return false;
        }
        // Formatting the number again makes different spellings compare equal: "2.50" becomes
        // "2.5", so retyping the same value does not count as a change.
        value = RealText(number);
        break;
    }
    case Control::Text:
        value = ControlText(m_hWnd, field.id);
        break;
    case Control::Choice: {
        const LRESULT index = ::SendDlgItemMessage(m_hWnd, field.id, CB_GETCURSEL, 0, 0);
        if (index < 0) {
            message = "Choose an entry of the list.";
            return false;
        }
        value = std::to_string(index);
        break;
    }
    case Control::Coded: {
        // A value none of the entries names stays as it is until one is chosen.
        const LRESULT index = ::SendDlgItemMessage(m_hWnd, field.id, CB_GETCURSEL, 0, 0);
        // For an unlisted sequence shown_ holds "-1"; handing it back makes the field compare as
        // unchanged, and Commit leaves the engine's value alone.
        value = index < 0 ? shown_[field.id] : std::to_string(index);
        break;
    }
    case Control::Check:
    case Control::Bit:
    case Control::Scale:
    case Control::Bold:
    case Control::Side:
    case Control::OnSide:
        value = ::SendDlgItemMessage(m_hWnd, field.id, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
        break;
    case Control::Colour:
        // A ticked "None" wins over whatever colour the button holds. An unticked box with the
        // colour still none is refused, because no colour has been picked to replace it.
        if (field.noneBox && ::SendDlgItemMessage(m_hWnd, field.noneBox, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            value = std::to_string(pagewin::kColourNone);
        } else if (field.noneBox && colours_[field.id] == pagewin::kColourNone) {
            message = "Choose a colour, or tick \"None\" for no colour.";
            return false;
        } else {
            value = std::to_string(colours_[field.id]);
        }
        break;
    case Control::Chooser: // chooses what the page shows; writes nothing
        // Equal to shown_ by construction, so Commit skips the chooser and Write is not asked to
        // store it.
        value = shown_[field.id];
        break;
    }
    // The field's own check sees the normalised text, such as an entry's index or "1", after the
    // general checks for its kind have passed.
    if (field.access && field.access->check)
        if (const char* fault = field.access->check(targets_, value)) {
            message = fault;
            return false;
        }
    taken_[field.id] = value;
    return true;
}

// Sends the text in taken_ to the engine, undoing the encoding of Shown. Take must have run for
// the field first. A field whose access has no write function answers kErrorBadValue, so it must
// not come out as changed.
DWORD FieldPage::Write(const Field& field) {
    const pagewin::Handle object = targets_.Of(field.role);
    const std::string& value = taken_[field.id];
    if (field.access)
        return field.access->write ? field.access->write(targets_, value) : pagewin::kErrorBadValue;
    const long number = std::strtol(value.c_str(), nullptr, 10);
    switch (field.control) {
    case Control::Real:
        return pagewin::SetReal(object, field.code, QString::fromStdString(value).toDouble());
    case Control::Text:
        return pagewin::SetText(object, field.code, value);
    case Control::Colour:
        return pagewin::SetColour(object, field.code,
                                  static_cast<COLORREF>(std::strtoul(value.c_str(), nullptr, 10)));
    case Control::Choice:
        return pagewin::SetInteger(object, field.code, field.low + number);
    case Control::Coded:
        return number >= 0 && static_cast<std::size_t>(number) < field.codes.size()
                   ? pagewin::SetInteger(object, field.code, field.codes[static_cast<std::size_t>(number)])
                   : pagewin::kErrorBadValue;
    case Control::Side:
        return MoveAxis(object, number != 0);
    // SideWord is evaluated at the time of the write. Commit writes in table order, so a Side
    // field placed before the OnSide fields moves the axis first, and their bits then go to the
    // new side.
    case Control::OnSide:
        return pagewin::SetInteger(object, SideWord(object),
                                   field.bit | (number ? pagewin::kFlagSet : pagewin::kFlagClear));
    case Control::Bit:
        return pagewin::SetInteger(object, field.code,
                                   field.bit | (number ? pagewin::kFlagSet : pagewin::kFlagClear));
    case Control::Scale:
        return pagewin::SetInteger(object, field.code,
                                   number ? pagewin::kScaleAutomatic : pagewin::kScaleFixed);
    case Control::Bold:
        return pagewin::SetInteger(object, field.code,
                                   number ? pagewin::kWeightBold : pagewin::kWeightNormal);
    case Control::Check:
    case Control::Integer:
        return pagewin::SetInteger(object, field.code, number);
    case Control::Chooser:
        break;
    }
    return pagewin::kErrorBadValue;
}

// Works in two passes: every field is taken and the page's own check run before the first write,
// so a value refused by a check leaves the engine untouched.
bool FieldPage::Commit() {
    std::string message;
    for (const Field& field : page_.fields)
        if (!Take(field, message)) {
            AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
            ::SetFocus(::GetDlgItem(m_hWnd, field.id));
            return false;
        }
    if (page_.check)
        if (const char* fault = page_.check(m_hWnd)) {
            AfxMessageBox(fault, MB_ICONEXCLAMATION);
            return false;
        }
    for (const Field& field : page_.fields) {
        if (taken_[field.id] == shown_[field.id])
            continue;
        // A refusal here does not undo the fields already written. Their shown_ entries have been
        // brought up to date, so the next attempt writes only what is still different.
        if (Write(field) != pagewin::kResultOk) {
            AfxMessageBox("The graph does not take this value.", MB_ICONEXCLAMATION);
            ::SetFocus(::GetDlgItem(m_hWnd, field.id));
            return false;
        }
        shown_[field.id] = taken_[field.id];
        changed_ = true;
    }
    return true;
}

void FieldPage::TurnTo(const Field& chooser) {
    const LRESULT index = ::SendDlgItemMessage(m_hWnd, chooser.id, CB_GETCURSEL, 0, 0);
    // Puts the list back on the object still shown. CB_SETCURSEL sent by the program raises no
    // CBN_SELCHANGE, so this does not lead back into TurnTo.
    const auto back = [&] {
        ::SendDlgItemMessage(m_hWnd, chooser.id, CB_SETCURSEL,
                             static_cast<WPARAM>(std::atoi(shown_[chooser.id].c_str())), 0);
    };
    if (index < 0 || std::to_string(index) == shown_[chooser.id])
        return;
    // The choice is made on a copy, so targets_ still names the old object while Commit writes to
    // it, and stays as it was if the commit or the choice fails. The chooser must have an access
    // with a choose function, as neither is tested for null here.
    Targets turned = targets_;
    if (!Commit() || !chooser.access->choose(turned, static_cast<std::size_t>(index))) {
        back();
        return;
    }
    targets_ = turned;
    // Every field is shown again, which also resets shown_ to the new object's values; otherwise
    // the next Commit would compare against those of the old object.
    for (const Field& field : page_.fields)
        ShowField(field);
    DrawChanges();
}

// Does nothing until a write has succeeded. changed_ is not reset afterwards, since Changed
// reports on the whole life of the page, so later calls run the idle entry again. The entry is
// tested because the lookup can answer null.
void FieldPage::DrawChanges() const {
    if (changed_)
        if (auto idle = pagewin::Entry<pagewin::Ordinal::Idle>())
            idle();
}

BOOL FieldPage::OnApply() {
    if (!Commit())
        return FALSE;
    // The page window shows the change before the sheet closes.
    DrawChanges();
    // Reached only after a full commit, so the page stays marked as modified when a value was
    // refused.
    SetModified(FALSE);
    return TRUE;
}

} // namespace grafprop
