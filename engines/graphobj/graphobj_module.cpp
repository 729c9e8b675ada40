// The graph object engine's entries and its row in the module table.

#include "engines/graphobj/column_roles.h"
#include "engines/graphobj/format_table.h"
#include "engines/graphobj/graph_pictures.h"
#include "engines/graphobj/graphobj_api.h"
#include "engines/graphobj/list_entries.h"
#include "engines/graphobj/style_changes.h"
#include "engines/graphobj/style_table.h"
#include "engines/graphobj/wizard_texts.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"

#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace graphobj {
namespace {

// Adapts the engine's style, format, text and picture tables to the entry signatures callers reach
// by ordinal. Each adapter is a stateless function: a code comes in, a table lookup answers it,
// and the result is narrowed, copied out or given a fallback. Texts pass through CopyInto, so
// cutting and missing texts are handled in one place. Entries pairs every ordinal with its
// function, and the registration object at the end hands the rows over under the engine's module
// name.
constexpr win::ModuleVersion kVersion{4, 4, "graphobj version 4.04"};

// The ordinal is a template argument, so each test is a distinct function taking just the code, as
// the shared entry type requires. Sharing one bit with the ordinal's mask is enough for a match.
template <Ordinal O>
BOOL StyleTest(int code) {
    return (ClassesOf(code) & ClassOfTest(O)) != 0;
}

BOOL SetsBecomePlots(int style, int format) {
    // A format that makes no curve has a minimum of 0 columns, so further sets cannot become plots
    // whatever the style.
    return (ClassesOf(style) & kClassSetsBecomePlots) && MinimumColumnsOf(format) > 0;
}

BOOL ErrorColumns(int format) {
    return HasErrorColumns(format);
}

WORD MinimumColumns(int format) {
    // The entry type answers a WORD, so a minimum must stay within 0 to 65535 to survive the cast.
    return static_cast<WORD>(MinimumColumnsOf(format));
}

template <Ordinal O>
int StepText(int step) {
    return StepTextId(O, step);
}

template <Ordinal O>
int StyleText(int style) {
    return StyleTextId(O, style);
}

// Copies the text (none: empty) into the buffer, cut on a character boundary; the bytes copied.
int CopyInto(const char* text, LPSTR buffer, int size) {
    // A size of 0 leaves no room even for the terminator, so the buffer is not touched.
    if (!buffer || size <= 0)
        return 0;
    // A string_view must not be built from a null pointer. The empty text also goes through the
    // copy, so the caller never reads stale buffer contents.
    const std::string_view from = text ? text : "";
    return static_cast<int>(win::CopyTextCut(from, buffer, static_cast<std::size_t>(size)));
}

int CopyText(LPSTR buffer, int size, int id) {
    return CopyInto(TextOf(id), buffer, size);
}

template <Ordinal O>
int ListText(int entry, LPSTR buffer, int size) {
    const char* text = ListEntryText(O, entry);
    const int copied = CopyInto(text, buffer, size);
    // The null test, not the copied count, marks an entry outside the list: a known entry with a
    // null buffer answers 0, an unknown one -1.
    return text ? copied : -1;
}

constexpr int kColumnStep = 4;

int PickEntryText(int type, int step, int entry, LPSTR buffer, int size, int format) {
    // On any other step the label stays null, which empties the buffer and gives -1 just as an
    // unknown entry does.
    const char* label = step == kColumnStep ? PickEntryLabel(type, format, entry) : nullptr;
    const int copied = CopyInto(label, buffer, size);
    return label ? copied : -1;
}

int StyleTypePicture(int style, int type) {
    const int picture = StylePictureId(style);
    // The style's own picture wins; the type's stands in when the style has none, and 0 remains
    // when neither has one.
    return picture ? picture : StylePictureId(type);
}

BOOL LoadPicture(HBITMAP* bitmap, int id) {
    // Tested before drawing, since a bitmap made without a place to return it could never be
    // deleted.
    if (!bitmap)
        return FALSE;
    HBITMAP picture = DrawPicture(id);
    if (!picture)
        return FALSE;
    *bitmap = picture;
    return TRUE;
}

DWORD AngleStart(int unit) {
    DWORD start = 0, end = 0;
    // A unit without a range answers 0, which a caller cannot tell from a range that starts at 0.
    return AngleRange(unit, start, end) ? start : 0;
}

DWORD AngleEnd(int unit) {
    DWORD start = 0, end = 0;
    return AngleRange(unit, start, end) ? end : 0;
}

// Each index picks the same array element for the ordinal and for the StyleTest instance, so an
// ordinal added to kStyleTests is exported here without another line; ClassOfTest must know it
// too.
template <std::size_t... I>
std::vector<win::ModuleEntry> StyleTests(std::index_sequence<I...>) {
    return {engines::Export<kStyleTests[I]>(&StyleTest<kStyleTests[I]>)...};
}

std::vector<win::ModuleEntry> Entries() {
    std::vector<win::ModuleEntry> entries = StyleTests(std::make_index_sequence<std::size(kStyleTests)>());
    // Style tests are already in the vector and must not be repeated here. The format step, column
    // step and normal palette entries share StylePictureId, so they answer the same identifier for
    // a style.
    const win::ModuleEntry others[] = {
        win::VersionEntry<kVersion>(),
        engines::Export<Ordinal::SetsBecomePlots>(&SetsBecomePlots),
        engines::Export<Ordinal::MinimumColumns>(&MinimumColumns),
        engines::Export<Ordinal::PickCount>(&PickCountOf),
        engines::Export<Ordinal::StepPageKind>(&PageKindOf),
        engines::Export<Ordinal::StepHeading>(&StepText<Ordinal::StepHeading>),
        engines::Export<Ordinal::StepInstruction>(&StepText<Ordinal::StepInstruction>),
        engines::Export<Ordinal::StepFirstLabel>(&StepText<Ordinal::StepFirstLabel>),
        engines::Export<Ordinal::StepSecondLabel>(&StepText<Ordinal::StepSecondLabel>),
        engines::Export<Ordinal::StepThirdLabel>(&StepText<Ordinal::StepThirdLabel>),
        engines::Export<Ordinal::StyleStepInstruction>(&StyleText<Ordinal::StyleStepInstruction>),
        engines::Export<Ordinal::FormatStepInstruction>(&StyleText<Ordinal::FormatStepInstruction>),
        engines::Export<Ordinal::ColumnStepInstruction>(&StyleText<Ordinal::ColumnStepInstruction>),
        engines::Export<Ordinal::CopyText>(&CopyText),
        engines::Export<Ordinal::MayTakeStyle>(&MayTakeStyle),
        engines::Export<Ordinal::HasErrorColumns>(&ErrorColumns),
        engines::Export<Ordinal::StepPicture>(&StepPictureId),
        engines::Export<Ordinal::FormatStepPicture>(&StylePictureId),
        engines::Export<Ordinal::ColumnStepPicture>(&StylePictureId),
        engines::Export<Ordinal::StylePicture>(&StylePictureId),
        engines::Export<Ordinal::FocusedStylePicture>(&FocusedStylePictureId),
        engines::Export<Ordinal::StyleStepPicture>(&StyleTypePicture),
        engines::Export<Ordinal::LoadPicture>(&LoadPicture),
        engines::Export<Ordinal::PickEntryText>(&PickEntryText),
        engines::Export<Ordinal::AngleUnitText>(&ListText<Ordinal::AngleUnitText>),
        engines::Export<Ordinal::StatisticText>(&ListText<Ordinal::StatisticText>),
        engines::Export<Ordinal::ErrorSourceText>(&ListText<Ordinal::ErrorSourceText>),
        engines::Export<Ordinal::AngleStart>(&AngleStart),
        engines::Export<Ordinal::AngleEnd>(&AngleEnd),
        engines::Export<Ordinal::AddComboEntry>(&AddComboEntry),
        engines::Export<Ordinal::SelectComboEntry>(&SelectComboEntry),
        engines::Export<Ordinal::AddListEntry>(&AddListEntry),
        engines::Export<Ordinal::SelectListEntry>(&SelectListEntry),
        engines::Export<Ordinal::FillTypeList>(&FillTypeList),
        engines::Export<Ordinal::FillStyleList>(&FillStyleList),
        engines::Export<Ordinal::FillFormatList>(&FillFormatList),
    };
    entries.insert(entries.end(), std::begin(others), std::end(others));
    return entries;
}

// Constructed during static initialization, whose order across source files is not fixed, so
// Entries should depend on constants and function addresses alone.
const win::ModuleRegistration registration({kModuleName, "", Entries()});

} // namespace
} // namespace graphobj
