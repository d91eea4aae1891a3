// accountmodels.cpp: display roles of the chart-of-accounts grids.
// Invariant: (1) colours and weights depend only on the row's codes (group length, "000").

#include "accounts/ui/accountmodels.h"

#include <QBrush>
#include <QFont>
#include <QSqlRecord>

#include "accounts/accountstore.h"

namespace accounts::ui {

namespace {

// Gives the chart-of-accounts grids their colours, fonts and captions. Each model wraps a query
// the account store prepared: reload() installs it and names the columns, and data() answers the
// foreground, background and font roles from the codes of the same row, while every other role
// goes to QSqlQueryModel. AccountModel and PickerModel share AccountRowsModel's column numbers and
// its general-ledger test, so both must be given queries with the AcSBJD columns in that order.
// accountAt() and groupAt() turn a grid row back into a value for the windows.
QFont boldFont() {
    QFont f;
    f.setBold(true);
    return f;
}

// QSqlQueryModel fetches rows in batches as the view scrolls; this loops until the whole result is
// in, so rowCount() counts every row.
void fetchAll(QSqlQueryModel& model) {
    while (model.canFetchMore())
        model.fetchMore();
}

} // namespace

// --- Groups ---

GroupModel::GroupModel(QObject* parent) : QSqlQueryModel(parent) {}

void GroupModel::reload(QSqlQuery&& query) {
    setQuery(std::move(query));
    setHeaderData(Num0, Qt::Horizontal, QStringLiteral("科目層級"));
    setHeaderData(CName, Qt::Horizontal, QStringLiteral("層級名稱"));
    setHeaderData(FName, Qt::Horizontal, QStringLiteral("外文名稱"));
    setHeaderData(Memo, Qt::Horizontal, QStringLiteral("備註"));
}

QVariant GroupModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::FontRole)
        return QSqlQueryModel::data(index, role);
    // The style follows the length of the row's group code: "1" is bold blue on yellow, "11" is
    // dark green, and "111" or any other length is blue with the default background and font.
    const int length = QSqlQueryModel::data(this->index(index.row(), Num0)).toString().size();
    switch (role) {
    case Qt::ForegroundRole:
        if (length == 2)
            return QBrush(Qt::darkGreen);
        return QBrush(Qt::blue);
    case Qt::BackgroundRole:
        if (length == 1)
            return QBrush(Qt::yellow);
        return {};
    default:
        if (length == 1)
            return boldFont();
        return {};
    }
}

AccountGroup GroupModel::groupAt(int row) const {
    const QSqlRecord r = record(row);
    return {r.value(NumP).toString(), r.value(Num0).toString(), r.value(CName).toString(),
            r.value(FName).toString(), r.value(Memo).toString()};
}

// --- Account rows ---

bool AccountRowsModel::isGeneralLedgerRow(int row) const {
    // An exact, case-sensitive match of the sub-account code with kGeneralLedgerSub.
    return QSqlQueryModel::data(index(row, Num2)).toString() == QStringView(kGeneralLedgerSub);
}

// --- Accounts ---

AccountModel::AccountModel(QObject* parent) : AccountRowsModel(parent) {}

void AccountModel::reload(QSqlQuery&& query) {
    setQuery(std::move(query));
    fetchAll(*this); // rowOf() and the navigation buttons need the whole group
    setHeaderData(Num1, Qt::Horizontal, QStringLiteral("總帳科目"));
    setHeaderData(Num2, Qt::Horizontal, QStringLiteral("明細科目"));
    setHeaderData(CName, Qt::Horizontal, QStringLiteral("科目名稱"));
    setHeaderData(FName, Qt::Horizontal, QStringLiteral("外文名稱"));
    setHeaderData(Memo, Qt::Horizontal, QStringLiteral("備註"));
}

QVariant AccountModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::FontRole)
        return QSqlQueryModel::data(index, role);
    const QString ledger = QSqlQueryModel::data(this->index(index.row(), Num1)).toString();
    // Rows without a ledger code, or with any other sub-account code, keep the default style for
    // all three roles.
    if (ledger.isEmpty() || !isGeneralLedgerRow(index.row()))
        return {};
    switch (role) {
    case Qt::ForegroundRole:
        return QBrush(Qt::blue);
    case Qt::BackgroundRole:
        return QBrush(Qt::yellow);
    default:
        return boldFont();
    }
}

Account AccountModel::accountAt(int row) const {
    return AccountStore::accountFrom(record(row));
}

// A linear scan where the first match wins; the comparison ignores case like the store's upper()
// lookups, so the key "a01" finds the row "A01".
int AccountModel::rowOf(const AccountKey& key) const {
    for (int row = 0; row < rowCount(); ++row) {
        const QSqlRecord r = record(row);
        if (r.value(Num1).toString().compare(key.num_1, Qt::CaseInsensitive) == 0 &&
            r.value(Num2).toString().compare(key.num_2, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// --- Picker ---

PickerModel::PickerModel(QObject* parent) : AccountRowsModel(parent) {}

void PickerModel::reload(QSqlQuery&& query) {
    setQuery(std::move(query));
    setHeaderData(Num1, Qt::Horizontal, QStringLiteral("總帳科目"));
    setHeaderData(Num2, Qt::Horizontal, QStringLiteral("明細科目"));
    setHeaderData(CName, Qt::Horizontal, QStringLiteral("科目名稱"));
    setHeaderData(CName1, Qt::Horizontal, QStringLiteral("科目層級"));
    setHeaderData(Dptma, Qt::Horizontal, QStringLiteral("部門管理"));
}

QVariant PickerModel::data(const QModelIndex& index, int role) const {
    // Dptma is shown as the text from yesNoText, and every other display or edit role passes
    // through. The background role also passes through, so picker rows never turn yellow.
    if (role == Qt::DisplayRole && index.column() == Dptma)
        return yesNoText(QSqlQueryModel::data(index).toBool());
    if (role != Qt::ForegroundRole && role != Qt::FontRole)
        return QSqlQueryModel::data(index, role);
    if (!isGeneralLedgerRow(index.row()))
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(Qt::blue);
    return boldFont();
}

AccountWithGroup PickerModel::accountAt(int row) const {
    const QSqlRecord r = record(row);
    return {AccountStore::accountFrom(r), r.value(CName1).toString()};
}

} // namespace accounts::ui
