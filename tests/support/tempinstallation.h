#pragma once
// tempinstallation.h: a temporary installation folder for one test. While it lives, the
// engine configuration ($LEDGORA_ENGINE_CONFIG) and the user's configuration directory
// ($XDG_CONFIG_HOME) point inside it, so no test reads or writes a real data folder or the
// user's settings. The folder is removed when the object goes.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TempInstallation {
public:
    TempInstallation();
    ~TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    // Absolute path of a file or folder under the root ("SysData", "DB/Comp1").
    QString path(const QString& relative) const;
    QString engineConfig() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    QByteArray m_oldXdg;
    bool m_hadConfig = false;
    bool m_hadXdg = false;
};

} // namespace testing_support
