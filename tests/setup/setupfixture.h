#pragma once
// setupfixture.h: a temporary home for installer tests. The engine configuration, both
// registry roots, the programs menu, the desktop and the start-up folder all live inside it
// ($HOME, $XDG_CONFIG_HOME, $XDG_DATA_HOME, $LEDGORA_ENGINE_CONFIG), and a payload folder
// stands for the compiled-in resources.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/payload.h"
#include "tests/support/tempinstallation.h"

namespace setup_testing {

class SetupFixture : public ::testing::Test {
protected:
    SetupFixture();
    ~SetupFixture() override;

    QString home() const;
    QString installDir() const; // <home>/Ledgora
    QString payloadDir() const;
    QString desktop() const;
    QString programsMenu() const;
    // Writes a payload entry or script (Big5 text for scripts).
    void putEntry(const QString& name, const QByteArray& bytes);
    void putScript(const QString& name, const QString& text);
    setup::InstallScript parse(const QString& info);
    QString readFile(const QString& path) const;

    testing_support::TempInstallation m_temp;
    setup::PayloadSource m_payload;
    setup::RecordingLog m_log;

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    void setEnv(const char* name, const QString& value);
    std::vector<Saved> m_saved;
};

} // namespace setup_testing
