/*
 * Opens the screen, creates a main window of the same size over it and runs the message loop,
 * whose status becomes the exit code.
 */
#include "SampleWindows.h"

#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"

#include <cstdio>

int main()
{
    // Line buffering lets a waiting script see each line at once, even through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    plat::Screen& screen = plat::Screen::Get();
    screen.Open("ui-sample", 800, 600);
    SampleMainWindow main;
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
