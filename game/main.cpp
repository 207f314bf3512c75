// chess: the game. Its files (the skin modules, the music, the splash
// pictures, the help page and the shortcuts) are found beside the program,
// which is the working folder while it runs.

#include "game/ChessApp.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        std::filesystem::current_path(program.parent_path(), error);
    if (error)
        std::fprintf(stderr, "chess: cannot work in the program's folder: %s\n", error.message().c_str());
    CChessApp app;
    return AfxWinMain(app);
}
