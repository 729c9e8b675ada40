// The curve fitter on arbitrary fit texts over a few in-memory columns: every text is run or
// refused with a message, never a crash; a finished run's results read back.

#include "engines/curvefit/curve_fit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const xformeval::MemoryColumnSource columns(
        {{1, 2, 3, 4, 5, 6}, {2.1, 3.9, 6.2, 7.8, 10.1, 12.2}, {1}});
    curvefit::CurveFit fit;
    fit.SetColumns(&columns);
    fit.SetText(std::string(reinterpret_cast<const char*>(data), size));
    const curvefit::FitState state = fit.Run(false);
    if (fit.Message().empty())
        std::abort();
    if (state == curvefit::FitState::Converged || state == curvefit::FitState::NotConverged ||
        state == curvefit::FitState::Singular) {
        for (int p = 0; p < fit.ParameterCount(); ++p)
            (void)fit.ParameterText(p);
        for (int row = 0; row < fit.RowCount(); ++row)
            (void)fit.Predicted(row);
        (void)fit.TextWithResults();
    }
    return 0;
}
