// The application of the notebook tests, whose profile the notebook reads
// ("Application"/"Author", "Backup Files").

#include "platform/classlib/winapp.h"

CWinApp theTestApp("Corvida");
