#pragma once
// Whole numbers as decimal text.

// The decimal text of value written to destination, which holds at least 12 bytes (11 for the
// unsigned form); answers destination. The radix is accepted for the callers' sake and not
// used: the text is always decimal.
char* IntToDecimalText(int value, char* destination, int radix);
char* UIntToDecimalText(unsigned int value, char* destination, int radix);
