// ovrin: the desktop program. Builds the windows, hands them to the application's
// controllers, runs start-up and then the event loop until the main window closes.
//
// For developers: with OVRIN_SCREENSHOT set to a file name, the program saves a picture of the
// screen (of the main window where there is no real screen) to that file once the window is up,
// and ends.
#include "qt/desktop_program.h"

int main(int argc, char** argv) {
    return ovrin::qt::RunDesktop(argc, argv);
}
