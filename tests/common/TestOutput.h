/*
 * Builds the path for a test's output file from the location of the running program and creates
 * the folder on the way.
 */
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// Where tests leave files for people to look at: <build>/test-output/.
inline std::string TestOutputPath(const std::string& name)
{
    char exe[4096] = {};
    // readlink adds no terminating zero, so n gives the length; if it fails, the system's
    // temporary folder serves instead.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::filesystem::path dir = n > 0 ? std::filesystem::path(std::string(exe, static_cast<std::size_t>(n)))
                                            .parent_path()
                                            .parent_path()
                                      : std::filesystem::temp_directory_path();
    dir /= "test-output";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return (dir / name).string();
}
