// The program as the start-up benchmark runs it: CVD32's own start-up, which writes "shown"
// to the standard output as soon as its loop runs (the main frame is up by then) and closes
// the main frame as a user would.
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

void AnnounceWhenRunning() {
    QTimer::singleShot(0, [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        if (CWnd* frame = AfxGetMainWnd())
            ::PostMessage(frame->GetSafeHwnd(), WM_CLOSE, 0, 0);
    });
}
Q_COREAPP_STARTUP_FUNCTION(AnnounceWhenRunning)

} // namespace

int main(int argc, char** argv) {
    return ClassLibraryMain(argc, argv);
}
