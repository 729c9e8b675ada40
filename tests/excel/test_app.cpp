// The application of the Excel tests, whose profile holds the Excel warning's setting.

#include "platform/classlib/winapp.h"

CWinApp theTestApp("Corvida");
