// setupfixture.cpp: the temporary home of installer tests.

#include "tests/setup/setupfixture.h"

#include <QDir>
#include <QFile>

#include "platform/big5.h"
#include "setup/scripttext.h"

namespace setup_testing {

// Builds the installer tests' temporary home: the payload and home folders are created, and HOME
// and XDG_DATA_HOME point into it. m_payload is initialized from m_temp, which works because
// m_temp is declared first. setEnv records each variable's former state before overwriting it, and
// the destructor puts those states back. The remaining helpers return paths under the home folder,
// write payload entries, and parse scripts while logging to m_log.
SetupFixture::SetupFixture() : m_payload(m_temp.path(QStringLiteral("payload"))) {
    QDir().mkpath(payloadDir());
    QDir().mkpath(home());
    setEnv("HOME", home());
    setEnv("XDG_DATA_HOME", home() + QStringLiteral("/.local/share"));
}

SetupFixture::~SetupFixture() {
    // Walking the saved list backwards means a variable set twice ends with the value it had
    // before the first set.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->wasSet)
            qputenv(it->name, it->value);
        else
            qunsetenv(it->name);
    }
}

void SetupFixture::setEnv(const char* name, const QString& value) {
    // wasSet tells an unset variable from one set to an empty value, since qgetenv returns empty
    // for both.
    m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    qputenv(name, value.toLocal8Bit());
}

QString SetupFixture::home() const {
    return m_temp.path(QStringLiteral("home"));
}
QString SetupFixture::installDir() const {
    return home() + QStringLiteral("/Ledgora");
}
QString SetupFixture::payloadDir() const {
    return m_temp.path(QStringLiteral("payload"));
}
QString SetupFixture::desktop() const {
    return home() + QStringLiteral("/Desktop");
}
QString SetupFixture::programsMenu() const {
    return home() + QStringLiteral("/.local/share/applications");
}

// A failed open ends only this helper; WriteOnly truncates an existing entry of the same name.
void SetupFixture::putEntry(const QString& name, const QByteArray& bytes) {
    QFile file(QDir(payloadDir()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Scripts are stored as Big5 bytes, so text that cannot be encoded fails the assertion.
void SetupFixture::putScript(const QString& name, const QString& text) {
    const auto bytes = platform::toBig5(text);
    ASSERT_TRUE(bytes.ok());
    putEntry(name, *bytes);
}

setup::InstallScript SetupFixture::parse(const QString& info) {
    return setup::parseInstallScript(setup::scriptLines(info), setup::kInstallerKinds, m_log);
}

QString SetupFixture::readFile(const QString& path) const {
    QFile file(path);
    // A file that cannot be opened reads as an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace setup_testing
