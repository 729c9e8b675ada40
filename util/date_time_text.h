#pragma once
// Dates and times as text: formatting by picture strings and the user's locale, and parsing of
// typed dates and times by the locale's separators, date order and designators.
//
// Pictures: runs of one letter choose a form, other characters are copied.
//   d dd         day without / with a leading zero;  ddd, dddd...  abbreviated / full day name
//   M MM         month number;                        MMM, MMMM...  abbreviated / full month name
//   y yy         year modulo 100 ("%02ld" for yy);    yyy full year; yyyy... at least four digits
//   g            the letter g;                        gg...  "A.D." or "B.C." (the year then unsigned)
//   H HH         hour 0-23;  h hh  hour 1-12;  m mm  minute;  s ss  second
//   t            first character of the morning/afternoon designator;  tt...  the whole designator
//   u            millisecond without leading zeros;   uu...  three digits
// Texts returned in static buffers belong to the calling thread and stay valid until its next
// call of the same function. They are cut on a character boundary when a picture or a name
// would not fit, so no picture can write past them.

// The locale's short date picture with a four-digit year: "M", "d" and "yyyy" joined with the
// date separator in the locale's date order.
const char* BuildLocaleDateFormat();

// The value formatted by the picture (null: the empty text). When the picture shows a date and
// a time of day together, a time that rounds up to 24:00 shows as 0:00 of the next day.
const char* FormatDate(double value, const char* picture);
const char* FormatTime(double value, const char* picture);

// The date part (when a date picture is given) and the time part (when a time picture is given)
// joined by one blank when both are non-empty. When their combined length + 2 is not below the
// output size, the output is filled with "#" up to its last byte instead. Returns the combined
// length. A time rounding up to 24:00 moves the date part to the next day.
int FormatDateTime(double value, const char* datePicture, const char* timePicture, char* out, int outSize);

// Day 0-6 (0 Monday) and month 1-12 names: full (at most 31 bytes) and abbreviated (at most 15
// bytes). Out of range: the empty text.
const char* DayName(int day);
const char* DayNameAbbrev(int day);
const char* MonthName(int month);
const char* MonthNameAbbrev(int month);

// A time typed as "h:m[:s[:ms]]" with an optional morning/afternoon designator, in the locale's
// time separator. Returns 1 and the fraction of the day when a time was found, else 0 (a text of
// more than 255 bytes from the time on gives 0 and sets the output to 0).
int ParseTime(const char* text, double* out);

// A date typed in the locale's order and separator, optionally with a time. Missing parts are
// taken from today; two-digit years are of the current century as the clock stands before or
// after 2000, a year field starting "00" stays as typed. Returns 1 with the day number (plus the
// time) on success; without a date the result of the time alone; 0 for a day above 31 or a month
// above 12 (or below 1).
int ParseDateTime(const char* text, double* out);
