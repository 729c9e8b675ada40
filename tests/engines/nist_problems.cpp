// The NIST StRD nonlinear regression problems and their reference files.

#include "nist_problems.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace nist {

// Supplies what a fit run needs: a model from the table, numbers from the problem's reference
// file, and a fit text built from both. A problem's name picks the file for ReadReference, and
// FitTextOf then joins the model, the column count and whichever start vector the caller passes.
// The table is built on the first call and lives until the program ends, so references to it stay
// valid.
const std::vector<Problem>& Problems() {
    // The models as the reference files state them.
    static const std::vector<Problem> problems = {
        {"Misra1a", "b1*(1-exp(-b2*x))"},
        {"Chwirut2", "exp(-b1*x)/(b2+b3*x)"},
        {"Chwirut1", "exp(-b1*x)/(b2+b3*x)"},
        {"Lanczos3", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
        {"Gauss1", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
        {"Gauss2", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
        {"DanWood", "b1*x^b2"},
        {"Misra1b", "b1*(1-(1+b2*x/2)^(-2))"},
        {"Kirby2", "(b1 + b2*x + b3*x^2) / (1 + b4*x + b5*x^2)"},
        {"Hahn1", "(b1+b2*x+b3*x^2+b4*x^3) / (1+b5*x+b6*x^2+b7*x^3)"},
        {"Nelson", "b1 - b2*x1 * exp(-b3*x2)", "ln(y)"},
        {"MGH17", "b1 + b2*exp(-x*b4) + b3*exp(-x*b5)"},
        {"Lanczos1", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
        {"Lanczos2", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
        {"Gauss3", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
        {"Misra1c", "b1*(1-(1+2*b2*x)^(-.5))"},
        {"Misra1d", "b1*b2*x*((1+b2*x)^(-1))"},
        {"Roszman1", "b1 - b2*x - atan(b3/(x-b4))/pi"},
        {"ENSO", "b1 + b2*cos(2*pi*x/12) + b3*sin(2*pi*x/12) + b5*cos(2*pi*x/b4) + b6*sin(2*pi*x/b4)"
                 " + b8*cos(2*pi*x/b7) + b9*sin(2*pi*x/b7)"},
        {"MGH09", "b1*(x^2+x*b2) / (x^2+x*b3+b4)"},
        {"Thurber", "(b1 + b2*x + b3*x^2 + b4*x^3) / (1 + b5*x + b6*x^2 + b7*x^3)"},
        {"BoxBOD", "b1*(1-exp(-b2*x))"},
        {"Rat42", "b1 / (1+exp(b2-b3*x))"},
        {"MGH10", "b1 * exp(b2/(x+b3))"},
        {"Eckerle4", "(b1/b2) * exp(-0.5*((x-b3)/b2)^2)"},
        {"Rat43", "b1 / ((1+exp(b2-b3*x))^(1/b4))"},
        {"Bennett5", "b1 * (b2+x)^(-1/b3)"},
    };
    return problems;
}

Reference ReadReference(const std::string& folder, const std::string& name) {
    std::ifstream file(folder + "/" + name + ".dat");
    Reference reference;
    // Takes lines with four values after the equals sign: "b2 = 1 2 3.5 0.1" gives start1 1,
    // start2 2, certified 3.5 and certifiedSe 0.1.
    const std::regex parameter(R"(^\s*b\d+\s*=\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+))");
    std::string line;
    // Once set it stays set: every later line is read as numbers and no longer tried as a
    // parameter or heading.
    bool data = false;
    while (std::getline(file, line)) {
        std::smatch match;
        if (data) {
            std::istringstream values(line);
            std::vector<double> row;
            // Stops at the first word that is not a number, so a blank line or one starting with
            // text gives an empty row and is skipped.
            for (double value; values >> value;)
                row.push_back(value);
            if (row.empty())
                continue;
            // Grows to the widest row seen. Rows must all have the same width, or the entries of
            // one observation no longer share an index across the columns.
            reference.columns.resize(std::max(reference.columns.size(), row.size()));
            for (std::size_t i = 0; i < row.size(); ++i)
                reference.columns[i].push_back(row[i]);
        } else if (std::regex_search(line, match, parameter)) {
            reference.start1.push_back(std::stod(match[1]));
            reference.start2.push_back(std::stod(match[2]));
            reference.certified.push_back(std::stod(match[3]));
            reference.certifiedSe.push_back(std::stod(match[4]));
        } else if (line.rfind("Residual Sum of Squares:", 0) == 0) {
            // The heading must start the line; the number is whatever follows its colon.
            reference.residualSumOfSquares = std::stod(line.substr(line.find(':') + 1));
        } else if (std::regex_search(line, std::regex(R"(^\s*Data:\s+y\b)"))) {
            // Only a "Data:" line that goes on with y starts the table, so other lines with that
            // heading do not.
            data = true;
        }
    }
    // When the file cannot be opened the loop never runs, and the vectors are empty and the sum 0.
    return reference;
}

std::string FitTextOf(const Problem& problem, const Reference& reference, const std::vector<double>& start) {
    std::ostringstream text;
    // Seventeen significant digits let a double survive the trip through text unchanged.
    text.precision(17);
    text << "[Variables]\r\ny = col(1)\r\n";
    // Two columns are y and one predictor, named x; any other count is written as two predictors,
    // x1 and x2, to match the names in the models.
    if (reference.columns.size() == 2)
        text << "x = col(2)\r\n";
    else
        text << "x1 = col(2)\r\nx2 = col(3)\r\n";
    text << "[Parameters]\r\n";
    // Parameters count from 1: a start of {500, 0.5} writes b1 = 500 and b2 = 0.5.
    for (std::size_t i = 0; i < start.size(); ++i)
        text << "b" << i + 1 << " = " << start[i] << "\r\n";
    // The observed side is y unless the problem gives its own, as Nelson does with ln(y).
    text << "[Equations]\r\nf = " << problem.model << "\r\nfit f to " << problem.observed << "\r\n";
    text << "[Options]\r\nIterations = 1000\r\n";
    return text.str();
}

} // namespace nist
