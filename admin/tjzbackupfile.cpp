// tjzbackupfile.cpp: the archive component's properties, events and error reporting.
// Invariants:
//   (1) Every error code clears the continue flag, so the running operation stops after the
//       chunk in hand and returns false.
//   (2) An operation reports its error once, at its end (ReadArchiveInfo at once): through
//       OnError, or the prompter's error box when OnError is unassigned.
//   (3) Percent stays within 0 to 100 whatever the byte counts (files grow while they are
//       archived; a damaged header may hold any TotalSize).
// States: see tjzbackupfile.h. Writing archives: tjzbackupfilewrite.cpp; reading and
// restoring them: tjzbackupfileread.cpp; the layout: archiveformat.h.

#include "admin/tjzbackupfile.h"

#include <algorithm>

#include <QCoreApplication>
#include <QThread>

#include "shell/prompter.h"

namespace admin {

TJzBackupFile::TJzBackupFile(shell::Prompter& prompter) : m_prompter(prompter) {}

void TJzBackupFile::setBackupMode(TBackupMode mode) {
    m_backupMode = mode;
    if (mode == TBackupMode::bmIncremental)
        m_setArchiveFlag = true;
}

void TJzBackupFile::setError(ArchiveError code, const QString& detail) {
    m_lastError = code;
    m_errorDetail = detail;
    m_continue = false;
}

void TJzBackupFile::reportError() {
    if (m_lastError == ArchiveError::None)
        return;
    QString text = archiveErrorMessage(m_lastError);
    if (!m_errorDetail.isEmpty())
        text += QStringLiteral("：") + m_errorDetail;
    if (OnError)
        OnError(*this, static_cast<int>(m_lastError), text);
    else
        m_prompter.error(text);
}

void TJzBackupFile::raiseProgress(const QString& fileName, qint64 done, qint64 total) {
    if (!OnProgress)
        return;
    const qint64 percent = total > 0 ? done * 100 / total : (done > 0 ? 100 : 0);
    bool proceed = true;
    OnProgress(*this, fileName, TPercentage(std::clamp<qint64>(percent, 0, 100)), proceed);
    if (!proceed)
        m_continue = false;
}

bool TJzBackupFile::askForVolume(int volume) {
    bool proceed = true;
    if (OnNeedDisk) {
        OnNeedDisk(*this, quint16(volume), proceed);
    } else {
        const QString text =
            QStringLiteral("請放置磁片 %1 ，完成後按「確定」按鈕繼續安裝").arg(volume);
        proceed = m_prompter.ask(text, shell::Buttons::OkCancel, shell::Answer::Yes, {}) ==
                  shell::Answer::Yes;
    }
    if (!proceed)
        m_continue = false;
    return proceed;
}

void TJzBackupFile::processMessages() {
    // Lets a Cancel button and repaints through; nothing to do without an event loop's
    // application object or away from its thread.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread())
        QCoreApplication::processEvents();
}

} // namespace admin
