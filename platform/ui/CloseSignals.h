#pragma once

namespace plat {

// SIGTERM and SIGINT become a close request of the main window (see
// InjectCloseRequest), delivered through the event loop, so a program stopped
// from outside ends as if its user had closed it. Installed once; later calls
// do nothing.
void InstallCloseSignals();

} // namespace plat
