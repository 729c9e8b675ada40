/*
 * Opens a fit in the curve-fit engine, runs it at once and keeps its handle open so a test can
 * read the results, with a helper that reads result cells and a small proportional example.
 */
#include "results_engine_fit.h"

#include "types/cell_value.h"
#include "util/ieee_values.h"
#include "worksheet/cell_matrix.h"

#include <gtest/gtest.h>

namespace regression_test {

ResultsEngineFit::ResultsEngineFit(const std::string& text, std::vector<std::vector<double>> columns)
    : columns_(std::move(columns)) {
    EXPECT_EQ(curvefit::Entry<curvefit::Ordinal::Open>()(&handle, nullptr, 0, 1), curvefit::kDone);
    // The fit gets a pointer to the member, so the columns must be in place before the run and
    // last until the handle is closed.
    curvefit::FindFit(handle)->SetColumns(&columns_);
    curvefit::Entry<curvefit::Ordinal::SetFitText>()(handle, text.c_str());
    state = curvefit::Entry<curvefit::Ordinal::Fit>()(handle, 0);
}

ResultsEngineFit::~ResultsEngineFit() {
    curvefit::Entry<curvefit::Ordinal::Close>()(handle, 0);
}

double CellAt(CellMatrix& block, int row, int column) {
    CellValue cell;
    block.ReadCells(row, column, &cell, 1);
    return cell.GetType() == CellValue::kTagEmpty ? MissingValue() : cell.GetDouble();
}

const char kProportionalText[] = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = "
                                 "1\r\n[Equations]\r\nf = a * x\r\nfit f to y\r\n";
const std::vector<std::vector<double>> kProportionalColumns = {{1, 2, 3, 4, 5}, {2.1, 3.9, 6.2, 7.8, 10.1}};

} // namespace regression_test
