// programstart.cpp: starting, waiting for and ending programs named by the scripts.

#include "setup/programstart.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace setup {
namespace {

constexpr int kSecond = 1000;

core::Status checkProgram(const QString& path) {
    if (!QFileInfo(path).isFile())
        return core::makeError(core::ErrorCode::NotFound, QStringLiteral("檔案不存在"));
    return {};
}

} // namespace

core::Result<std::unique_ptr<QProcess>> startProgram(const QString& path) {
    if (auto ok = checkProgram(path); !ok)
        return ok.error();
    auto process = std::make_unique<QProcess>();
    process->setProgram(QFileInfo(path).absoluteFilePath());
    process->setWorkingDirectory(QFileInfo(path).absolutePath());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted())
        return core::makeError(core::ErrorCode::Failed, process->errorString());
    return process;
}

core::Status startDetachedProgram(const QString& path) {
    if (auto ok = checkProgram(path); !ok)
        return ok;
    QProcess process;
    process.setProgram(QFileInfo(path).absoluteFilePath());
    process.setWorkingDirectory(QFileInfo(path).absolutePath());
    if (!process.startDetached())
        return core::makeError(core::ErrorCode::Failed, process.errorString());
    return {};
}

void waitForProgram(QProcess& process, int seconds) {
    for (int i = 0; i < seconds; ++i) {
        QCoreApplication::processEvents();
        if (process.state() == QProcess::NotRunning || process.waitForFinished(kSecond))
            return;
    }
}

void settleAndEndProgram(QProcess& process) {
    // There is no portable "idle for input" state: the program settles for a second.
    QCoreApplication::processEvents();
    if (process.waitForFinished(kSecond))
        return;
    for (int i = 0; i < 10 && process.state() != QProcess::NotRunning; ++i) {
        process.terminate();
        process.waitForFinished(kSecond);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kSecond);
    }
}

} // namespace setup
