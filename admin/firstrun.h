#pragma once
// firstrun.h: the four ways into a machine that has no usable installation (no engine
// configuration, an unreadable one, a registry that cannot be read, or no registered company
// with its data; db/installationcheck.h), apart from the first-run window
// (admin/ui/tfrmfirstrun.h):
//   1. the demo installation with the template company, in the default installation folder;
//   2. a company of one's own (db/newcompany.h), in the installation there is, or in a new
//      one laid down in the default folder when there is none;
//   3. an existing installation folder, its aliases registered (db/installation.h);
//   4. a company in a server database, registered in the installation there is (or a new one).
// Invariants:
//   (1) A refused step changes nothing that was there before it; the values of a new
//       company or a server company are checked before an installation is laid down for it.
//   (2) An installation that the engine configuration already reaches is never replaced: the
//       new company or the server company is added to its registry.

#include <QDate>
#include <QString>

#include "core/result.h"

namespace db {
class EngineConfig;
struct NewCompany;
struct InstallationCheck;
} // namespace db

namespace admin {

// Why the first-run window is shown, in the user's words; the check's own detail (paths, the
// engine's text) is for the window's tooltip, never the sentence a newcomer reads.
QString firstRunReason(const db::InstallationCheck& check);

// Where the first run lays down an installation: ledgora/demo under the user's data folder.
QString defaultInstallationDir();

core::Status createDemoInstallation(const QString& dir, QDate today = QDate::currentDate());
// Returns the new company's stored directory.
core::Result<QString> createOwnCompany(const db::NewCompany& company, const QString& dir,
                                       QDate today = QDate::currentDate());
core::Status openInstallation(const QString& dir);
// The engine configuration of the installation there is, or of a new one laid down at `dir`
// (the import 資料轉入 asks for it only once its source passed the checks).
core::Result<db::EngineConfig> installationFor(const QString& dir,
                                               QDate today = QDate::currentDate());
core::Result<QString> connectServerCompany(const QString& id, const QString& name,
                                           const QString& address, const QString& dir,
                                           QDate today = QDate::currentDate());

} // namespace admin
