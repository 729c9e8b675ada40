#pragma once
// The axis range the program chooses itself when it builds a graph: the data range widened a
// little, a round major tick step from fixed tables, and the ends rounded to whole steps. The
// page engine only stores what comes out (OAxisObject::SetRange writes it to an axis).

// The index 1..4 into the step tables for the leading digit m of a range: 1 for m = 1, 2 for
// m = 2, 3 for m = 3 to 5, 4 for m of 6 and above.
int NiceStepIndex(int m);

// How many whole steps fit between minimum and maximum (a hair more than the span is counted,
// so that an exact multiple is not lost to rounding). The count is kept within the int range.
int CountAxisSteps(double minimum, double maximum, double step);

// Moves both ends outwards onto whole steps. An end already on a step moves a full step
// further out when it lies on the far side of 0 (a positive maximum, a negative minimum).
void RoundRangeToStep(double& minimum, double& maximum, double& step);

// Widens the range, chooses its tick step and rounds the ends, writing all three back. A range
// that does not start below 0 is kept from reaching far below it, and one that does not end
// above 0 from reaching far above it. Ends given the wrong way round are taken in order. Returns false, and
// leaves all three as they were, when the ends are not finite numbers or are too large or too close together
// for a step to be found.
bool ComputeAxisStep(double& minimum, double& maximum, double& step);
