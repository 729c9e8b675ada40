#pragma once
// Tick units of date axes. Dates are day numbers (fractions are times of day). A span is cut
// into steps from a ladder of calendar units, from a decade down to a second; each step has a
// unit code that tells the program which label formats go with it:
//   1 years, 2 half years, 3 quarters, 4 months, 5 fortnights, 6 weeks, 7 days in twos,
//   12 days, 13 hours, 14 minutes, 15 seconds, 16 parts of a second.

#include <vector>

namespace pagewin {

// The major step of the span (about five to a span) and the next smaller one; false for a
// span that is not finite or not positive (the outputs are left as they were).
bool DateSteps(double low, double high, double& major, double& minor);
// The range widened to whole major steps; false, and nothing changed, for non-finite input.
bool WidenDateRange(double minimum, double maximum, double& low, double& high);
// The unit code of a step.
int DateUnitOf(double step);
// The unit codes of a date axis's labels at major ticks of the step: the unit each tick names
// (months for steps of months), and the larger unit a second row names where it changes (the
// year under months); 0 for no second row.
int DateLabelUnit(double step);
int DateSecondRowUnit(double step);
// The ticks of the step from `from` to `to` on the calendar: years, half years, quarters and
// months on their first day, weeks on Mondays, days and shorter steps from midnight.
std::vector<double> CalendarTicks(double from, double to, double step);

} // namespace pagewin
