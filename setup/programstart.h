#pragma once
// programstart.h: starting a program named by a script. The program is started directly,
// never through a shell, with no arguments and its own folder as the working folder.
//
//   auto started = setup::startProgram(path);   // NotFound for a missing file
//   if (started) setup::waitForProgram(**started, 30);

#include <memory>

#include <QProcess>
#include <QString>

#include "core/result.h"

namespace setup {

// Starts the program and keeps it as a child; NotFound when the file does not exist,
// Failed when the system refuses to start it.
core::Result<std::unique_ptr<QProcess>> startProgram(const QString& path);
// Starts the program and lets it run on its own.
core::Status startDetachedProgram(const QString& path);
// Waits up to `seconds` one-second checks for the program to end, processing window events.
void waitForProgram(QProcess& process, int seconds);
// Lets the program settle a second, then ends it (up to ten tries, a second apart).
void settleAndEndProgram(QProcess& process);

} // namespace setup
