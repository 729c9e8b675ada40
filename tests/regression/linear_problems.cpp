/*
 * Turns a reference problem's text file into a LinearProblem, and that into the fit text handed to
 * the curve-fit engine. A caller walks the names, passes each with the folder to Read, and gives
 * the result to FitTextOf. Read acts on the first word of each line, so a file must state its
 * regressor count and weighting before its rows, whose layout rests on both. FitTextOf works the
 * regressor count back out of that layout, so the two functions must keep the same column order.
 */
#include "linear_problems.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace linear {

const std::vector<std::string>& ProblemNames() {
    static const std::vector<std::string> names = {
        "polynomial10",     "quintic_noisy", "quintic_exact", "six_regressors", "quadratic_offset",
        "origin_quadratic", "origin",        "line",          "line_weighted",  "plane"};
    return names;
}

std::string DataFolder() {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    return std::string(data ? data : "tests/data") + "/lls";
}

// A line whose first word is unknown is skipped, and a key that is absent leaves the field at its
// default, such as constant = true.
LinearProblem Read(const std::string& folder, const std::string& name) {
    std::ifstream in(folder + "/" + name + ".txt");
    LinearProblem problem;
    std::string line;
    int regressors = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "model") {
            std::getline(words >> std::ws, problem.model);
        } else if (key == "parameters" || key == "starts") {
            auto& list = key == "parameters" ? problem.parameters : problem.starts;
            for (std::string word; words >> word;)
                list.push_back(word);
        } else if (key == "constant") {
            words >> problem.constant;
        } else if (key == "weighted") {
            words >> problem.weighted;
        } else if (key == "columns") {
            words >> regressors;
        } else if (key == "rows") {
            int rows = 0;
            words >> rows;
            // One column per regressor, one for y and one more for w when weighted: a weighted
            // line with one regressor gets 3, six unweighted regressors get 7.
            problem.columns.assign(static_cast<std::size_t>(regressors + (problem.weighted ? 2 : 1)), {});
            // The count is tested before the read, so the line after the last row is left for the
            // outer loop.
            for (int row = 0; row < rows && std::getline(in, line); ++row) {
                std::istringstream values(line);
                for (auto& column : problem.columns) {
                    std::string value;
                    values >> value;
                    // A word that is absent or not a number becomes 0, which keeps the columns
                    // equally long.
                    column.push_back(std::strtod(value.c_str(), nullptr));
                }
            }
        } else if (key == "certified") {
            Certified c;
            std::string value, error;
            words >> c.name >> value >> error;
            c.value = std::strtod(value.c_str(), nullptr);
            c.error = std::strtod(error.c_str(), nullptr);
            problem.certified.push_back(c);
        } else if (key == "residual_sd" || key == "r_squared") {
            std::string value;
            words >> value;
            (key == "residual_sd" ? problem.residualSd : problem.rSquare) =
                std::strtod(value.c_str(), nullptr);
        }
    }
    return problem;
}

std::string FitTextOf(const LinearProblem& problem) {
    // Needs the columns Read has laid out: 3 columns with a weight leave 1 regressor, so y is
    // col(2) and w is col(3).
    const std::size_t regressors = problem.columns.size() - (problem.weighted ? 2 : 1);
    std::string text = "[Variables]\r\n";
    for (std::size_t k = 1; k <= regressors; ++k)
        text += "x" + std::to_string(k) + " = col(" + std::to_string(k) + ")\r\n";
    text += "y = col(" + std::to_string(regressors + 1) + ")\r\n";
    if (problem.weighted)
        text += "w = col(" + std::to_string(regressors + 2) + ")\r\n";
    text += "[Parameters]\r\n";
    // Parameters and starts are paired by position, so there must be a start for each parameter.
    for (std::size_t p = 0; p < problem.parameters.size(); ++p)
        text += problem.parameters[p] + " = " + problem.starts[p] + "\r\n";
    text += "[Equations]\r\nf = " + problem.model + "\r\nfit f to y" +
            (problem.weighted ? " with weight w" : "") + "\r\n";
    return text;
}

} // namespace linear
