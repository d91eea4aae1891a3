// installlog.cpp: the log of the unattended runs.

#include "setup/installlog.h"

#include <cstdio>

namespace setup {

void PrintingLog::status(const QString& text) {}

void PrintingLog::line(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace setup
