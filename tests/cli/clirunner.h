#pragma once
// clirunner.h: runs the built ledgora-cli (LEDGORA_CLI) as a user would, inside a test's
// temporary installation, and hands back its exit code and output.
//   testing_support::CompanyFixture fx;
//   const CliRun r = runCli(fx, {"--user", "TAVRO", "--password", fx.demoPassword(), "whoami"});
// The environment is the test's (the installation's engine configuration) with its own
// runtime directory, so Qt prints nothing of its own on standard error.

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testing_support {
class CompanyFixture;
}
class QProcess;

namespace cli_test {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// `envPassword` (when not null) becomes $LEDGORA_PASSWORD; `input` goes to standard input.
CliRun runCli(testing_support::CompanyFixture& fx, const QStringList& args,
              const QString& envPassword = {}, const QByteArray& input = {});
// The same program started and left running, for a test that acts while it runs.
std::unique_ptr<QProcess> startCli(testing_support::CompanyFixture& fx, const QStringList& args,
                                   const QString& envPassword = {});

// A file in the company's data directory, where no output may go; none for a company on a
// server, which has no directory.
std::optional<QString> inCompanyDirectory(testing_support::CompanyFixture& fx, const QString& name);

} // namespace cli_test
