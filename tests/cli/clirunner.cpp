// clirunner.cpp: starts ledgora-cli and collects what it printed.
// Invariant: (1) $LEDGORA_PASSWORD of the test's own environment never reaches the program.

#include "tests/cli/clirunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/support/companyfixture.h"
#include "tests/support/testengine.h"

namespace cli_test {

// The child gets the system environment minus LEDGORA_PASSWORD, plus a private runtime directory.
// So only envPassword can give the program a password.
std::unique_ptr<QProcess> startCli(testing_support::CompanyFixture& fx, const QStringList& args,
                                   const QString& envPassword) {
    const QString runtime = fx.installation().path(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Owner-only access on the runtime directory keeps Qt from warning about it on standard error,
    // which the tests read.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable is removed first, so a null envPassword leaves it unset rather than inherited.
    // An empty but non-null one still sets it, to an empty value.
    env.remove(QStringLiteral("LEDGORA_PASSWORD"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (!envPassword.isNull())
        env.insert(QStringLiteral("LEDGORA_PASSWORD"), envPassword);
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(LEDGORA_CLI), args);
    // A failed start is recorded as a non-fatal expectation, and the process is returned anyway.
    EXPECT_TRUE(p->waitForStarted(10'000));
    return p;
}

CliRun runCli(testing_support::CompanyFixture& fx, const QStringList& args,
              const QString& envPassword, const QByteArray& input) {
    const auto p = startCli(fx, args, envPassword);
    // The input is written and the write channel closed, so a program reading standard input sees
    // end of file instead of waiting. With the default empty input it sees end of file at once.
    p->write(input);
    p->closeWriteChannel();
    // Waits up to 60 seconds. On a timeout the failure is recorded, and the exit code and output
    // are read as they stand.
    EXPECT_TRUE(p->waitForFinished(60'000));
    return {p->exitCode(), QString::fromUtf8(p->readAllStandardOutput()),
            QString::fromUtf8(p->readAllStandardError())};
}

std::optional<QString> inCompanyDirectory(testing_support::CompanyFixture& fx,
                                          const QString& name) {
    // A server company returns nullopt, so callers skip their own-folder check.
    if (testing_support::onServer())
        return std::nullopt;
    return QDir(fx.companyDir()).filePath(name);
}

} // namespace cli_test
