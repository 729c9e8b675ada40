// CVD32: the program's entry point. The application object is built before main; the class
// library's entry routine runs it.
#include "platform/classlib/winapp.h"

int main(int argc, char** argv) {
    return ClassLibraryMain(argc, argv);
}
