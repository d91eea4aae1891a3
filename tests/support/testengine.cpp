// testengine.cpp: the engine of the test run and the server check before it.

#include "tests/support/testengine.h"

#include <atomic>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#include "db/database.h"

namespace testing_support {

namespace {

class ServerCheck : public ::testing::Environment {
public:
    void SetUp() override {
        const auto server = db::Database::open(
            db::TableScope::Work, QStringLiteral("postgresql:///postgres"), db::OpenMode::AsIs);
        if (server)
            return;
        const QString why = QStringLiteral("no database server (PGHOST/PGPORT/PGUSER): %1")
                                .arg(server.error().detail);
        if (qgetenv("LEDGORA_TEST_PG") == "required")
            FAIL() << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
};

} // namespace

bool onServer() {
    return qgetenv("LEDGORA_TEST_ENGINE") == "postgresql";
}

QString newServerDatabaseAddress() {
    static std::atomic<int> counter{0};
    return QStringLiteral("postgresql:///ledgora_t_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->bounded(1u << 24), 6, 16, QChar(u'0'));
}

ScratchLocation::ScratchLocation() {
    if (onServer())
        m_server = newServerDatabaseAddress();
}

ScratchLocation::~ScratchLocation() {
    if (!m_server.isEmpty())
        (void)db::dropServerDatabase(m_server);
}

void addEngineEnvironment() {
    // The pg.* tests name their engine on the command line; programs they start (ledgora-cli)
    // learn it from the environment.
    if (QCoreApplication::arguments().contains(QStringLiteral("--engine=postgresql")))
        qputenv("LEDGORA_TEST_ENGINE", "postgresql");
    if (onServer())
        ::testing::AddGlobalTestEnvironment(new ServerCheck);
}

} // namespace testing_support
