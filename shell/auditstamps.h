#pragma once
// auditstamps.h: the creation and change stamps of maintained records.
//   stampNew:     Cuser := CurrentUserId, Cdate := WorkDateText (a record being inserted)
//   stampChanged: Uuser := CurrentUserId, Udate := WorkDateText (a record being updated)
// The tables spell the stamp fields differently (`Cdate`, `cdate`, `CDate`); the row keeps
// one key per field: a key that names the same field in another letter case is replaced,
// so the row writers of db/database.h never see a field twice.
// Used for `Depart`, `project`, `Company`, `User`, and (stampNew alone) `AcBLCE` rows.

#include <QString>
#include <QVariantMap>

namespace shell {

struct SessionContext;

void stampNew(QVariantMap& row, const SessionContext& session);
void stampChanged(QVariantMap& row, const SessionContext& session);

// Sets `field` in `row`, replacing any key that differs from it only in letter case.
void setField(QVariantMap& row, const QString& field, const QVariant& value);

} // namespace shell
