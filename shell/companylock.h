#pragma once
// companylock.h: who is using a company directory. Every signed-in run holds the company's
// lock shared (shell/dataservices.h takes it with the company connection); a restore, which
// replaces the files under everyone's feet, takes it exclusively. Neither waits: a restore
// while someone else is signed in, or a sign-in while a restore runs, is refused at once.
//
//   auto lock = shell::CompanyLock::exclusive(companyDir);
//   if (!lock) ...            // ErrorCode::Busy with the message to show
//
// The lock is an advisory lock of the operating system on the directory itself (flock on
// Linux), so nothing is written into the directory and the lock goes with the process: a
// run that is killed never leaves the company locked. Other processes that open company.db
// without signing in (the tools, tests) take no part. A company on a database server is
// locked the same way with a session advisory lock of the server, held by a connection of
// its own, so it too goes with the process.
// States: Unlocked -shared()/exclusive()-> Held -destruction or release()-> Unlocked.

#include <memory>

#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace shell {

class CompanyLock {
public:
    // Refused while another run holds the lock exclusively.
    static core::Result<CompanyLock> shared(const QString& companyDir);
    // Refused while any other run (or another lock of this run) holds the lock.
    static core::Result<CompanyLock> exclusive(const QString& companyDir);

    CompanyLock(CompanyLock&& other) noexcept;
    CompanyLock& operator=(CompanyLock&& other) noexcept;
    CompanyLock(const CompanyLock&) = delete;
    CompanyLock& operator=(const CompanyLock&) = delete;
    ~CompanyLock();

    void release();
    bool held() const { return m_handle >= 0 || m_server; }

private:
    explicit CompanyLock(int handle) : m_handle(handle) {}
    explicit CompanyLock(std::unique_ptr<db::Database> server);
    static core::Result<CompanyLock> take(const QString& companyDir, bool exclusively);
    static core::Result<CompanyLock> takeOnServer(const QString& address, bool exclusively);

    int m_handle = -1;
    std::unique_ptr<db::Database> m_server;
};

// The messages of the two refusals.
QString companyInUseText();     // a restore while others are signed in
QString companyRestoringText(); // a sign-in while a restore runs

} // namespace shell
