#pragma once
// lookuppicker.h: the small modal look-up windows that pick one code from a list: the
// department (TfrmDeptW, "部門查詢視窗"), project (TfrmProjectW, "專案查詢視窗") and user
// (TfrmUserw, "會計人員查詢視窗") pickers. A double-click (for departments also Enter) picks
// the current row and ends the window with OK.
// Contract: picked() has a value only after a pick; a window closed any other way returns
// nothing and the caller leaves its fields unchanged.
//   if (auto name = TfrmUserw::pick(lookups, prompter, this)) edtUser->setText(*name);
// The lists: accounts/lookupstore.h. The account picker: tfrmsbjdw.h.

#include <optional>

#include <QDialog>
#include <QSqlQuery>
#include <QStringList>

#include "core/result.h"

class QSqlQueryModel;
class QTableView;

namespace shell {
class Prompter;
}

namespace accounts {
class LookupStore;
}

namespace accounts::ui {

class LookupPicker : public QDialog {
    Q_OBJECT
public:
    struct Spec {
        QString caption;
        QStringList headers; // one per query column
        int valueColumn = 0; // the column the caller reads
        bool enterPicks = false;
    };

    LookupPicker(core::Result<QSqlQuery> query, Spec spec, shell::Prompter& prompter,
                 QWidget* parent = nullptr);

    std::optional<QString> picked() const { return m_picked; }
    QTableView* grid() const { return m_grid; }
    // Picks the grid's current row (what a double-click does).
    void pickCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Spec m_spec;
    QSqlQueryModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    std::optional<QString> m_picked;
};

class TfrmDeptW : public LookupPicker {
    Q_OBJECT
public:
    TfrmDeptW(const LookupStore& lookups, shell::Prompter& prompter, QWidget* parent = nullptr);
    // Shows the picker modally; the picked `Deptno`.
    static std::optional<QString> pick(const LookupStore& lookups, shell::Prompter& prompter,
                                       QWidget* parent = nullptr);
};

class TfrmProjectW : public LookupPicker {
    Q_OBJECT
public:
    TfrmProjectW(const LookupStore& lookups, shell::Prompter& prompter, QWidget* parent = nullptr);
    // The picked `Prjno`.
    static std::optional<QString> pick(const LookupStore& lookups, shell::Prompter& prompter,
                                       QWidget* parent = nullptr);
};

class TfrmUserw : public LookupPicker {
    Q_OBJECT
public:
    TfrmUserw(const LookupStore& lookups, shell::Prompter& prompter, QWidget* parent = nullptr);
    // The picked user's `Name`.
    static std::optional<QString> pick(const LookupStore& lookups, shell::Prompter& prompter,
                                       QWidget* parent = nullptr);
};

} // namespace accounts::ui
