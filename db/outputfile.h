#pragma once
// outputfile.h: every output file is written whole or not at all. The bytes go to a temporary
// file beside the target, which is flushed to the disk and renamed over the target only when
// everything was written; a failure (disk full, read-only folder, I/O error, a writer that
// gives up) removes the temporary file and leaves an earlier file at the target as it was.
// Before anything is opened the target passes the output-target rule (db/outputtarget.h).
//
//   core::Status ok = db::writeOutputFile(path, [&](QIODevice& out) {
//       out.write(bytes);
//       return core::Status();
//   });
//
// Errors: the rule's refusal (ErrorCode::Invalid); a failed write or rename is ErrorCode::Io
// with "無法寫入檔案「path」：" and the reason; a writer's own error is passed on.

#include <functional>

#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include "core/result.h"

namespace db {

// One output file being written. States: closed -open()-> writing -commit()/cancel()->
// closed; destroying it while writing is a cancel.
class OutputFile {
public:
    explicit OutputFile(const QString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& path() const { return m_path; }
    // Checks the target and opens the temporary file.
    core::Status open(QIODevice::OpenMode mode = QIODevice::WriteOnly);
    // The temporary file; valid between open() and commit().
    QIODevice& device() { return m_file; }
    // Syncs the temporary file and renames it over the target; refused when any write failed.
    core::Status commit();
    void cancel() { m_file.cancelWriting(); }
    // Whether a write to the temporary file failed (the reason is device().errorString()).
    bool writeFailed() const { return m_file.error() != QFileDevice::NoError; }

private:
    QString m_path;
    QSaveFile m_file;
};

// The failure to write `path` as the user reads it: "無法寫入檔案「path」：reason".
core::Error outputFailure(const QString& path, const QString& reason);

// Opens `path`, runs `write` on the temporary file and commits it when `write` succeeded.
core::Status writeOutputFile(const QString& path,
                             const std::function<core::Status(QIODevice&)>& write);
// For writers that take a file name (libxlsxwriter): `write` writes the file named by its
// argument, a fresh temporary name beside `path`, which is then synced and renamed over it.
core::Status writeOutputFileByName(const QString& path,
                                   const std::function<core::Status(const QString&)>& write);

} // namespace db
