// The shipped menus, accelerator tables and command texts: the menu bars hold their pop-ups in
// order, the items the views rebuild by position are where the views look for them, every
// command has its prompt, the keys a menu names are the keys its table runs, and the
// templates' document strings carry their fields.
#include "platform/win/modules.h"
#include "platform/win/resources.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One id names both a menu and its accelerator table, and the tests pair the two by that number.
// The browser pop-up appears only in the list of menus below, not in the list of tables.
constexpr UINT kMainFrameMenu = 128;
constexpr UINT kSharedMenu = 226;
constexpr UINT kNotebookInPlaceMenu = 6;
constexpr UINT kExcelInPlaceMenu = 177;
constexpr UINT kServerInPlaceMenu = 220;
constexpr UINT kServerEmbeddingMenu = 221;
constexpr UINT kBrowserPopupMenu = 257;

// These are expected at fixed places in the Graph pop-up: Create Graph at 0, the Select Graph list
// at 1 and the Delete Plot list at 3.
constexpr UINT kCreateGraph = 32806;
constexpr UINT kMoreGraphs = 34010;
constexpr UINT kMorePlots = 34000;

// Throws instead of returning null, so callers can use the result directly and a missing resource
// set fails the running test with a readable message.
const win::ResourceTables& Tables() {
    const win::ResourceTables* tables = win::FindResourceSet("cvd32");
    if (!tables)
        throw std::runtime_error("the cvd32 resource set is missing");
    return *tables;
}

// Returns a reference into the tables, not a copy. Item pointers taken from it by Popup or
// CollectItems therefore stay usable after the call.
const win::MenuTemplate& Menu(UINT id) {
    const auto& menus = Tables().menus;
    const auto it = menus.find(id);
    if (it == menus.end())
        throw std::runtime_error("menu " + std::to_string(id) + " is missing");
    return it->second;
}

// An item's text as the user reads it: no mnemonic marks, no key after the tab.
std::string Label(const std::string& text) {
    // An item "&Undo\tCtrl+Z" becomes "Undo". Without a tab, find gives npos and substr keeps the
    // whole text.
    std::string label;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&')
            label += c;
    return label;
}

// Looks at the top level only and keeps the order of the menu, so comparing the result with a list
// also checks the sequence.
std::vector<std::string> PopupLabels(const win::MenuTemplate& menu) {
    std::vector<std::string> labels;
    for (const auto& item : menu.items)
        if (item.flags & win::kMenuPopup)
            labels.push_back(Label(item.text));
    return labels;
}

// Finds the first pop-up with this label at the top level, not inside other pop-ups. The result
// points into the menu passed in and is null when nothing matches, so callers assert on it before
// use.
const win::MenuItemTemplate* Popup(const win::MenuTemplate& menu, std::string_view label) {
    for (const auto& item : menu.items)
        if ((item.flags & win::kMenuPopup) && Label(item.text) == label)
            return &item;
    return nullptr;
}

// Every command item of a menu, pop-ups walked in order.
void CollectItems(const std::vector<win::MenuItemTemplate>& items,
                  std::vector<const win::MenuItemTemplate*>& out) {
    // The walk is depth first: a pop-up's commands are appended where the pop-up stands, the
    // pop-up itself is not. Results are added to what the output already holds, and they point
    // into the item vectors, which must outlive them.
    for (const auto& item : items) {
        if (item.flags & win::kMenuPopup)
            CollectItems(item.items, out);
        else if (!(item.flags & win::kMenuSeparator))
            out.push_back(&item);
    }
}

std::vector<const win::MenuItemTemplate*> CommandItems(const win::MenuTemplate& menu) {
    std::vector<const win::MenuItemTemplate*> items;
    CollectItems(menu.items, items);
    return items;
}

// Each direct entry gives one id, so an index in the result equals a position in the pop-up.
// Nested commands are not followed.
std::vector<UINT> Ids(const win::MenuItemTemplate& popup) {
    std::vector<UINT> ids;
    for (const auto& item : popup.items)
        ids.push_back(item.id); // 0 for separators and pop-ups
    return ids;
}

// A missing string and an empty one both come back as empty text; tests that expect a text fail in
// either case.
std::string Text(UINT id) {
    const auto text = win::FindStringResource(win::ProgramModule(), id);
    return text ? std::string(*text) : std::string();
}

// The string holds the prompt, a line break and then the tool tip. Without a line break the whole
// text is the prompt.
std::string Prompt(UINT id) {
    const std::string text = Text(id);
    return text.substr(0, text.find('\n'));
}

// No line break gives no tool tip at all, whereas a text ending in a line break gives an empty
// one. "Close the active document\nClose" gives "Close".
std::optional<std::string> ToolTip(UINT id) {
    const std::string text = Text(id);
    const auto lineBreak = text.find('\n');
    if (lineBreak == std::string::npos)
        return std::nullopt;
    return text.substr(lineBreak + 1);
}

// Empty fields are kept, so n separators always give n + 1 fields: "a\n\nb" splits into "a", ""
// and "b", and an empty text into one empty field. The template strings depend on this, since
// their fields count by position.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    fields.push_back(text.substr(start));
    return fields;
}

// A key as a menu names it after the tab ("Ctrl+Z", "Shift+F1", "Del", "F3") as the flags and
// virtual key of an accelerator entry; nothing for a name this reader does not know.
std::optional<win::AcceleratorEntry> KeyNamed(std::string name) {
    // The name is taken by value because the modifiers are cut off its front until only the key is
    // left.
    win::AcceleratorEntry entry;
    entry.flags = win::kAccelVirtKey;
    static constexpr std::pair<std::string_view, BYTE> kModifiers[] = {
        {"Ctrl+", win::kAccelControl}, {"Shift+", win::kAccelShift}, {"Alt+", win::kAccelAlt}};
    // Passes repeat until one removes nothing, so the modifiers may come in any order:
    // "Shift+Ctrl+Z" and "Ctrl+Shift+Z" give the same entry.
    for (bool found = true; found;) {
        found = false;
        // The name must be longer than the prefix, so at least one character always remains. A
        // bare "Ctrl+" is left as it is and ends up refused below.
        for (const auto& [prefix, bit] : kModifiers)
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
                entry.flags |= bit;
                name.erase(0, prefix.size());
                found = true;
            }
    }
    if (name == "Del") {
        entry.key = VK_DELETE;
    } else if (name == "Ins") {
        entry.key = VK_INSERT;
    } else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        // Virtual key codes of letters and digits equal their upper case ASCII codes. A lone "F"
        // is handled here as the letter; function keys need at least one digit and fall to the
        // next branch. The cast to unsigned char is needed because isalnum is undefined for
        // negative values.
        entry.key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    } else if (name.size() >= 2 && name[0] == 'F' &&
               name.find_first_not_of("0123456789", 1) == std::string::npos) {
        // Only digits follow the F at this point. The codes VK_F1 to VK_F24 are consecutive, so
        // "F3" becomes VK_F1 + 2, while "F0" and "F25" are refused.
        const int n = std::stoi(name.substr(1));
        if (n < 1 || n > 24)
            return std::nullopt;
        entry.key = static_cast<WORD>(VK_F1 + n - 1);
    } else {
        // An unknown name is not skipped by the menu key test: it asserts on the result, so a menu
        // that names a new kind of key needs a branch here.
        return std::nullopt;
    }
    return entry;
}

// Compares key and modifiers but not the command; callers check that themselves. Flag bits outside
// the mask are ignored. The virtual key bit is inside it, so a character entry never equals a
// virtual key entry with the same number.
bool SameKey(const win::AcceleratorEntry& a, const win::AcceleratorEntry& b) {
    constexpr BYTE kKeyBits = win::kAccelVirtKey | win::kAccelShift | win::kAccelControl | win::kAccelAlt;
    return a.key == b.key && (a.flags & kKeyBits) == (b.flags & kKeyBits);
}

// Menus and accelerator tables the program loads by id.
const UINT kMenus[] = {kMainFrameMenu,     kSharedMenu,          kNotebookInPlaceMenu, kExcelInPlaceMenu,
                       kServerInPlaceMenu, kServerEmbeddingMenu, kBrowserPopupMenu};
const UINT kAcceleratorTables[] = {kMainFrameMenu,    kSharedMenu,        kNotebookInPlaceMenu,
                                   kExcelInPlaceMenu, kServerInPlaceMenu, kServerEmbeddingMenu};

// Commands that the program puts into menus it builds at run time: the Select Graph and Delete
// Plot lists, the recent files and the graph page's pop-up menus.
std::vector<UINT> RunTimeMenuCommands() {
    // Commands listed here appear in no menu template at these places, so the prompt test would
    // otherwise not see them all. Both bounds of each range are included: nine graph entries, nine
    // plot entries and sixteen recent files.
    std::vector<UINT> ids;
    for (UINT id = 34001; id <= 34009; ++id)
        ids.push_back(id);
    for (UINT id = 34011; id <= 34019; ++id)
        ids.push_back(id);
    for (UINT id = 57616; id <= 57631; ++id)
        ids.push_back(id);
    // These ids do not form one run, so they are listed singly; a command newly added to a
    // run-time menu has to be entered here to have its prompt checked.
    for (UINT id : {32883, 32884, 32885, 32886, 32907, 32908, 32909, 32910, 32911, 32912, 32913, 32914, 32915,
                    32916, 32928, 32931, 32938, 32939})
        ids.push_back(id);
    return ids;
}

} // namespace

TEST(CommandTables, MenuBarsHoldTheirPopupsInOrder) {
    for (UINT id : kMenus)
        EXPECT_TRUE(Tables().menus.count(id)) << "menu " << id;
    for (UINT id : kAcceleratorTables)
        EXPECT_TRUE(Tables().accelerators.count(id)) << "accelerator table " << id;

    // The whole lists are compared, so a pop-up that is added, dropped, renamed or moved fails.
    EXPECT_EQ(PopupLabels(Menu(kMainFrameMenu)), (std::vector<std::string>{"File", "View", "Tools", "Help"}));
    EXPECT_EQ(PopupLabels(Menu(kSharedMenu)),
              (std::vector<std::string>{"File", "Edit", "View", "Format", "Graph", "Statistics", "Transforms",
                                        "Tools", "Window", "Help"}));
}

TEST(CommandTables, PopupsHoldTheirCommands) {
    struct Case {
        UINT menu;
        const char* popup;
        std::vector<UINT> ids;
    };
    // Each list is a minimum: the test passes when the pop-up holds more commands, and the order
    // is not checked.
    const Case cases[] = {
        {kMainFrameMenu, "File", {57600, 57601, 57616, 57665}},
        {kMainFrameMenu, "View", {59392, 59393}},
        {kMainFrameMenu, "Tools", {32776}},
        {kMainFrameMenu, "Help", {57664, 32932, 32940}},
        {kSharedMenu,
         "File",
         {57600, 57601, 57602, 57603, 57604, 57611, 32771, 32775, 35016, 35004, 32773, 32774, 57605, 35017,
          57612, 57616, 57665}},
        {kSharedMenu,
         "Edit",
         {57643, 57644, 57635, 57634, 57637, 57639, 57638, 32780, 57632, 57642, 32782, 32783, 32781, 32784,
          32859, 57856, 57857, 57872}},
        {kSharedMenu, "View", {32791, 32790, 32789, 32792, 32929, 32787, 32788, 32786, 59392, 59393}},
        {kSharedMenu, "Format", {32797, 32805, 32794, 32795, 32796, 32801, 32802, 32798, 32799, 32804}},
        {kSharedMenu, "Graph", {32806, 32860, 32808, 32810}},
        {kSharedMenu, "Statistics", {32812, 32813, 32933, 32814, 32815, 32817}},
        {kSharedMenu, "Transforms", {32818, 32820, 32819, 32937}},
        {kSharedMenu, "Tools", {32821, 32822, 32823, 32824, 32825, 32826, 32776}},
        {kSharedMenu, "Window", {57648, 57649, 57650, 57651, 32827}},
        {kSharedMenu, "Help", {32828, 32829, 32832, 32932, 32940, 57664}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu) + " " + c.popup);
        const win::MenuItemTemplate* popup = Popup(Menu(c.menu), c.popup);
        // A failed ASSERT ends the whole test, not just this case, so cases after a missing pop-up
        // are not tried.
        ASSERT_NE(popup, nullptr);
        std::vector<const win::MenuItemTemplate*> items;
        CollectItems(popup->items, items);
        std::set<UINT> held;
        // Nested pop-ups are included, so a command may move into a submenu of the same pop-up
        // without failing here.
        for (const auto* item : items)
            held.insert(item->id);
        for (UINT id : c.ids)
            EXPECT_TRUE(held.count(id)) << id;
    }
    // Format/Cells.
    const win::MenuItemTemplate* format = Popup(Menu(kSharedMenu), "Format");
    // Popup searches only the top level of a menu, so the nested Cells pop-up is looked for by
    // hand.
    ASSERT_NE(format, nullptr);
    const win::MenuItemTemplate* cells = nullptr;
    for (const auto& item : format->items)
        if ((item.flags & win::kMenuPopup) && Label(item.text) == "Cells")
            cells = &item;
    ASSERT_NE(cells, nullptr);
    // Unlike the cases above this is an exact comparison: two commands in this order, with no
    // separator, which would show as 0.
    EXPECT_EQ(Ids(*cells), (std::vector<UINT>{32934, 32936}));
}

// The views replace the Graph pop-up's items 1 (Select Graph) and 3 (Delete Plot) by position
// when Create Graph or Add Plot is updated.
TEST(CommandTables, GraphPopupKeepsTheRebuiltItemsInPlace) {
    // The three menus that carry a Graph pop-up must agree, because a position means the same item
    // in each of them.
    for (UINT id : {kSharedMenu, kServerInPlaceMenu, kServerEmbeddingMenu}) {
        SCOPED_TRACE(id);
        const win::MenuItemTemplate* graph = Popup(Menu(id), "Graph");
        ASSERT_NE(graph, nullptr);
        // Items 0 to 3 are read below, so four must exist before any is indexed.
        ASSERT_GE(graph->items.size(), 4u);
        // Entries 0 and 2 are the commands whose update triggers the rebuilding; 1 and 3 are the
        // entries replaced. An item or separator inserted before them would shift the positions
        // and the wrong entry would be replaced.
        EXPECT_EQ(graph->items[0].id, kCreateGraph);
        EXPECT_EQ(graph->items[1].id, kMoreGraphs);
        EXPECT_EQ(Label(graph->items[1].text), "Select Graph");
        EXPECT_EQ(graph->items[2].id, 32860u);
        EXPECT_EQ(graph->items[3].id, kMorePlots);
        EXPECT_EQ(Label(graph->items[3].text), "Delete Plot");
    }
}

// In-place menus are merged group by group; top-level separators divide the groups.
TEST(CommandTables, InPlaceMenusHaveTheirGroups) {
    // Writes one character per top-level entry: P for a pop-up, | for a separator. A plain command
    // gives ?, which no expected shape contains, so it fails the comparison.
    auto shape = [](const win::MenuTemplate& menu) {
        std::string groups;
        for (const auto& item : menu.items)
            groups += (item.flags & win::kMenuPopup) ? 'P' : (item.flags & win::kMenuSeparator) ? '|' : '?';
        return groups;
    };
    // Container: File | (container group) | Window.
    EXPECT_EQ(shape(Menu(kNotebookInPlaceMenu)), "P||P");
    // The two adjacent separators enclose an empty group, the place where the other side's pop-ups
    // go when the menus are merged.
    EXPECT_EQ(shape(Menu(kExcelInPlaceMenu)), "P||P");
    // Server: Edit | object group | Help.
    EXPECT_EQ(shape(Menu(kServerInPlaceMenu)), "P|PPPP|P");

    // The Excel item inserts Export (770) and Page Setup (771) into the File pop-up of the
    // merged menu at positions 6 and 9 unless position 6 already holds Export.
    const auto& file = Menu(kExcelInPlaceMenu).items.front();
    EXPECT_EQ(Label(file.text), "File");
    // At least nine items are required. One inserted at position 6 makes ten, so position 9 then
    // names an existing item.
    ASSERT_GT(file.items.size(), 8u);
    // Neither command may already be in the template, or the merged menu would show it twice.
    for (const auto& item : file.items) {
        EXPECT_NE(item.id, 770u);
        EXPECT_NE(item.id, 771u);
    }
}

// Here texts are compared raw, without Label, so a mnemonic mark or a key name in an item would
// also fail.
TEST(CommandTables, BrowserPopupMenu) {
    const win::MenuTemplate& menu = Menu(kBrowserPopupMenu);
    ASSERT_FALSE(menu.items.empty());
    const win::MenuItemTemplate& popup = menu.items.front();
    ASSERT_TRUE(popup.flags & win::kMenuPopup);
    const std::pair<const char*, UINT> entries[] = {
        {"Open", 35014}, {"Copy", 57634}, {"Paste", 57637}, {"Edit Info", 35008}, {"Clear", 57632}};
    // Five commands plus the New pop-up at the end make six entries, which leaves no room for a
    // separator. The exact count also keeps the indexing below in range.
    ASSERT_EQ(popup.items.size(), std::size(entries) + 1);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        EXPECT_EQ(popup.items[i].text, entries[i].first);
        EXPECT_EQ(popup.items[i].id, entries[i].second);
    }
    const win::MenuItemTemplate& newPopup = popup.items.back();
    EXPECT_EQ(newPopup.text, "New");
    const std::pair<const char*, UINT> newEntries[] = {
        {"Worksheet", 35010}, {"Excel Worksheet", 35011},     {"Graph Page", 35012},
        {"Report", 35020},    {"Regression Equation", 35021}, {"Section", 35013}};
    ASSERT_EQ(newPopup.items.size(), std::size(newEntries));
    for (std::size_t i = 0; i < std::size(newEntries); ++i) {
        EXPECT_EQ(newPopup.items[i].text, newEntries[i].first);
        EXPECT_EQ(newPopup.items[i].id, newEntries[i].second);
    }
}

TEST(CommandTables, NoCommandTwiceInOneMenu) {
    for (const auto& [id, menu] : Tables().menus) {
        // The set starts afresh for each menu, so a command may appear in several menus but only
        // once in each, nested pop-ups included. insert reports false in second when the id was
        // already there.
        std::set<UINT> seen;
        for (const auto* item : CommandItems(menu))
            EXPECT_TRUE(seen.insert(item->id).second) << "menu " << id << " holds " << item->id << " twice";
    }
}

TEST(CommandTables, EveryCommandHasAPrompt) {
    // Menus, accelerator tables and run-time menus share many commands; collecting them in a set
    // first reports each missing prompt once. A command that only has a key and no menu item is
    // covered as well.
    std::set<UINT> commands;
    for (const auto& [id, menu] : Tables().menus)
        for (const auto* item : CommandItems(menu))
            commands.insert(item->id);
    for (const auto& [id, table] : Tables().accelerators)
        for (const auto& entry : table.entries)
            commands.insert(entry.command);
    for (UINT id : RunTimeMenuCommands())
        commands.insert(id);
    for (UINT id : commands)
        EXPECT_FALSE(Prompt(id).empty()) << "command " << id << " has no prompt";
}

// The tool bars' buttons and the tool tips their string-table entries give.
TEST(CommandTables, ToolBarButtonsHaveTheirToolTips) {
    // Each entry pairs a command with the part of its string after the line break. A button that
    // is given a new tip needs the string and this list changed together.
    const std::pair<UINT, const char*> buttons[] = {
        // Standard.
        {32873, "New Notebook"},
        {57601, "Open"},
        {57603, "Save"},
        {57607, "Print"},
        {57635, "Cut"},
        {57634, "Copy"},
        {57637, "Paste"},
        {57643, "Undo"},
        {57644, "Redo"},
        {32833, "New Worksheet"},
        {32847, "New Excel Worksheet"},
        {32834, "New Page"},
        {32791, "View Data"},
        {32790, "View Page"},
        {32789, "View Statistics"},
        {32810, "Graph Properties"},
        {35015, "Graph Wizard"},
        {32787, "Zoom"},
        {32788, "Custom Zoom"},
        {57669, "Help"},
        {57859, "Zoom Control"},
        // 2D Graph.
        {32836, "Scatter Plot"},
        {32837, "Line Plot"},
        {32838, "Line/Scatter Plot"},
        {32846, "Polar Plot"},
        {32848, "Ternary Plot"},
        {32839, "Vertical Bar Chart"},
        {32840, "Horizontal Bar Chart"},
        {32835, "Box Plot"},
        {32845, "Pie Chart"},
        // 3D Graph.
        {32844, "Contour Plot"},
        {32841, "3D Scatter Plot"},
        {32849, "3D Trajectory Plot"},
        {32842, "3D Mesh Plot"},
        {32843, "3D Bar Chart"},
        // Drawing.
        {32821, "Select Object"},
        {32825, "Draw Line"},
        {32826, "Draw Arrow"},
        {32823, "Draw Box"},
        {32824, "Draw Ellipse"},
        {32822, "Text"},
        // Properties.
        {32794, "Line Properties"},
        {32795, "Fill Properties"},
        {32855, "Symbol"},
        {32856, "Bar Width"},
        {32857, "Axis Scale"},
        // Arranging.
        {32798, "Bring to Front"},
        {32799, "Send to Back"},
        {32801, "Group"},
        {32802, "Ungroup"},
        {32804, "Align"},
    };
    for (const auto& [id, tip] : buttons) {
        EXPECT_FALSE(Prompt(id).empty()) << id;
        // An absent tool tip compares unequal to any text, so a string without a line break fails
        // here without a separate check.
        EXPECT_EQ(ToolTip(id), tip) << id;
    }
}

TEST(CommandTables, CommandTextsGivenWithTheCommands) {
    // Whole strings are compared, so the wording of the prompt, the line break and the tool tip
    // are all fixed.
    EXPECT_EQ(Text(32776), "View and modify program settings\nPreferences");
    EXPECT_EQ(Text(32815), "Open the Nonlinear Regression dialog\nNonlinear Regression");
    EXPECT_EQ(Text(57602), "Close the active document\nClose");
    EXPECT_EQ(Text(57859), "Select zoom level\nZoom Control");
    // This string has no line break, so the command has a prompt but no tool tip.
    EXPECT_EQ(Text(35017), "Print the report.");
    EXPECT_EQ(Prompt(32929), "Start/Stop Data Density Meter");
}

// A key named after a tab in a menu item runs that item's command through the accelerator
// table of the same id.
TEST(CommandTables, MenuKeysAreTheAcceleratorsKeys) {
    for (const auto& [id, menu] : Tables().menus) {
        // The table may be absent here. That matters only once an item names a key, so the
        // iterator is checked inside the loop and menus without keys need no table.
        const auto table = Tables().accelerators.find(id);
        for (const auto* item : CommandItems(menu)) {
            const auto tab = item->text.find('\t');
            if (tab == std::string::npos)
                continue;
            SCOPED_TRACE("menu " + std::to_string(id) + " item \"" + item->text + "\"");
            // The text after the tab is turned into an entry: "Ctrl+Z" gives the control and
            // virtual key flags with key 'Z', ready to compare with the table.
            const auto key = KeyNamed(item->text.substr(tab + 1));
            ASSERT_TRUE(key.has_value());
            ASSERT_NE(table, Tables().accelerators.end());
            // One match is enough, since a command may have several keys. The test runs from menu
            // to table only: keys that no menu names are allowed.
            bool found = false;
            for (const auto& entry : table->second.entries)
                found = found || (entry.command == item->id && SameKey(entry, *key));
            EXPECT_TRUE(found);
        }
    }
}

TEST(CommandTables, AcceleratorTablesGiveEachKeyOneCommand) {
    // Starting j at i + 1 compares each pair once and no entry with itself. Two entries with the
    // same key fail even when they run the same command.
    for (const auto& [id, table] : Tables().accelerators)
        for (std::size_t i = 0; i < table.entries.size(); ++i)
            for (std::size_t j = i + 1; j < table.entries.size(); ++j)
                EXPECT_FALSE(SameKey(table.entries[i], table.entries[j]))
                    << "table " << id << " gives key " << table.entries[i].key << " twice";
}

// Child windows fall back to the main frame's table, so it carries every key of the shared
// menu's table, for the same command.
TEST(CommandTables, MainFrameTableCarriesTheSharedKeys) {
    // The check goes one way: the main frame's table may hold further keys. Adding a key to the
    // shared table, however, means adding it to this one with the same command.
    const auto& main = Tables().accelerators.at(kMainFrameMenu).entries;
    for (const auto& entry : Tables().accelerators.at(kSharedMenu).entries) {
        bool found = false;
        for (const auto& other : main)
            found = found || (SameKey(entry, other) && entry.command == other.command);
        EXPECT_TRUE(found) << "key " << entry.key << " for " << entry.command;
    }
}

TEST(CommandTables, StandardKeys) {
    struct Case {
        WORD key;
        BYTE modifiers;
        WORD command;
    };
    // Letters and digits stand for their own virtual key codes, and VK_F1 + 2 is F3. F1 appears
    // twice because Shift makes it another key with another command.
    const Case cases[] = {
        {'O', win::kAccelControl, 57601},
        {'S', win::kAccelControl, 57603},
        {'P', win::kAccelControl, 57607},
        {'Z', win::kAccelControl, 57643},
        {'Y', win::kAccelControl, 57644},
        {'X', win::kAccelControl, 57635},
        {'C', win::kAccelControl, 57634},
        {'V', win::kAccelControl, 57637},
        {'A', win::kAccelControl, 57642},
        {'I', win::kAccelControl, 32773},
        {'T', win::kAccelControl, 32822},
        {'F', win::kAccelControl, 32861},
        {'5', win::kAccelControl, 32862},
        {'1', win::kAccelControl, 32863},
        {'2', win::kAccelControl, 32864},
        {'4', win::kAccelControl, 32865},
        {VK_DELETE, 0, 57632},
        {VK_F1 + 2, 0, 32806},
        {VK_F1 + 3, 0, 32791},
        {VK_F1 + 5, 0, 32789},
        {VK_F1 + 6, 0, 32790},
        {VK_F1, 0, 57670},
        {VK_F1, win::kAccelShift, 57669},
    };
    const auto& entries = Tables().accelerators.at(kMainFrameMenu).entries;
    for (const Case& c : cases) {
        win::AcceleratorEntry wanted;
        // The virtual key flag is added because SameKey compares it too. The | works in int, so
        // the result is cast back to BYTE.
        wanted.flags = static_cast<BYTE>(win::kAccelVirtKey | c.modifiers);
        wanted.key = c.key;
        bool found = false;
        for (const auto& entry : entries)
            found = found || (SameKey(entry, wanted) && entry.command == c.command);
        EXPECT_TRUE(found) << "key " << c.key << " for " << c.command;
    }
}

TEST(CommandTables, TemplateDocumentStrings) {
    struct Case {
        UINT id;
        std::vector<std::string> fields;
    };
    // Every entry has seven fields, and the empty ones count because a field is known by its
    // position. Template 130 is "\nData \nWorksheet\n\n\n\n": six line breaks, with an empty first
    // field. The trailing space in names such as "Data " is part of the text and must be kept.
    const Case cases[] = {
        {129,
         {"", "Notebook", "CVD 4.0  Notebook", "Ostrel Notebook Files (*.onb)", ".ONB", "Ostrel.ONB.Page.2",
          "Corvida 4.0 Notebook"}},
        {130, {"", "Data ", "Worksheet", "", "", "", ""}},
        {131, {"", "Graph Page ", "Graphics Page", "", "", "", ""}},
        {136, {"", "Report ", "Report", "", "", "", ""}},
        {176, {"", "Excel", "Excel Worksheet", "", "", "", ""}},
        {133, {"", "Embedded Page", "CVD 4.0 Graph", "", "", "OstrelGraphicObject.2", "Corvida 4.0 Graph"}},
        {137,
         {"", "Embedded Notebook Page", "CVD 4.0 Notebook", "", ".ONB", "Ostrel.ONB.Page.2",
          "Corvida 4.0 Notebook"}},
        {135, {"", "ColStat ", "Column Statistics", "", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(Text(c.id), '\n'), c.fields) << "template " << c.id;
    // This string is a single name without fields, so it is compared whole and not split.
    EXPECT_EQ(Text(128), "Corvida");
}
