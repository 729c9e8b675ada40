#pragma once
// win::Application: the program's one QApplication. Its notify() is the input path: mouse
// and key events become messages, pass the pre-translate hook once and go to their window's
// procedure; Qt handles an event only when that procedure gives it to DefWindowProc.

#include <QApplication>

namespace win {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Virtual key of a Qt key (0 when there is none) and back.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
int QtKeyFromVirtualKey(int virtualKey);

} // namespace win
