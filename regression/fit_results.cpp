// Saving a finished fit's results into the worksheet, and the finish sequence.

#include "regression/fit_results.h"

#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/xformeval_api.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/ui/message_box.h"
#include "regression/regression_ids.h"
#include "types/cell_value.h"
#include "util/ieee_values.h"
#include "worksheet/data_block.h"

#include <utility>
#include <vector>

namespace {

// A parameter's fitted value through its text, which reads back as the same double.
double ParameterValueOf(WORD fit, int parameter) {
    auto* text = curvefit::Entry<curvefit::Ordinal::ParameterText>();
    auto* number = xformeval::Entry<xformeval::Ordinal::TextToNumber>();
    if (!text || !number)
        return MissingValue();
    std::vector<char> buffer(100);
    // The returned length is taken not to count the terminator: 100 or more means the text did not
    // fit, and a length of 120 leads to a second call with 121 bytes.
    const int length = text(fit, parameter, buffer.data(), static_cast<int>(buffer.size()));
    if (length >= static_cast<int>(buffer.size())) {
        buffer.resize(static_cast<std::size_t>(length) + 1);
        text(fit, parameter, buffer.data(), static_cast<int>(buffer.size()));
    }
    return number(buffer.data());
}

// Any result but kDataOk counts as failure, a row out of range included, unlike WriteRows for the
// curve, which tolerates that.
bool Write(DataBlock* block, int row, int column, double value) {
    CellValue cell;
    cell.SetDouble(value);
    return block->WriteCells(row, column, &cell, 1) == kDataOk;
}

// All engine entries are looked up before the first write, so a missing one leaves the worksheet
// untouched. A cell refused later ends the save at once, and the cells written before it stay.
bool SaveInto(WORD fit, DataBlock* block, const OFitResultColumns& columns) {
    auto* parameters = curvefit::Entry<curvefit::Ordinal::ParameterCount>();
    auto* rows = curvefit::Entry<curvefit::Ordinal::RowCount>();
    auto* predicted = curvefit::Entry<curvefit::Ordinal::PredictedValue>();
    auto* observed = curvefit::Entry<curvefit::Ordinal::ObservedValue>();
    auto* weight = curvefit::Entry<curvefit::Ordinal::WeightFactor>();
    if (!parameters || !rows || !predicted || !observed || !weight)
        return false;
    // An unassigned parameter column gives a count of 0, which skips the loop.
    const int n = columns.parameters >= 0 ? parameters(fit) : 0;
    for (int p = 0; p < n; ++p)
        if (!Write(block, p, columns.parameters, ParameterValueOf(fit, p)))
            return false;
    if (columns.predicted < 0 && columns.residuals < 0)
        return true;
    const int count = rows(fit);
    for (int row = 0; row < count; ++row) {
        const double fitted = predicted(fit, row);
        const double y = observed(fit, row);
        const double w = weight(fit, row);
        // The residual needs all three values. With weight 0.5, observed 10 and fitted 8 it is 1;
        // if one of them is missing, the cell gets the missing value, so rows stay aligned with
        // the data.
        const bool known = !IsMissingValue(fitted) && !IsMissingValue(y) && !IsMissingValue(w);
        // The fitted value is written even where the observation or the weight is missing.
        if (columns.predicted >= 0 && !Write(block, row, columns.predicted, fitted))
            return false;
        if (columns.residuals >= 0 &&
            !Write(block, row, columns.residuals, known ? w * (y - fitted) : MissingValue()))
            return false;
    }
    return true;
}

} // namespace

int SaveFitResults(WORD fit, DataBlock* block, const OFitResultColumns& columns) {
    if (!block) {
        AfxMessageBox(IDS_SAVE_NO_DESTINATION, MB_OK);
        return 0;
    }
    const bool assigned = columns.parameters >= 0 || columns.predicted >= 0 || columns.residuals >= 0;
    // SaveInto runs only when some column is assigned; both failures share one message.
    if (!assigned || !SaveInto(fit, block, columns)) {
        AfxMessageBox(IDS_SAVE_INCOMPLETE_ASSIGNMENT, MB_OK);
        return 0;
    }
    // Each column is titled with what it holds.
    const std::pair<int, UINT> titles[] = {{columns.parameters, IDS_FIT_PARAMETERS_TITLE},
                                           {columns.predicted, IDS_FIT_PREDICTED_TITLE},
                                           {columns.residuals, IDS_FIT_RESIDUALS_TITLE}};
    // Titles are set only after every value is in, so a failed save leaves the column names as
    // they were.
    for (const auto& [column, title] : titles)
        if (column >= 0)
            block->SetColumnName(column, CString::Loaded(title).GetString());
    return 1;
}

std::string FittedEquationText(WORD fit) {
    std::string text;
    // Without the engine entry the text stays empty.
    if (auto* keep = curvefit::Entry<curvefit::Ordinal::TextToKeep>())
        keep(fit, &text, 1);
    return text;
}

bool FitHasResults(WORD fit) {
    auto* message = curvefit::Entry<curvefit::Ordinal::FitMessage>();
    if (!message)
        return false;
    // The call fills in a message text as well; only the returned state matters here.
    std::string words;
    const auto state = static_cast<curvefit::FitState>(message(fit, &words));
    return state == curvefit::FitState::Converged || state == curvefit::FitState::NotConverged ||
           state == curvefit::FitState::Singular || state == curvefit::FitState::Stopped;
}

// SaveResults reports nothing back, so the steps after it run even when saving failed. The
// equation text is fetched from the fit separately for the report and for the notebook item.
void FinishRegression(OFitFinishing& session) {
    if (!FitHasResults(session.FitHandle()))
        return;
    session.SaveResults();
    if (session.WantsReport()) {
        // The record can be null even though the fit has results; then only the report is dropped
        // and the sequence goes on.
        if (ORegressionStatistics* statistics = session.GetStatistics())
            session.WriteReport(*statistics, FittedEquationText(session.FitHandle()));
        else
            AfxMessageBox(kNoReportText, MB_OK | MB_ICONEXCLAMATION);
    }
    if (session.WantsAddEquation())
        session.AddEquation(FittedEquationText(session.FitHandle()));
    // The curve is written once, and both graph steps draw from those same points. When neither
    // graph is wanted, written is 0 and the worksheet gets no curve columns.
    const int written = session.WantsAddToGraph() || session.WantsNewGraph() ? session.WriteCurveData() : 0;
    if (written && session.WantsAddToGraph())
        session.AddCurveToGraph();
    if (written && session.WantsNewGraph())
        session.MakeFitGraph();
}
