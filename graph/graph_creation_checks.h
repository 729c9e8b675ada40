#pragma once
// Checks graph creation runs on the picked columns before it makes a graph of a category or
// ternary style: text columns taken out of a category set (or the set refused when nothing
// else is left), and ternary rows that must add up to one total.

#include "graph/column_roles.h"
#include "graph/graph_helpers.h"

#include <string>
#include <vector>

class DataBlock;

// Which label columns a category check reads as text: 1 the first of each pair (X),
// 2 the second (Y).
enum class CategoryOrientation { None = 0, First = 1, Second = 2, Both = 3 };

// The orientation of the category check of a style or graph type: None for a code that
// needs no check; Both runs First and, when that passes, Second.
CategoryOrientation CategoryOrientationOf(int code);

// Takes the columns holding text within the merged rows of the set's curves out of the set
// (`removed` receives their indexes, last taken first). When no curve of the format can be
// made of what is left the user is told the columns contain text, and the answer is FALSE
// with the set unchanged; otherwise the user is told which columns were taken out. A set
// without text columns passes unchanged; without a data block nothing is text.
BOOL CheckCategoryColumns(BindColumns& set, int format, CategoryOrientation orientation, DataBlock* data,
                          RoleTable table, std::vector<int>* removed = nullptr);

// The ternary check of the curves of a set of the ternary format (two or three columns per
// curve): every row must add up to the total the data give (1.0 or 100.0), two columns to
// less than it. Shows the first problem found and answers whether the data passed.
BOOL CheckTernaryColumns(const BindColumns& set, DataBlock* data);

// The message texts of the ternary check (for the user; %s fields already filled).
std::string TernaryColumnName(WORD column);
