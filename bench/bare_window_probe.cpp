// The yardstick of the start-up benchmark: a bare Qt main window, shown, announced on the
// standard output as soon as the loop runs, then closed.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, [&] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        window.close();
        application.quit();
    });
    return application.exec();
}
