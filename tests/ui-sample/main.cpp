/*
 * Opens an 800 x 600 screen, creates the main window over all of it and returns the message loop's
 * result as exit status.
 */
#include "SampleWindows.h"

#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"

#include <cstdio>
#include <cstring>

// ui-sample [--still]: --still leaves the animation strip standing.
int main(int argc, char** argv)
{
    const bool still = argc > 1 && std::strcmp(argv[1], "--still") == 0;
    // Line buffering lets a script reading through a pipe see each step as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    plat::Screen& screen = plat::Screen::Get();
    screen.Open("ui-sample", 800, 600);
    SampleMainWindow main(!still);
    if (!main.Create(CRect(0, 0, 800, 600))) {
        std::fprintf(stderr, "ui-sample: cannot create the main window\n");
        return 1;
    }
    SetMainWindow(&main);
    std::printf("ready\n");
    const int status = plat::RunMessageLoop();
    screen.Close();
    return status;
}
