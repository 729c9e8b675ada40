#pragma once
// A fit of the curve-fit engine over columns held in memory, run on construction and closed
// with the object: what the fit-results tests start from.

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/column_source.h"

#include <string>
#include <vector>

class CellMatrix;

namespace regression_test {

class ResultsEngineFit {
public:
    ResultsEngineFit(const std::string& text, std::vector<std::vector<double>> columns);
    ~ResultsEngineFit();
    ResultsEngineFit(const ResultsEngineFit&) = delete;
    ResultsEngineFit& operator=(const ResultsEngineFit&) = delete;

    WORD handle = 0;
    int state = 0; // what the run answered

private:
    xformeval::MemoryColumnSource columns_;
};

// A cell of the block as a double: the missing value for an empty cell.
double CellAt(CellMatrix& block, int row, int column);

// y = a * x over x = 1..5 with y = 2.1, 3.9, 6.2, 7.8, 10.1 (a = 110.2 / 55).
extern const char kProportionalText[];
extern const std::vector<std::vector<double>> kProportionalColumns;

} // namespace regression_test
