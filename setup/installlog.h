#pragma once
// installlog.h: where the installer and the uninstaller report: the status banner (the title,
// a blank and the step's name, composed by the caller) and the log, one line at a time. The window
// shows both and lets itself repaint; the unattended run prints the log lines; tests record them.

#include <QString>
#include <QStringList>

namespace setup {

class InstallLog {
public:
    virtual ~InstallLog() = default;
    virtual void status(const QString& text) = 0;
    virtual void line(const QString& text) = 0;
};

// Keeps every status and line (tests, the unattended run's summary).
class RecordingLog : public InstallLog {
public:
    void status(const QString& text) override { statuses << text; }
    void line(const QString& text) override { lines << text; }
    bool has(const QString& text) const { return lines.contains(text); }

    QStringList statuses;
    QStringList lines;
};

} // namespace setup

namespace setup {

// Prints each log line to standard output (the unattended runs).
class PrintingLog : public InstallLog {
public:
    void status(const QString& text) override;
    void line(const QString& text) override;
};

} // namespace setup
