// The regression session's data formats on the column step: which format is chosen, how many
// columns it takes and what each picked column is to it.

#include "regression/regression_session.h"

#include "engines/curvefit/curvefit_api.h"
#include "regression/fit_data_format.h"
#include "regression/regression_ids.h"

#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"

#include <array>
#include <vector>

namespace {

// What a picked column is to a format.
enum class Role {
    Independent0, // the first independent variable's values
    Independent1, // the second independent variable's values
    Dependent,    // the dependent variable's values
    FirstDepend,  // the first of a range of columns of dependent values
    LastDepend,   // the last of that range
    Numbered,     // one of several columns of dependent values
};

// The columns of each format: its roles, in the order picked; the last role repeats up to the
// largest count for the formats of column means.
struct FormatColumns {
    int code;
    std::vector<Role> roles;
    int largest;
};

// A format that takes any number of columns of means stops offering further picks here.
constexpr int kMostMeanColumns = 10;

const std::array<FormatColumns, 7>& Formats() {
    static const std::array<FormatColumns, 7> formats{{
        {kFitFormatXYPair, {Role::Independent0, Role::Dependent}, 2},
        {kFitFormatYOnly, {Role::Dependent}, 1},
        {kFitFormatXYColMeans, {Role::Independent0, Role::Numbered}, kMostMeanColumns},
        {kFitFormatYColMeans, {Role::Numbered}, kMostMeanColumns},
        {kFitFormatXYZ, {Role::Independent0, Role::Independent1, Role::Dependent}, 3},
        {kFitFormatXYManyZ, {Role::Independent0, Role::Independent1, Role::FirstDepend, Role::LastDepend}, 4},
        {kFitFormatManyZ, {Role::FirstDepend, Role::LastDepend}, 2},
    }};
    return formats;
}

const FormatColumns* ColumnsOf(int code) {
    for (const FormatColumns& format : Formats())
        if (format.code == code)
            return &format;
    return nullptr;
}

} // namespace

BOOL ORegressionSession::FormatSuits(int index) const {
    if (m_variables.empty())
        return TRUE;
    switch (FitDataFormatKind(index)) {
    case kFitKindSingle:
    case kFitKindColumnMeans:
        return m_nIndependentCount == 1;
    case kFitKindThreeD:
        return m_nIndependentCount == 2;
    default:
        return TRUE;
    }
}

int ORegressionSession::GetPickCount() {
    const int code = FitDataFormatCode(m_nDataFormat);
    // No variables (the text could not be read): nothing to pick.
    if (code == kFitFormatFromCode || m_variables.empty())
        return 0;
    const FormatColumns* format = ColumnsOf(code);
    return format ? format->largest : static_cast<int>(m_variables.size());
}

int ORegressionSession::GetMinPickCount() {
    const FormatColumns* format = ColumnsOf(FitDataFormatCode(m_nDataFormat));
    return format ? static_cast<int>(format->roles.size()) : GetPickCount();
}

CString ORegressionSession::PickLabel(int entry) {
    CString label;
    if (entry < 1 || entry > GetPickCount())
        return label;
    const auto index = static_cast<std::size_t>(entry - 1);
    const FormatColumns* format = ColumnsOf(FitDataFormatCode(m_nDataFormat));
    if (!format) {
        if (index < m_variables.size())
            label.Format("%s: ", m_variables[index].c_str());
        return label;
    }
    auto independentCount = curvefit::Entry<curvefit::Ordinal::IndependentCount>();
    const auto independents = static_cast<std::size_t>(independentCount ? independentCount(m_nFitHandle) : 0);
    const auto name = [this](std::size_t variable) {
        return variable < m_variables.size() ? CString(m_variables[variable].c_str()) : CString();
    };
    const Role role = index < format->roles.size() ? format->roles[index] : format->roles.back();
    switch (role) {
    case Role::Independent0:
        label.Format("%s: ", name(0).GetString());
        break;
    case Role::Independent1:
        label.Format("%s: ", name(1).GetString());
        break;
    case Role::Dependent:
        label.Format("%s: ", name(independents).GetString());
        break;
    case Role::FirstDepend:
        label.Format(CString::Loaded(IDS_FIT_FIRST_COLUMN_LABEL), name(independents).GetString());
        break;
    case Role::LastDepend:
        label.Format(CString::Loaded(IDS_FIT_LAST_COLUMN_LABEL), name(independents).GetString());
        break;
    case Role::Numbered: {
        const std::size_t first = format->roles.size() - 1;
        label.Format(CString::Loaded(IDS_FIT_NUMBERED_COLUMN_LABEL), name(independents).GetString(),
                     static_cast<int>(index - first + 1));
        break;
    }
    }
    return label;
}

void ORegressionSession::FillStyleCombo(CWnd* combo) {
    if (!combo || GetStep() != kColumnStep)
        return;
    combo->SendMessage(CB_RESETCONTENT);
    // Only the formats that take the equation's variables.
    for (int index = 0; index < FitDataFormatCount(); ++index) {
        if (!FormatSuits(index))
            continue;
        const CString name = CString::Loaded(FitDataFormat(index).stringId);
        const auto at = combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        if (at < 0)
            continue;
        combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), index);
        if (index == m_nDataFormat)
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(at));
    }
}

void ORegressionSession::ApplyStyleCombo(CWnd* combo) {
    if (!combo || GetStep() != kColumnStep)
        return;
    const auto selected = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    const int index =
        selected < 0 ? -1
                     : static_cast<int>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selected)));
    if (index < 0 || index >= FitDataFormatCount() || !FormatSuits(index))
        return;
    m_nDataFormat = index;
    if (static_cast<int>(m_columns.size()) > GetPickCount())
        m_columns.resize(static_cast<std::size_t>(GetPickCount()));
}
