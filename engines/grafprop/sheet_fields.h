#pragma once
// What the pages of the graph property sheet edit: each page is a table of fields, each field
// one control bound to one attribute of one of the objects the selection reaches.

#include "engines/pagewin/attributes_api.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace grafprop {

// The objects a selection reaches: the graph, its current plot, the axis chosen (the one
// selected, else the current plot's axis), the text chosen (the one selected, else the
// axis's title), the graph's own text (the legend's font), the reference line chosen (the
// one selected, else the graph's first, shown or hidden) and the plot's data set chosen (the
// one selected, else the one the plot has chosen).
enum class Role { Graph, Plot, Axis, Text, GraphText, LineSet, DataSet };

struct Targets {
    pagewin::Handle page = 0;
    pagewin::Handle graph = 0;
    pagewin::Handle plot = 0;
    pagewin::Handle axis = 0;
    pagewin::Handle text = 0;
    pagewin::Handle graphText = 0;
    pagewin::Handle lineSet = 0;
    pagewin::Handle dataSet = 0;
    pagewin::Handle Of(Role role) const {
        switch (role) {
        case Role::Graph:
            return graph;
        case Role::Plot:
            return plot;
        case Role::Axis:
            return axis;
        case Role::Text:
            return text;
        case Role::GraphText:
            return graphText;
        case Role::LineSet:
            return lineSet;
        case Role::DataSet:
            return dataSet;
        }
        return 0;
    }
};

enum class Control {
    Integer, // an edit of a whole number within [low, high]
    Real,    // an edit of a finite number
    Text,    // an edit of text
    Choice,  // a list of names; the value is low + the index chosen
    Check,   // a check box: the attribute 0 or 1
    Bit,     // a check box: one bit of a flag word
    Colour,  // a button that asks for a colour
    Scale,   // a check box: the axis's automatic scale mode
    Bold,    // a check box: a text's weight bold, else normal
    Coded,   // a list of names; the value is the code at the index chosen
    Side,    // a check box: the axis stands on the frame's far side (top or right)
    OnSide,  // a check box: one bit of the display word of the side the axis stands on
    Chooser, // a list of objects of the field's role: choosing one turns the page to it
};

// A value that is no single attribute: read and written by functions, as the control shows it
// (a choice's index, "1" or "0" for a check box, the text of an edit).
struct FieldAccess {
    std::string (*read)(const Targets& targets);
    // Null when the value fits, else the message that names the fault.
    const char* (*check)(const Targets& targets, const std::string& value);
    DWORD (*write)(const Targets& targets, const std::string& value);
    // Of a list whose entries depend on the graph (its columns, its lines): the names it shows.
    std::vector<std::string> (*list)(const Targets& targets) = nullptr;
    // Of a chooser: turns the targets to the object at the index; false when there is none.
    bool (*choose)(Targets& targets, std::size_t index) = nullptr;
};

struct Field {
    int id;
    Role role;
    UINT code;
    Control control;
    long low = 0;
    long high = 0;
    DWORD bit = 0;
    std::span<const char* const> names = {};
    const FieldAccess* access = nullptr; // when set, the value is read and written through it
    std::span<const DWORD> codes = {};   // of a Coded list, in the order of its names
    int noneBox = 0;                     // of a Colour: the check box that stands for no colour (kColourNone)
};

struct SheetPage {
    UINT code;       // the page code the view asks for
    UINT templateId; // its dialog template; the tab shows the template's caption
    Role needs;      // the object the page cannot do without
    std::span<const Field> fields;
    // Checks the page's values together (read from the page's controls) before anything is
    // written: null when they fit, else the message that names the fault. Null when the
    // fields' own checks suffice.
    const char* (*check)(HWND page) = nullptr;
};

// Every page, in the order of the sheet's tabs.
std::span<const SheetPage> SheetPages();
const SheetPage* FindPage(UINT code);

} // namespace grafprop
