// The column statistics window: its class, its table of the worksheet's statistics, its
// painting, its requests, Copy and Print.

#include "engines/colmetrics/statistics_window.h"

#include "engines/colmetrics/numeric/column_statistics.h"
#include "engines/colmetrics/statistics.h"
#include "engines/colmetrics/statistics_windows.h"
#include "engines/sheetgrid/fitting_text_api.h"
#include "engines/sheetgrid/sheet_access_api.h"

#include "platform/ui/popup_menu.h"
#include "platform/win/clipboard_text.h"
#include "platform/win/gdi.h"
#include "platform/win/owned_windows.h"
#include "platform/win/resources.h"
#include "platform/win/text_encoding.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace colmetrics {

// The window shows the computed values by the rows of the statistics table.
static_assert(kStatisticIdCount <= kMaxStatistics);

namespace {

// Identifies the timer in SetTimer, KillTimer and WM_TIMER alike, so the three must use the same
// value.
constexpr UINT_PTR kPollTimer = 1;
constexpr int kDefaultColumnWidth = 12; // characters
// Values show their significant digits (General notation, up to 15), not a fixed count of
// decimals: a standard deviation of 0.000429 reads so.
constexpr DWORD kDefaultNumberFormat = static_cast<DWORD>(sheetgrid::Notation::General) << 16 | 4;
// These sizes hold at scale 1, on the screen; Print enlarges them by the printer's dpi over 96. A
// default column is 12 * 8 = 96 pixels wide there.
constexpr int kRowHeight = 20;     // pixels
constexpr int kCharacterWidth = 8; // pixels a character of a column's width
constexpr int kNameWidth = 150;    // the column of statistic names
constexpr int kCellPadding = 4;

// How a statistic of a column of dates reads: as a date (where the statistic is a place among
// the dates), as days (a spread), as square days, as a plain number (counts and shapes), or
// not at all (sums and means that mean nothing for dates).
enum class DateReading { Date, Days, SquareDays, Plain, None };
// Rules are found by id, so their order in the table below is free.
struct DateRule {
    int id;
    DateReading reading;
};
constexpr DateRule kDateRules[] = {
    {kMean, DateReading::Date},
    {kStandardDeviation, DateReading::Days},
    {kStandardError, DateReading::Days},
    {kConfidence95, DateReading::Days},
    {kConfidence99, DateReading::Days},
    {kCount, DateReading::Plain},
    {kSum, DateReading::None},
    {kMinimum, DateReading::Date},
    {kMaximum, DateReading::Date},
    {kMissing, DateReading::Plain},
    {kMedian, DateReading::Date},
    {kRange, DateReading::Days},
    {kVariance, DateReading::SquareDays},
    {kSumOfSquares, DateReading::None},
    {kSkewness, DateReading::Plain},
    {kKurtosis, DateReading::Plain},
    {kLowerQuartile, DateReading::Date},
    {kUpperQuartile, DateReading::Date},
    {kGeometricMean, DateReading::None},
    {kHarmonicMean, DateReading::None},
};

// An id without a rule reads as a plain number, so a statistic added without one still shows its
// value in a column of dates.
DateReading ReadingOf(int id) {
    for (const DateRule& rule : kDateRules)
        if (rule.id == id)
            return rule.reading;
    return DateReading::Plain;
}

// The units after a spread of days.
constexpr char kDays[] = " days";
// The escaped bytes are UTF-8, the encoding QString::fromStdString reads when Draw measures and
// paints the text.
constexpr char kSquareDays[] = " days\xc2\xb2";

// The state behind one statistics window: its settings, its scroll position and a cached table of
// results. Which statistics show, and in what order, is kept apart in the StatisticsLayout that
// FindStatisticsWindow gives for the same window. The map in Windows() owns the object from
// WM_NCCREATE to WM_NCDESTROY.
class StatisticsWindow {
public:
    // The source is only remembered, not owned; it may be destroyed first, so each use goes
    // through SheetOf again.
    StatisticsWindow(HWND source) : source_(source) {}

    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Source() const { return source_; }
    std::string Text();
    std::vector<std::vector<std::string>> Cells(int room,
                                                const std::function<int(const std::string&)>& widthOf);

    // Set by StatisticsProc during WM_NCCREATE, before Procedure gets its first message.
    HWND hwnd = nullptr;

private:
    // The three vectors run in parallel, one entry per worksheet column up to the last used one,
    // and are empty when there is no sheet.
    struct Table {
        std::vector<std::string> headings;       // one a worksheet column
        std::vector<std::vector<double>> values; // by column, then by statistic id
        // By column: a cell of the column's dates when every number in it is a date (its
        // display byte says how they show), else an empty cell.
        std::vector<CellValue> dates;
        sheetgrid::SheetSettings settings; // the worksheet's, for dates and times
    };

    // The sheet shown, or null once its window has gone.
    const sheetgrid::Sheet* SourceSheet() const;
    // The table, worked out again when the sheet has changed since.
    const Table& Current();
    // Ids in the order of their positions, which is the order of the rows from top to bottom.
    std::vector<int> ShownIds() const;
    // The statistic of the column as it shows in room pixels as widthOf measures texts: as the
    // worksheet shows a number (by the window's number format) or a date, or in a shorter form
    // of the same value, or the fill mark; never cut.
    std::string ValueText(int id, std::size_t column, int room,
                          const std::function<int(const std::string&)>& widthOf);
    LRESULT Request(WPARAM subCode, LPARAM argument);
    void Paint();
    void Draw(QPainter& painter, QRect area, int firstColumn, double scale);
    bool Print(const grid::CommandRecord* record);
    bool Copy();
    void Poll();
    // The worksheet column shown first becomes the column (kept within the table).
    void ShowFrom(int column);
    // A menu of every statistic, the shown ones checked, at the point: the one chosen is
    // hidden when shown, else shown below the others.
    void ChooseStatistics(POINT point);
    // Calls the program's callback and gives back its answer, or 0 when none has been set.
    LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam) const;

    HWND source_;
    // Set once and not cleared, so that the repeating timer asks for the close a single time.
    bool closeAsked_ = false;
    int columnWidth_ = kDefaultColumnWidth;
    DWORD numberFormat_ = kDefaultNumberFormat;
    std::string dateFormat_ = "M/d/yy";
    std::string timeFormat_ = "hh:mm:ss:ms";
    CellValue zeroDate_;
    grid::CallbackRecord callback_{};
    bool callbackSet_ = false;
    HWND frame_ = nullptr;
    // Index from 0 of the worksheet column drawn first beside the names; ShowFrom changes it.
    int leftColumn_ = 0;
    int wheel_ = 0; // wheel turns not yet a whole notch
    // What the table was worked out from: the sheet and its count of changes.
    WORD tableSheet_ = 0;
    unsigned long tableChanges_ = 0;
    bool tableMade_ = false;
    Table table_;
};

// Owns the state of every statistics window by its handle. Being a local static, the map is made
// at the first call.
std::map<HWND, std::unique_ptr<StatisticsWindow>>& Windows() {
    static std::map<HWND, std::unique_ptr<StatisticsWindow>> windows;
    return windows;
}

// Null for any window that is not in the map, including messages that reach a new window before
// WM_NCCREATE.
StatisticsWindow* From(HWND hwnd) {
    const auto it = Windows().find(hwnd);
    return it == Windows().end() ? nullptr : it->second.get();
}

// The handle of the sheet a worksheet window shows, or 0. The window itself is asked, so one that
// does not know the request and answers 0 counts as no worksheet; a statistics window is such a
// one, as its Request gives 0 for kSheetHandle.
WORD SheetOf(HWND source) {
    if (!source || !::IsWindow(source))
        return 0;
    return static_cast<WORD>(::SendMessage(source, grid::kRequestMessage, grid::kSheetHandle, 0) & 0xFFFF);
}

// Keeps the rule of one statistics window for each worksheet window; CreateStatisticsWindow asks
// before making another.
bool HasStatisticsWindow(HWND source) {
    return std::any_of(Windows().begin(), Windows().end(), [source](const auto& entry) {
        return entry.second && entry.second->Source() == source;
    });
}

// The object being made travels to WM_NCCREATE, which takes it over.
struct Making {
    // Still holds the object if creation fails before WM_NCCREATE, and then frees it when it goes
    // out of scope in CreateStatisticsWindow.
    std::unique_ptr<StatisticsWindow> window;
};

// Links the window's life to its object's: WM_NCCREATE stores the object, WM_NCDESTROY deletes it,
// and what comes between goes to Procedure.
LRESULT CALLBACK StatisticsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        auto* making = create ? static_cast<Making*>(create->lpCreateParams) : nullptr;
        // FALSE for WM_NCCREATE makes CreateWindowEx fail, so no window of this class exists
        // without its object.
        if (!making || !making->window)
            return FALSE;
        // The handle, the map entry and the layout are all in place before the later creation
        // messages arrive, since handling those may need any of them.
        making->window->hwnd = hwnd;
        Windows()[hwnd] = std::move(making->window);
        AddStatisticsWindow(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    StatisticsWindow* window = From(hwnd);
    if (!window)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        KillTimer(hwnd, kPollTimer);
        RemoveStatisticsWindow(hwnd);
        // Deletes the object window points to, so nothing below may use it. WM_NCDESTROY is the
        // last message a window gets.
        Windows().erase(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return window->Procedure(hwnd, message, wParam, lParam);
}

// Runs for every window made, so registering the class has to bear being repeated.
void RegisterStatisticsClass() {
    win::RegisterEngineClass(kStatisticsClassName, &StatisticsProc);
}

const sheetgrid::Sheet* StatisticsWindow::SourceSheet() const {
    const WORD sheet = SheetOf(source_);
    return sheet ? sheetgrid::FindSheet(sheet) : nullptr;
}

// Works the table out only when the sheet handle or its count of changes differs from the last
// time, so painting, keys and timer ticks can call it freely. The reference is to the member
// itself: a later call that rebuilds the table changes what an earlier caller sees.
const StatisticsWindow::Table& StatisticsWindow::Current() {
    const WORD handle = SheetOf(source_);
    const sheetgrid::Sheet* sheet = handle ? sheetgrid::FindSheet(handle) : nullptr;
    // With tableMade_ cleared, the next sheet found is worked out anew even if its handle and
    // count match the old ones.
    if (!sheet) {
        table_ = Table();
        tableMade_ = false;
        return table_;
    }
    // Both are compared, because another sheet could have the same count of changes.
    if (tableMade_ && tableSheet_ == handle && tableChanges_ == sheet->Changes())
        return table_;
    table_ = Table();
    // An empty sheet is asked about separately because LastUsedColumn gives an index, from which a
    // column count of 0 cannot be told.
    const int columns = sheet->IsEmpty() ? 0 : sheet->LastUsedColumn() + 1;
    table_.settings = sheet->Settings();
    std::vector<double> numbers;
    for (int column = 0; column < columns; ++column) {
        numbers.clear();
        int missing = 0;
        CellValue date;
        bool allDates = true;
        const int length = sheet->ColumnLength(column);
        for (int row = 0; row < length; ++row) {
            // Finite doubles, longs and shorts are numbers; everything else, a NaN or infinite
            // double included, counts as missing. Cells 3, blank, "x", 5 give the numbers 3 and 5
            // and a missing count of 2.
            const CellValue& cell = sheet->Cell(column, row);
            // A date counts by its day number, as the worksheet keeps it.
            if (cell.GetType() == CellValue::kTagDouble && std::isfinite(cell.GetDouble())) {
                numbers.push_back(cell.GetDouble());
                // A single plain number makes the whole column read as numbers. Otherwise the
                // first date found is kept as the pattern for showing the others.
                if (!cell.IsDateTime())
                    allDates = false;
                else if (date.GetType() == CellValue::kTagEmpty)
                    date = cell;
            } else if (cell.GetType() == CellValue::kTagLong) {
                numbers.push_back(cell.GetLong());
                allDates = false;
            } else if (cell.GetType() == CellValue::kTagShort) {
                numbers.push_back(cell.GetShort());
                allDates = false;
            } else {
                ++missing;
            }
        }
        // Columns are numbered from 1 for the reader: the second column titled Speed gets "2
        // Speed".
        std::string heading = std::to_string(column + 1);
        if (!sheet->Title(column).empty())
            heading += " " + sheet->Title(column);
        table_.headings.push_back(std::move(heading));
        table_.values.push_back(ComputeColumnStatistics(numbers, missing));
        // A column without any number leaves allDates true, but date is then still empty, so it
        // reads as plain too.
        table_.dates.push_back(allDates ? date : CellValue());
    }
    // Recorded together with the finished table; these are what the next call compares.
    tableSheet_ = handle;
    tableChanges_ = sheet->Changes();
    tableMade_ = true;
    return table_;
}

std::vector<int> StatisticsWindow::ShownIds() const {
    std::vector<int> ids;
    const StatisticsLayout* layout = FindStatisticsWindow(hwnd);
    if (!layout)
        return ids;
    // Walks positions instead of ids, which sorts the rows and skips gaps left by hidden
    // statistics.
    for (int position = 0; position < kMaxStatistics; ++position)
        if (const WORD id = layout->IdAt(position); id != kHidden)
            ids.push_back(id);
    return ids;
}

// Expects a column within the current table. The answer is chosen in turn by undefined value, by
// counts, and then by how the statistic reads for dates.
std::string StatisticsWindow::ValueText(int id, std::size_t column, int room,
                                        const std::function<int(const std::string&)>& widthOf) {
    const Table& table = Current();
    const double value = table.values[column][static_cast<std::size_t>(id)];
    if (std::isnan(value))
        return "--";
    // Counts are written as whole numbers whatever number format is set, and without regard to
    // room.
    if (id == kCount || id == kMissing)
        return std::to_string(std::llround(value));
    // A copy, so that this window's number format does not get into the worksheet settings cached
    // with the table.
    sheetgrid::SheetSettings settings = table.settings;
    settings.numberFormat = numberFormat_;
    const CellValue& date = table.dates[column];
    // The date rules apply only when the column supplied a date as pattern; otherwise every
    // statistic is a plain number.
    const DateReading reading = date.GetType() == CellValue::kTagEmpty ? DateReading::Plain : ReadingOf(id);
    switch (reading) {
    case DateReading::Date: {
        // The same display as the column's dates.
        CellValue shown = date;
        shown.SetDouble(value);
        // Byte 10 of the column's own date is handed on as the display byte, so a mean or median
        // takes the form of the dates it came from.
        shown.SetDateMarks(CellValue::kDateTime, reinterpret_cast<const unsigned char*>(&date)[10]);
        return sheetgrid::FittingText(shown, settings, room, widthOf);
    }
    case DateReading::Days:
    case DateReading::SquareDays: {
        const char* unit = reading == DateReading::Days ? kDays : kSquareDays;
        // The unit's width is taken off first, so number and unit together keep within the room:
        // with 88 pixels and a unit of 30, the number gets 58.
        const std::string number =
            sheetgrid::FittingText(CellValue(value), settings, room - widthOf(unit), widthOf);
        // The fill mark stands for a number that does not fit, so it takes no unit.
        return number == sheetgrid::kFillMark ? number : number + unit;
    }
    case DateReading::None:
        return "--";
    case DateReading::Plain:
        break;
    }
    return sheetgrid::FittingText(CellValue(value), settings, room, widthOf);
}

// Rows as they show, each starting with the statistic's name and followed by one text per
// worksheet column. The caller supplies the measuring, so the same code serves the clipboard and
// StatisticsCells.
std::vector<std::vector<std::string>>
StatisticsWindow::Cells(int room, const std::function<int(const std::string&)>& widthOf) {
    const Table& table = Current();
    std::vector<std::vector<std::string>> rows;
    for (int id : ShownIds()) {
        std::vector<std::string> row{Statistics()[static_cast<std::size_t>(id)].name};
        for (std::size_t column = 0; column < table.values.size(); ++column)
            row.push_back(ValueText(id, column, room, widthOf));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds tab-separated lines ended by CR LF. The heading line starts with a tab, which leaves an
// empty cell above the names; two columns give "\t1\t2\r\n" and then lines such as
// "Mean\t...\t...\r\n".
std::string StatisticsWindow::Text() {
    std::string text;
    for (const std::string& heading : Current().headings)
        text += "\t" + heading;
    text += "\r\n";
    // Whole: no width limits what is copied.
    for (const std::vector<std::string>& row : Cells(1, [](const std::string&) { return 0; })) {
        for (std::size_t cell = 0; cell < row.size(); ++cell)
            text += (cell ? "\t" : "") + row[cell];
        text += "\r\n";
    }
    return text;
}

// Serves both the screen and the printer: Paint passes scale 1, Print the printer's dpi over 96.
// The names always stand at the left, and firstColumn says which worksheet column comes next to
// them.
void StatisticsWindow::Draw(QPainter& painter, QRect area, int firstColumn, double scale) {
    const Table& table = Current();
    const std::vector<int> ids = ShownIds();
    const int rowHeight = static_cast<int>(std::lround(kRowHeight * scale));
    const int nameWidth = static_cast<int>(std::lround(kNameWidth * scale));
    // Four characters is the least drawn, though a narrower width can be set. The default 12 gives
    // 96 pixels on screen and 300 at scale 3.125 (300 dpi).
    const int cellWidth = static_cast<int>(std::lround(std::max(4, columnWidth_) * kCharacterWidth * scale));
    const int padding = static_cast<int>(std::lround(kCellPadding * scale));
    QFont font("Sans Serif");
    // Qt accepts only a pixel size above zero, which a small scale could round down to.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(12 * scale))));
    painter.setFont(font);
    const QColor headingFill(230, 230, 230);
    const QColor lines(200, 200, 200);

    const int columns = static_cast<int>(table.headings.size());
    int x = area.left() + nameWidth;
    // One row more than the statistics, for the headings: ten statistics at scale 1 reach down 220
    // pixels.
    const int bottom = area.top() + rowHeight * (static_cast<int>(ids.size()) + 1);
    painter.fillRect(QRect(area.left(), area.top(), area.width(), rowHeight), headingFill);
    painter.fillRect(QRect(area.left(), area.top(), nameWidth, bottom - area.top()), headingFill);
    painter.setPen(Qt::black);
    for (std::size_t row = 0; row < ids.size(); ++row) {
        const QRect cell(area.left() + padding, area.top() + rowHeight * static_cast<int>(row + 1),
                         nameWidth - 2 * padding, rowHeight);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, Statistics()[ids[row]].name);
    }
    // Measured with the font the painter draws in; with another, ValueText would judge wrongly
    // what fits.
    const QFontMetrics metrics(font);
    const auto widthOf = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    // Stops at the right edge, though a column that begins before it is still drawn. Afterwards x
    // is the right end of the last column, where the horizontal lines below end.
    for (int column = firstColumn; column < columns && x < area.right(); ++column, x += cellWidth) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, area.top(), cellWidth, rowHeight), Qt::AlignCenter,
                         QString::fromStdString(table.headings[column]));
        for (std::size_t row = 0; row < ids.size(); ++row) {
            // The width left inside the padding is both the room given to ValueText and the box
            // the text is drawn in.
            const QRect cell(x + padding, area.top() + rowHeight * static_cast<int>(row + 1),
                             cellWidth - 2 * padding, rowHeight);
            const std::string text =
                ValueText(ids[row], static_cast<std::size_t>(column), cell.width(), widthOf);
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(text));
        }
        painter.setPen(lines);
        painter.drawLine(x, area.top(), x, bottom);
    }
    painter.setPen(lines);
    // Heading and statistics make size() + 1 bands, which need size() + 2 lines: 12 for ten
    // statistics.
    for (std::size_t row = 0; row <= ids.size() + 1; ++row) {
        const int y = area.top() + rowHeight * static_cast<int>(row);
        painter.drawLine(area.left(), y, std::min(x, area.right()), y);
    }
    painter.drawLine(area.left() + nameWidth, area.top(), area.left() + nameWidth, bottom);
}

// EndPaint runs even when there is no painter, because BeginPaint must be matched for the window
// to stop being asked to paint.
void StatisticsWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (QPainter* painter = dc ? win::PainterOf(dc) : nullptr) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const QRect area(client.left, client.top, client.right - client.left, client.bottom - client.top);
        // Fills the whole client area, since WM_ERASEBKGND leaves the background to this method.
        painter->fillRect(area, Qt::white);
        Draw(*painter, area, leftColumn_, 1.0);
    }
    EndPaint(hwnd, &paint);
}

// Prints across as many pages as the columns need, repeating the names on each. Only pages are
// started and ended here, so the printer's document has to be open already. False means nothing
// was printed.
bool StatisticsWindow::Print(const grid::CommandRecord* record) {
    if (!record || !record->printer)
        return false;
    HDC dc = record->printer;
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    const int dpi = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
    const double scale = dpi / 96.0;
    // Half an inch on every side.
    const int margin = dpi / 2;
    if (width <= 2 * margin || height <= 2 * margin)
        return false;
    // Must stay the same sum as in Draw, since the count of columns per page rests on it.
    const int cellWidth = static_cast<int>(std::lround(std::max(4, columnWidth_) * kCharacterWidth * scale));
    // At 300 dpi on a page 2400 pixels wide: 2400 - 300 - 468 = 1632, which holds 5 columns of
    // 300. At least 1, so that the loop below moves on even when a column is wider than the page.
    const int perPage = std::max(1, (width - 2 * margin - static_cast<int>(kNameWidth * scale)) / cellWidth);
    // Counting at least one column gives an empty table a page too, with the names alone.
    const int columns = std::max(1, static_cast<int>(Current().headings.size()));
    // One and a half rows, kept free at the top even when the record has no name to print.
    const int heading = static_cast<int>(std::lround(kRowHeight * scale * 1.5));
    for (int first = 0; first < columns; first += perPage) {
        StartPage(dc);
        if (QPainter* painter = win::PainterOf(dc)) {
            if (record->name) {
                QFont font("Sans Serif");
                font.setPixelSize(std::max(1, static_cast<int>(std::lround(12 * scale))));
                painter->setFont(font);
                painter->setPen(Qt::black);
                painter->drawText(QRect(margin, margin, width - 2 * margin, heading),
                                  Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(record->name));
            }
            Draw(*painter, QRect(margin, margin + heading, width - 2 * margin, height - 2 * margin - heading),
                 first, scale);
        }
        EndPage(dc);
    }
    return true;
}

// Copies every worksheet column in full, not just those from leftColumn_ on.
bool StatisticsWindow::Copy() {
    return win::PutClipboardText(hwnd, Text());
}

LRESULT StatisticsWindow::Notify(UINT code, WPARAM wParam, LPARAM lParam) const {
    if (!callbackSet_ || !callback_.callback)
        return 0;
    return callback_.callback(hwnd, callback_.frame, code, wParam, lParam);
}

// Runs at each tick of the timer, since the worksheet is watched by asking and not by being told.
// It repaints only if Current has worked out a new table.
void StatisticsWindow::Poll() {
    if (!SourceSheet()) {
        // The worksheet went: the program is asked once to close the view of its statistics.
        if (!closeAsked_) {
            // Set before the callback, so a tick that arrives while the callback runs does not ask
            // again. Nothing of the object is used after Notify, as closing the window deletes it.
            closeAsked_ = true;
            Notify(grid::kNotifyCloseRequest, 0, 0);
        }
        return;
    }
    // Both are read first because Current overwrites them.
    const unsigned long before = tableChanges_;
    const bool made = tableMade_;
    Current();
    if (!made || tableChanges_ != before)
        InvalidateRect(hwnd, nullptr, FALSE);
}

// Any column may be passed: with five columns, -1 shows column 0 and 9 shows column 4. An empty
// table gives 0. The window is repainted only when the first column really changes.
void StatisticsWindow::ShowFrom(int column) {
    const int last = std::max(0, static_cast<int>(Current().headings.size()) - 1);
    const int shown = std::clamp(column, 0, last);
    if (shown != leftColumn_) {
        leftColumn_ = shown;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// Takes the point in client coordinates, as the mouse message gives it.
void StatisticsWindow::ChooseStatistics(POINT point) {
    StatisticsLayout* layout = FindStatisticsWindow(hwnd);
    if (!layout)
        return;
    std::vector<ui::MenuItem> items;
    const int count = static_cast<int>(Statistics().size());
    // Menu ids are the statistic ids plus one, because 0 is the menu's answer for no choice.
    for (int id = 0; id < count; ++id)
        items.push_back({static_cast<UINT>(id + 1),
                         Statistics()[static_cast<std::size_t>(id)].name,
                         layout->Position(id) != kHidden ? win::kMenuChecked : 0u,
                         {}});
    ClientToScreen(hwnd, &point);
    const UINT chosen = ui::ChooseMenuItem(hwnd, items, point);
    if (chosen == 0 || chosen > static_cast<UINT>(count))
        return;
    const int id = static_cast<int>(chosen) - 1;
    if (layout->Position(id) != kHidden) {
        // Hiding leaves a gap in the positions; the other statistics keep theirs, and ShownIds
        // passes over the gap.
        layout->SetPosition(id, kHidden);
    } else {
        // Below the last one shown; when that is the last position, in the first free one
        // (there are fewer statistics than positions).
        int position = 0;
        // Ends one past the highest taken position. In a new layout, where 0 to 9 are taken,
        // Median goes to 10; after Missing is hidden from 9, it goes to 9.
        for (int at = 0; at < kMaxStatistics; ++at)
            if (layout->IdAt(at) != kHidden)
                position = at + 1;
        if (position >= kMaxStatistics) {
            position = 0;
            // Ends within the 32 positions, because the table's 20 statistics cannot fill them.
            while (layout->IdAt(position) != kHidden)
                ++position;
        }
        layout->SetPosition(id, position);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Answers the requests of a worksheet window that make sense here. All others get 0, and SheetOf
// relies on that to refuse a statistics window as a source.
LRESULT StatisticsWindow::Request(WPARAM subCode, LPARAM argument) {
    switch (subCode) {
    case grid::kSetColumnWidth:
        // Only the low word counts, and a width of 0 becomes 1.
        columnWidth_ = std::clamp(static_cast<int>(argument & 0xFFFF), 1, 255);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case grid::kColumnWidth:
        return columnWidth_;
    case grid::kSetNumberFormat:
        numberFormat_ = static_cast<DWORD>(argument);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case grid::kNumberFormat:
        return numberFormat_;
    case grid::kSetDateFormat:
    case grid::kSetTimeFormat: {
        const auto* text = reinterpret_cast<const char*>(argument);
        std::string& picture = subCode == grid::kSetDateFormat ? dateFormat_ : timeFormat_;
        // One character less than the buffer, so the picture fits with its terminator when asked
        // for again. A null text leaves the picture as it was.
        if (text)
            picture.assign(text, strnlen(text, grid::kPictureBuffer - 1));
        return 0;
    }
    case grid::kDateFormat:
    case grid::kTimeFormat: {
        const std::string& picture = subCode == grid::kDateFormat ? dateFormat_ : timeFormat_;
        // A null argument asks for the length alone, without the terminator. Otherwise the
        // caller's buffer must have room for kPictureBuffer bytes.
        if (!argument)
            return static_cast<LRESULT>(picture.size());
        return static_cast<LRESULT>(
            win::CopyTextCut(picture, reinterpret_cast<char*>(argument), grid::kPictureBuffer));
    }
    case grid::kZeroDate:
        if (argument)
            *reinterpret_cast<CellValue*>(argument) = zeroDate_;
        return 0;
    case grid::kSetZeroDate:
        if (argument)
            zeroDate_ = *reinterpret_cast<const CellValue*>(argument);
        return 0;
    case grid::kSetCallback:
        // The record is copied, so the caller need not keep it, but the callback and frame it
        // names must stay valid while the window lives.
        if (const auto* record = reinterpret_cast<const grid::CallbackRecord*>(argument)) {
            callback_ = *record;
            callbackSet_ = true;
        }
        return 0;
    case grid::kSetFrameWindow:
        frame_ = reinterpret_cast<HWND>(argument);
        return 0;
    case grid::kEnterEntry:
        // Nothing is ever typed here.
        return 1;
    // Copy and the print requests answer 1 for success and 0 for failure.
    case grid::kCopy:
        return Copy() ? 1 : 0;
    case grid::kPrintRange:
    case grid::kPrintAll:
        return Print(reinterpret_cast<const grid::CommandRecord*>(argument)) ? 1 : 0;
    default:
        return 0;
    }
}

LRESULT StatisticsWindow::Procedure(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case grid::kRequestMessage:
        return Request(wParam, lParam);
    case WM_PAINT:
        Paint();
        return 0;
    // Non-zero tells Windows the background is done; Paint fills it together with the table, which
    // avoids flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        if (wParam == kPollTimer)
            Poll();
        return 0;
    // No bounds are checked here: ShowFrom holds a step past either end at the first or last
    // column.
    case WM_KEYDOWN:
        // Left and right, Home and End move the columns shown.
        if (wParam == VK_LEFT)
            ShowFrom(leftColumn_ - 1);
        else if (wParam == VK_RIGHT)
            ShowFrom(leftColumn_ + 1);
        else if (wParam == VK_HOME)
            ShowFrom(0);
        else if (wParam == VK_END)
            ShowFrom(static_cast<int>(Current().headings.size()) - 1);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // A notch of the wheel moves the columns shown by one (the rows all fit).
        wheel_ += static_cast<SHORT>(HIWORD(wParam)) * (message == WM_MOUSEWHEEL ? -1 : 1);
        // Small turns add up: three of 40 make one notch of 120. Division rounds towards zero, so
        // the remainder keeps its direction.
        const int notches = wheel_ / WHEEL_DELTA;
        wheel_ -= notches * WHEEL_DELTA;
        ShowFrom(leftColumn_ + notches);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Without the focus, the keys handled above would not reach this window.
        SetFocus(hwnd);
        return 0;
    case WM_RBUTTONUP:
        ChooseStatistics(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    // Not passed to DefWindowProc, which would destroy the window at once instead of leaving that
    // to the program.
    case WM_CLOSE:
        // The program is asked to close the view that shows the window.
        Notify(grid::kNotifyCloseRequest, 0, 0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

// Makes the window and starts its timer. The first number and the flags have no effect here. Null
// comes back for a source that shows no sheet, for one that has a statistics window already, or
// when creation fails.
HWND CreateStatisticsWindow(int, int left, int top, int width, int height, HWND source, HWND parent, DWORD) {
    if (!SheetOf(source) || HasStatisticsWindow(source))
        return nullptr;
    RegisterStatisticsClass();
    // Lives on the stack, which is enough because WM_NCCREATE arrives inside CreateWindowEx and
    // moves the object into the map.
    Making making{std::make_unique<StatisticsWindow>(source)};
    // With a parent, the window is a visible child; without one, it is a top-level window with a
    // frame and is not made visible here.
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP : WS_OVERLAPPEDWINDOW;
    HWND hwnd = CreateWindowEx(0, kStatisticsClassName, "", style, left, top, width, height, parent, nullptr,
                               nullptr, &making);
    if (!hwnd || !From(hwnd))
        return nullptr;
    // Started once the object is in the map, as each tick reaches Poll through it; WM_NCDESTROY
    // stops it.
    SetTimer(hwnd, kPollTimer, kStatisticsPollInterval, nullptr);
    return hwnd;
}

// The text Copy would put on the clipboard, or an empty one when the window is no statistics
// window.
std::string StatisticsText(HWND window) {
    StatisticsWindow* statistics = From(window);
    return statistics ? statistics->Text() : std::string();
}

// Gives the shown rows for any room and way of measuring, so the fitting of texts can be seen
// without painting; empty when the window is no statistics window.
std::vector<std::vector<std::string>> StatisticsCells(HWND window, int room,
                                                      const std::function<int(const std::string&)>& widthOf) {
    StatisticsWindow* statistics = From(window);
    return statistics ? statistics->Cells(room, widthOf) : std::vector<std::vector<std::string>>();
}

} // namespace colmetrics
