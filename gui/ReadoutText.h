#pragma once

#include <QString>

// Number texts of the chart read-outs: rounded to 5 significant digits and shown
// with exactly 2 decimals; scientific when more than five digits precede the point.
QString FixedFiveTwo(double x);

// FixedFiveTwo, except that a value it would show as 0.00 without being 0 keeps three
// significant digits (5.51e-141, 0.00312): a penetration of nearly nothing is not none.
QString ReadableFiveTwo(double x);

// A percentage with `decimals` decimals and " %"; below 0.0001 % (a fraction of 1e-6)
// "< 0.0001 %", and a value that would round to zero otherwise in three significant
// digits; "invalid" when not finite.
QString ReadablePercent(double percent, int decimals = 2);

// A table cell's number: six significant digits, and "< 0.0001" for a positive value
// below that, so that a column of percentages never reads 5.51019e-141.
QString CellText(double x);
