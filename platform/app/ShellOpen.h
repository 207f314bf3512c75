#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

// What the desktop is asked to open for `target`, or nothing when it is
// refused. Accepted: an http or https address; an internet-shortcut file
// (".url", its "URL=" line, which must itself be http or https); a local,
// non-executable file inside `programDir`. Windows separators in a local
// path are taken as folder separators.
std::optional<std::string> ResolveShellTarget(const std::string& target, const std::filesystem::path& programDir);

// Hands the resolved target to xdg-open as its one argument, without a
// shell, and does not wait for it. Returns false when refused or when the
// launcher cannot be started.
bool ShellOpen(const std::string& target, const std::filesystem::path& programDir);

// Starts an executable file with no arguments, detached, without a shell and
// without waiting for it. Returns false when there is no such executable
// file or it could not be started.
bool StartProgram(const std::filesystem::path& program);

} // namespace plat
