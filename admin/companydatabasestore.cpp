// companydatabasestore.cpp: the statements a backup and a restore run on company.db
// (contract and the consistency argument in companydatabasestore.h).
// Invariants:
//   (1) Each function opens its own connection through db::Database and drops it before it
//       returns, so no lock outlives the call.
//   (2) The snapshot's path reaches SQL only as a bound value.

#include "admin/companydatabasestore.h"

#include <QDir>
#include <QFileInfo>

#include "db/database.h"
#include "db/schema.h"

namespace admin {
namespace {

constexpr auto kVacuumInto = "VACUUM INTO :path";
constexpr auto kReadSchema = "SELECT count(*) FROM sqlite_master";
constexpr auto kQuickCheck = "PRAGMA quick_check";

core::Error unsound(const QString& why) {
    return core::Error{core::ErrorCode::Refused,
                       QStringLiteral("備份檔中的公司資料庫（%1）%2，未回存任何檔案")
                           .arg(db::companyFileName(), why)};
}

} // namespace

core::Status snapshotCompanyDatabase(const QString& companyDir, const QString& snapshotPath) {
    auto db = db::Database::openCompany(companyDir, db::OpenMode::MustExist);
    if (!db)
        return db.error();
    auto copied = db->exec(QString::fromLatin1(kVacuumInto),
                           {{QStringLiteral("path"), QDir::toNativeSeparators(snapshotPath)}});
    if (!copied)
        return copied.error().within(QStringLiteral("snapshot of company.db"));
    return {};
}

core::Status settleCompanyDatabase(const QString& companyDir) {
    if (!QFileInfo::exists(QDir(companyDir).filePath(db::companyFileName())))
        return {};
    auto db = db::Database::openCompany(companyDir, db::OpenMode::MustExist);
    if (!db)
        return db.error();
    auto read = db->exec(QString::fromLatin1(kReadSchema));
    if (!read)
        return read.error().within(QStringLiteral("settle company.db"));
    return {};
}

core::Status checkCompanyDatabase(const QString& dir) {
    auto db = db::Database::openCompany(dir, db::OpenMode::MustExist);
    if (!db) // the engine reads the file as it opens it (its journal mode)
        return unsound(db.error().code == core::ErrorCode::Sql
                           ? QStringLiteral("已損壞或不是資料庫")
                           : QStringLiteral("無法開啟"));
    auto check = db->exec(QString::fromLatin1(kQuickCheck));
    if (!check || !check->next() || check->value(0).toString() != QStringLiteral("ok"))
        return unsound(QStringLiteral("已損壞或不是資料庫"));
    auto missing = db::missingTables(*db);
    if (!missing)
        return unsound(QStringLiteral("無法讀取"));
    if (missing->size() == db::tablesOf(db->scope()).size())
        return unsound(QStringLiteral("不含本系統的資料表"));
    if (!missing->isEmpty())
        return unsound(QStringLiteral("缺少資料表 ") + missing->join(QStringLiteral("、")));
    return {};
}

} // namespace admin
