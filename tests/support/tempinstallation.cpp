// tempinstallation.cpp: points the configuration at a temporary folder and restores it.

#include "tests/support/tempinstallation.h"

#include <QDir>
#include <QStandardPaths>

namespace testing_support {

TempInstallation::TempInstallation() {
    // Whether each variable was set is kept apart from its value, so the destructor can tell unset
    // from empty and restore each one exactly.
    m_hadConfig = qEnvironmentVariableIsSet("LEDGORA_ENGINE_CONFIG");
    m_oldConfig = qgetenv("LEDGORA_ENGINE_CONFIG");
    m_hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_oldXdg = qgetenv("XDG_CONFIG_HOME");
    // The folder of engine.ini is created here so that it exists before anything writes there.
    QDir(m_dir.path()).mkpath(QStringLiteral("config/ledgora"));
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    qputenv("LEDGORA_ENGINE_CONFIG", engineConfig().toLocal8Bit());
}

TempInstallation::~TempInstallation() {
    // The variables are restored in this body, before the member QTemporaryDir removes the folder.
    if (m_hadConfig)
        qputenv("LEDGORA_ENGINE_CONFIG", m_oldConfig);
    else
        qunsetenv("LEDGORA_ENGINE_CONFIG");
    if (m_hadXdg)
        qputenv("XDG_CONFIG_HOME", m_oldXdg);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempInstallation::path(const QString& relative) const {
    return QDir(m_dir.path()).filePath(relative);
}

QString TempInstallation::engineConfig() const {
    return path(QStringLiteral("config/ledgora/engine.ini"));
}

} // namespace testing_support
