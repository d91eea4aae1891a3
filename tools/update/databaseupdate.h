#pragma once
// databaseupdate.h: bringing every registered company's database up to the table set the
// main program expects.
// Seven passes, in this order, each visiting every registry record in the registry's order:
//   1-5 "NBkNM.DB", "NBank.DB", "NGetD.DB", "NPayD.DB", "CusData.DB"  (template set Asst)
//   6   "acShare.DB": the fields NGBill and NPBill
//   7   "RpSign.DB"                                                  (template set RpBook)
// Invariants:
//   (1) A missing table is added with every missing table of its template set at once
//       (layouts from the catalogue, shipped rows from the template data), so a later pass
//       for a table of the same set reads "已新增過！". Existing tables are never touched.
//   (2) One company and one pass is one transaction: a table appears with its rows or not at
//       all.
//   (3) A company without a database (no folder, no company.db, no Directory) cannot receive
//       a table: its row reads "**新增失敗！**"; pass 6 gives the missing-AcShare message.
//   (4) A run repeated after a complete one changes nothing and reads "已新增過！" and
//       "已更新過！" throughout.
//   (5) Any other failure (the registry, an engine error) stops the run at once with
//       kUpdateFailed through the prompter; what was done stays.
//   (6) Absolute registry directories are used as they stand (db/directoryresolution.h).

#include <functional>

#include <QList>
#include <QString>

#include "core/result.h"
#include "db/companyregistry.h"

namespace shell {
class Prompter;
}

namespace dbupdate {

inline const QString kAdded = QStringLiteral("新增成功！");
inline const QString kAlreadyAdded = QStringLiteral("已新增過！");
inline const QString kAddFailed = QStringLiteral("**新增失敗！**");
inline const QString kUpdated = QStringLiteral("更新成功！");
inline const QString kAlreadyUpdated = QStringLiteral("已更新過！");
inline const QString kUpdateFailed =
    QStringLiteral(" 資料庫更新失敗！建議您從新開機\n\r\n\r         再執行資料庫更新");

// One row of the result list: the company's Name, the table as the tool names it, the outcome.
struct UpdateRow {
    QString company; // n1
    QString table;   // n2
    QString outcome; // n3
    bool operator==(const UpdateRow&) const = default;
};

// The message of a company whose folder has no AcShare.
QString missingShareMessage(const QString& companyName);

using RowSink = std::function<void(const UpdateRow&)>;

// Runs the seven passes over `registry`; every row also goes to `sink` as it is made.
core::Result<QList<UpdateRow>> updateDatabases(const db::Registry& registry,
                                               shell::Prompter& prompter, const RowSink& sink = {});
// The same over the registry of the AccSysData alias of this process's engine configuration.
core::Result<QList<UpdateRow>> updateDatabases(shell::Prompter& prompter, const RowSink& sink = {});

} // namespace dbupdate
