#pragma once
// settingsstore.h: reading and writing the company's two one-record settings tables, `AcParam`
// and `AcShare`, as the CompanySettings value of the session context.
// Contract:
//   - readCompanySettings() fills every CompanySettings member from the field of the same name;
//     a table without its record is ErrorCode::NotFound naming the table; engine failures are
//     the engine errors of db/sqlerror.h.
//   - writeCompanySettings() stores every member back into the one record of each table (the
//     record is created when the table is empty), both tables in one transaction.
//     writeParamSettings() and writeShareSettings() write one of the records alone, with no
//     transaction of their own (a caller may hold one around them). The change
//     stamps `Udate`, `Uuser` and `Utime` are written from `stamp` when it is given; creation
//     stamps are written only on a created record. Field rules (width, Big5, required
//     `StartM`/`Dollar`) refuse a bad value with the codes of db/database.h and nothing is
//     written.
// The shared data services call these after sign-in and when the parameter window saves;
// the routines that read the value live in shell/commonroutines.h.

#include <optional>

#include <QString>

#include "core/result.h"
#include "shell/companysettings.h"

namespace db {
class Database;
}

namespace shell {

struct SessionContext;

struct SettingsStamp {
    QString date; // yyyymmdd (WorkDateText)
    QString user; // CurrentUserId
    QString time; // hh:mm:ss, eight characters
};

core::Result<CompanySettings> readCompanySettings(db::Database& db);
core::Status writeCompanySettings(db::Database& db, const CompanySettings& settings,
                                  const std::optional<SettingsStamp>& stamp = std::nullopt);
core::Status writeParamSettings(db::Database& db, const CompanySettings& settings,
                                const std::optional<SettingsStamp>& stamp = std::nullopt);
core::Status writeShareSettings(db::Database& db, const CompanySettings& settings,
                                const std::optional<SettingsStamp>& stamp = std::nullopt);
// The stamp of a change made now by the session's user on its working date.
SettingsStamp stampOf(const SessionContext& session);

} // namespace shell
