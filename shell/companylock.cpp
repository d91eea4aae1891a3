// companylock.cpp: the advisory lock on a company directory (contract in companylock.h).
// Invariants:
//   (1) One open handle per lock object; the lock lives exactly as long as the handle.
//   (2) Locks are taken without waiting (LOCK_NB): a refusal never hangs the caller.

#include "shell/companylock.h"

#include <utility>

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "db/database.h"
#include "db/serveraddress.h"

namespace shell {

QString companyInUseText() {
    return QStringLiteral("其他使用者正在使用此公司的資料，請所有使用者離開本系統後再執行回存作業");
}

QString companyRestoringText() {
    return QStringLiteral("此公司的資料正在回存中，請稍後再進入系統");
}

CompanyLock::CompanyLock(std::unique_ptr<db::Database> server) : m_server(std::move(server)) {}

// The lock uses a connection of its own, so the server's session lock lasts exactly as long as
// that connection. The try functions return false instead of waiting, and the fixed key is the
// same for every run.
core::Result<CompanyLock> CompanyLock::takeOnServer(const QString& address, bool exclusively) {
    auto connection = db::Database::openCompany(address);
    if (!connection)
        return connection.error();
    auto taken = connection->exec(
        exclusively
            ? QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended('company in use', 0))")
            : QStringLiteral(
                  "SELECT pg_try_advisory_lock_shared(hashtextextended('company in use', 0))"));
    if (!taken)
        return taken.error();
    // No row or a false value means a conflicting holder. Exclusive fails while anyone holds the
    // key, shared only while someone holds it exclusively.
    if (!taken->next() || !taken->value(0).toBool())
        return core::Error{core::ErrorCode::Busy,
                           exclusively ? companyInUseText() : companyRestoringText()};
    return CompanyLock(std::make_unique<db::Database>(std::move(connection).value()));
}

core::Result<CompanyLock> CompanyLock::take(const QString& companyDir, bool exclusively) {
    if (db::isServerAddress(companyDir))
        return takeOnServer(companyDir, exclusively);
    const QByteArray path = QFile::encodeName(QFileInfo(companyDir).absoluteFilePath());
    // O_DIRECTORY makes a path that is not a directory fail. O_CLOEXEC keeps child processes from
    // inheriting the handle and with it the lock.
    const int handle = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Any failure of open is reported as NotFound, whatever its cause.
    if (handle < 0)
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("the directory %1 does not exist").arg(companyDir)};
    // The handle is closed before refusing, so a refused take holds nothing.
    if (::flock(handle, (exclusively ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(handle);
        return core::Error{core::ErrorCode::Busy,
                           exclusively ? companyInUseText() : companyRestoringText()};
    }
    return CompanyLock(handle);
}

core::Result<CompanyLock> CompanyLock::shared(const QString& companyDir) {
    return take(companyDir, false);
}

core::Result<CompanyLock> CompanyLock::exclusive(const QString& companyDir) {
    return take(companyDir, true);
}

CompanyLock::CompanyLock(CompanyLock&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_server(std::move(other.m_server)) {}

CompanyLock& CompanyLock::operator=(CompanyLock&& other) noexcept {
    if (this != &other) {
        // The self-check keeps a self-assignment from releasing its own lock; otherwise the lock
        // held here is dropped before the other one is taken over.
        release();
        m_handle = std::exchange(other.m_handle, -1);
        m_server = std::move(other.m_server);
    }
    return *this;
}

CompanyLock::~CompanyLock() {
    release();
}

// Both members end up empty, so a second call, or the destructor after release(), does nothing.
void CompanyLock::release() {
    if (m_handle >= 0)
        ::close(m_handle); // closing the only handle drops the lock
    m_handle = -1;
    m_server.reset(); // so does closing the server connection
}

} // namespace shell
