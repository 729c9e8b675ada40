#pragma once
// Tick units of date axes. Dates are day numbers (fractions are times of day). A span is cut
// into steps from a ladder of calendar units, from a decade down to a second; each step has a
// unit code that tells the program which label formats go with it:
//   1 years, 2 half years, 3 quarters, 4 months, 5 fortnights, 6 weeks, 7 days in twos,
//   12 days, 13 hours, 14 minutes, 15 seconds, 16 parts of a second.

namespace pagewin {

// The major step of the span (about five to a span) and the next smaller one; false for a
// span that is not finite or not positive (the outputs are left as they were).
bool DateSteps(double low, double high, double& major, double& minor);
// The range widened to whole major steps; false, and nothing changed, for non-finite input.
bool WidenDateRange(double minimum, double maximum, double& low, double& high);
// The unit code of a step.
int DateUnitOf(double step);

} // namespace pagewin
