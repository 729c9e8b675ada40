// The program's one application object. It lives outside the system library so that only the
// program and the scenario tests have an application; every other test runs without one.
#include "app/cvd_notebook_app.h"

OCVDNotebookApp theApp;
