#pragma once
// The Qt application that benchmarks which draw or make windows need: the one already running
// when it is of the kind asked for, or else one on the offscreen platform, made on the first
// call and kept for the whole run.

#include <QCoreApplication>

#include <memory>

namespace bench {

// Application is QGuiApplication for drawing, QApplication for widgets.
template <typename Application>
Application& Offscreen() {
    if (auto* running = qobject_cast<Application*>(QCoreApplication::instance()))
        return *running;
    static int argc = 1;
    static char name[] = "corvida-bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<Application> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<Application>(argc, argv);
    }();
    return *application;
}

} // namespace bench
