#pragma once
// A page of the graph property sheet: shows its fields' values when made, and on OK or Apply
// checks every field, then writes the values that changed through the page engine's typed
// attributes. A value refused by a check or by the engine is named in a message and keeps the
// page open.

#include "engines/grafprop/sheet_fields.h"
#include "platform/classlib/property_sheet.h"

#include <map>
#include <string>

namespace grafprop {

// The number typed in the control; false for anything but a whole finite number.
bool ReadReal(HWND page, int id, double& value);
// The whole number typed in the control; false for anything else.
bool ReadInteger(HWND page, int id, long& value);
// The control's text.
std::string ControlText(HWND page, int id);
// A click on one of the page's colour buttons (by control id, with the colour each shows): asks
// for a colour and marks the page modified when one was chosen. False for any other command.
bool TakeColourClick(CPropertyPage& page, std::map<int, COLORREF>& colours, WPARAM wParam);

class FieldPage : public CPropertyPage {
public:
    FieldPage(const SheetPage& entry, const Targets& targets);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Whether a write of this page reached the engine.
    bool Changed() const { return changed_; }

private:
    // The field's value as the engine holds it, as a control shows it.
    std::string Shown(const Field& field) const;
    // Shows the field's value (and a list's entries) in its control.
    void ShowField(const Field& field);
    // Checks every field, then writes those that changed; false, with the fault named, when a
    // value does not fit.
    bool Commit();
    // A choice in a chooser: the changes made so far go to the object shown, then the page
    // shows the object chosen. A change that does not fit keeps the page where it was.
    void TurnTo(const Field& chooser);
    // Has the page window draw what the page changed so far.
    void DrawChanges() const;
    // Reads and checks the control; false, with the message, when it does not hold a value.
    bool Take(const Field& field, std::string& message);
    DWORD Write(const Field& field);

    const SheetPage& page_;
    Targets targets_;
    std::map<int, COLORREF> colours_;
    std::map<int, std::string> shown_; // what each control showed when the page was made
    std::map<int, std::string> taken_; // what each control holds, as read on apply
    bool changed_ = false;
};

} // namespace grafprop
