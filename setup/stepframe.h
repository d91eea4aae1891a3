#pragma once
// stepframe.h: the frame every step of the installer and the uninstaller shares: the status
// and first line when it begins, the completion line and an empty line when it succeeds.

#include <QString>

#include "setup/installlog.h"

namespace setup {

class StepFrame {
public:
    StepFrame(InstallLog& log, const QString& title, const QString& status, const QString& first)
        : m_log(log) {
        log.status(title + QLatin1Char(' ') + status);
        log.line(first);
    }
    // Logs `text` and fails the step.
    bool fail(const QString& text) {
        m_log.line(text);
        return false;
    }
    bool succeed(const QString& completion) {
        m_log.line(completion);
        m_log.line(QString());
        return true;
    }
    InstallLog& log() { return m_log; }

private:
    InstallLog& m_log;
};

} // namespace setup
