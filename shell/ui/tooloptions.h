#pragma once
// tooloptions.h: the command line of the small maintenance programs (update, Velmic): --help
// and --version are answered before any window system is needed, so both work without a
// display. Exit codes as ledgora-cli: 0 after --help/--version, 2 usage.

#include <optional>

#include <QString>

namespace shell {

// Reads argv; returns the exit code when the program should end now, nullopt to go on.
std::optional<int> handleToolOptions(int argc, char** argv, const QString& program,
                                     const QString& description);

} // namespace shell
