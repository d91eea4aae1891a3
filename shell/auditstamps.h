#pragma once
// auditstamps.h: the creation and change stamps of maintained records.
//   stampNew:     Cuser, Cdate := the stamp's user and date (a record being inserted)
//   stampChanged: Uuser, Udate := the stamp's user and date (a record being updated)
// The stamp is a value the caller passes: auditStampOf(session) is the signed-in user and the
// working date (CurrentUserId, WorkDateText), which is what the tables' rules stamp.
// The tables spell the stamp fields differently (`Cdate`, `cdate`, `CDate`); the row keeps
// one key per field: a key that names the same field in another letter case is replaced,
// so the row writers of db/database.h never see a field twice.
// Used for `Depart`, `project`, `Company`, `User`, and (stampNew alone) `AcBLCE` rows.

#include <QString>
#include <QVariantMap>

namespace shell {

struct SessionContext;

struct AuditStamp {
    QString user; // user ID
    QString date; // yyyymmdd
};

AuditStamp auditStampOf(const SessionContext& session);

void stampNew(QVariantMap& row, const AuditStamp& stamp);
void stampChanged(QVariantMap& row, const AuditStamp& stamp);

// Sets `field` in `row`, replacing any key that differs from it only in letter case.
void setField(QVariantMap& row, const QString& field, const QVariant& value);

} // namespace shell
