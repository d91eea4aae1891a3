#pragma once
// accountmodels.h: the read-only grid models of the chart of accounts, each over a query the
// account store prepared (accounts/accountstore.h):
//   GroupModel    the group grid of the overview page (qrySBJH): one-character groups bold
//                 blue on yellow, two-character groups green, three-character groups blue
//   AccountModel  the account grid of the details page (qrySBJD): general-ledger rows
//                 ("000" with a ledger code) bold blue on yellow
//   PickerModel   the account picker's grid (qrySBJD2): general-ledger rows bold blue, and
//                 部門管理 as "是"/"否"
// data() formats per role and nothing else.

#include <QSqlQueryModel>

#include "accounts/account.h"

namespace accounts::ui {

class GroupModel : public QSqlQueryModel {
    Q_OBJECT
public:
    // Query columns: num_p, num_0, CName, FName, Memo (num_p is hidden by the window).
    enum Column { NumP, Num0, CName, FName, Memo, ColumnCount };

    explicit GroupModel(QObject* parent = nullptr);
    void reload(QSqlQuery&& query);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    AccountGroup groupAt(int row) const;
};

// The rows of AcSBJD as the account store reads them: what the account grid and the picker
// share.
class AccountRowsModel : public QSqlQueryModel {
    Q_OBJECT
public:
    enum Column {
        Num0,
        Num1,
        Num2,
        CName,
        FName,
        Dptma,
        Detail,
        Memo,
        Code,
        Cdate,
        Cuser,
        Udate,
        Uuser,
        ColumnCount
    };

    using QSqlQueryModel::QSqlQueryModel;

protected:
    // The general-ledger row of an account ("000"), shown bold blue.
    bool isGeneralLedgerRow(int row) const;
};

class AccountModel : public AccountRowsModel {
    Q_OBJECT
public:
    // The window shows Num1, Num2, CName, FName, Memo.
    explicit AccountModel(QObject* parent = nullptr);
    void reload(QSqlQuery&& query);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Account accountAt(int row) const;
    // The row of an account key, or -1.
    int rowOf(const AccountKey& key) const;
};

class PickerModel : public AccountRowsModel {
    Q_OBJECT
public:
    // Query columns: the AcSBJD columns then CName_1 (ColumnCount here hides the base's); the
    // picker shows Num1, Num2, CName, CName1 (科目層級) and Dptma (部門管理 as 是/否).
    enum PickerColumn { CName1 = AccountRowsModel::ColumnCount, ColumnCount };

    explicit PickerModel(QObject* parent = nullptr);
    void reload(QSqlQuery&& query);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    AccountWithGroup accountAt(int row) const;
};

} // namespace accounts::ui
