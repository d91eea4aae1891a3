#pragma once
// installationcheck.h: whether this process's engine configuration leads to an installation
// that can be signed in to, and why not. The main program opens its first-run window and
// ledgora-cli names init-installation when it cannot.
// Invariants:
//   (1) Usable: the AccSysData alias is there, the registry reads, and at least one
//       registered company has its data (a company.db in its folder, or a server address,
//       which is not reached here because it may need a password).
//   (2) Nothing is written.

#include <QString>

namespace db {

class EngineConfig;

enum class InstallationState {
    Usable,
    NoConfiguration, // no engine configuration, an unreadable one, or no AccSysData alias
    NoRegistry,      // the system directory or its registry cannot be read
    NoCompany,       // no registered company has its data
};

struct InstallationCheck {
    InstallationState state = InstallationState::Usable;
    QString detail; // what is missing, for the message
    bool usable() const { return state == InstallationState::Usable; }
};

InstallationCheck checkInstallation(const EngineConfig& config);
// The same through the engine configuration file of this process.
InstallationCheck checkInstallation();

} // namespace db
