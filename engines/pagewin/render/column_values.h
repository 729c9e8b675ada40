#pragma once
// Values a plot draws along one dimension: a run of rows of a column the page keeps from its
// sheet, read in place, or values of the plot's own (row numbers, a statistic, categories'
// places). Reading in place keeps a million points from being copied once more for each
// drawing; the column must outlive the values, as the page's columns outlive a drawing.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace pagewin {

class ColumnValues {
public:
    ColumnValues() = default;
    // Values of their own.
    ColumnValues(std::vector<double> own) : own_(std::move(own)) {}
    ColumnValues(std::initializer_list<double> own) : own_(own) {}

    // The rows first.. of the column, count of them: read in place when the column holds them
    // all, else copied with NaN for the rows past its end.
    static ColumnValues Rows(const std::vector<double>& column, std::size_t first, std::size_t count);

    std::size_t size() const { return read_ ? size_ : own_.size(); }
    bool empty() const { return size() == 0; }
    const double* data() const { return read_ ? read_ : own_.data(); }
    const double* begin() const { return data(); }
    const double* end() const { return data() + size(); }
    double operator[](std::size_t i) const { return data()[i]; }
    operator std::span<const double>() const { return {data(), size()}; }

    // The values as values of their own, for changing them.
    std::vector<double>& Own() {
        if (read_) {
            own_.assign(read_, read_ + size_);
            read_ = nullptr;
            size_ = 0;
        }
        return own_;
    }

private:
    std::vector<double> own_;
    const double* read_ = nullptr; // the column's rows, when read in place
    std::size_t size_ = 0;
};

} // namespace pagewin
