#pragma once
// testengine.h: which engine the company of a test lives on. ctest runs the storage,
// posting, numbering, concurrency and backup suites twice: as they are (a company
// directory) and with LEDGORA_TEST_ENGINE=postgresql, where every CompanyFixture keeps its
// company in a fresh database of the server the PG* variables name (dropped afterwards).
// Without a server those runs skip every test, saying why; with LEDGORA_TEST_PG=required
// (scripts/test, inside a throw-away cluster) a missing server fails them instead.

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

bool onServer();
// A new, empty server database's address (postgresql:///ledgora_t_<pid>_<n>_<random>).
QString newServerDatabaseAddress();
// Where a test's own fresh company database goes: a temporary directory, or on the server
// a new database, dropped when the object goes.
class ScratchLocation {
public:
    ScratchLocation();
    ~ScratchLocation();
    ScratchLocation(const ScratchLocation&) = delete;
    ScratchLocation& operator=(const ScratchLocation&) = delete;
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_server.isEmpty() ? m_dir.path() : m_server; }

private:
    QTemporaryDir m_dir;
    QString m_server;
};

// Registers the gtest environment that checks the server once before the tests run. A
// program started with --engine=postgresql (the pg.* tests) sets LEDGORA_TEST_ENGINE first.
void addEngineEnvironment();

} // namespace testing_support
