// lookuppicker.cpp: the department, project and user pickers.
// Invariant: (1) m_picked is set only by a pick, which also accepts the dialog.

#include "accounts/ui/lookuppicker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/lookupstore.h"
#include "accounts/ui/readonlygrid.h"
#include "shell/prompter.h"
#include "shell/ui/windowplacement.h"

namespace accounts::ui {

// Shows a code list in a modal read-only grid and hands back one column of the row the user picks.
// The constructor lays out the grid and loads the query the store gave, pickCurrent() stores the
// chosen value and accepts, and each subclass's static pick() runs the window through runPicker().
// The subclasses differ only in their Spec: the caption, the column captions, which column to
// return and whether Enter picks.
LookupPicker::LookupPicker(core::Result<QSqlQuery> query, Spec spec, shell::Prompter& prompter,
                           QWidget* parent)
    : QDialog(parent), m_spec(std::move(spec)) {
    setWindowTitle(m_spec.caption);
    m_model = new QSqlQueryModel(this);
    m_grid = readOnlyGrid(m_model, this);
    m_grid->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(360, 320);
    connect(m_grid, &QTableView::doubleClicked, this, &LookupPicker::pickCurrent);

    // A failed query is reported and the window still opens, with an empty grid that nothing can
    // be picked from.
    if (!query) {
        prompter.error(query.error().detail);
        return;
    }
    m_model->setQuery(std::move(*query));
    // Captions are applied by position, with the first caption on the first query column.
    for (int c = 0; c < m_spec.headers.size(); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, m_spec.headers.at(c));
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void LookupPicker::pickCurrent() {
    const QModelIndex current = m_grid->currentIndex();
    // Without a current row nothing happens and the window stays open.
    if (!current.isValid())
        return;
    m_picked = m_model->record(current.row()).value(m_spec.valueColumn).toString();
    accept();
}

bool LookupPicker::eventFilter(QObject* watched, QEvent* event) {
    // This applies only to specs with enterPicks. Return and keypad Enter both pick, and returning
    // true keeps the key from the grid.
    if (watched == m_grid && m_spec.enterPicks && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pickCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

template <typename Picker>
std::optional<QString> runPicker(const LookupStore& lookups, shell::Prompter& prompter,
                                 QWidget* parent) {
    Picker picker(lookups, prompter, parent);
    shell::centreOver(&picker, parent);
    // pickCurrent() is the only call to accept() here, so an accepted window always has a value;
    // Esc or closing the window gives std::nullopt.
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.picked();
}

} // namespace

// Returns Deptno (column 0); this is the only picker where Enter picks.
TfrmDeptW::TfrmDeptW(const LookupStore& lookups, shell::Prompter& prompter, QWidget* parent)
    : LookupPicker(lookups.departmentsQuery(),
                   {QStringLiteral("部門查詢視窗"),
                    {QStringLiteral("部門代號"), QStringLiteral("部門名稱")},
                    0,
                    true},
                   prompter, parent) {}

std::optional<QString> TfrmDeptW::pick(const LookupStore& lookups, shell::Prompter& prompter,
                                       QWidget* parent) {
    return runPicker<TfrmDeptW>(lookups, prompter, parent);
}

// Returns Prjno (column 0); only a double-click picks.
TfrmProjectW::TfrmProjectW(const LookupStore& lookups, shell::Prompter& prompter, QWidget* parent)
    : LookupPicker(lookups.projectsQuery(),
                   {QStringLiteral("專案查詢視窗"),
                    {QStringLiteral("專案代號"), QStringLiteral("專案名稱")},
                    0,
                    false},
                   prompter, parent) {}

std::optional<QString> TfrmProjectW::pick(const LookupStore& lookups, shell::Prompter& prompter,
                                          QWidget* parent) {
    return runPicker<TfrmProjectW>(lookups, prompter, parent);
}

// Returns column 1, the user's Name, not the ID in column 0; Enter does not pick.
TfrmUserw::TfrmUserw(const LookupStore& lookups, shell::Prompter& prompter, QWidget* parent)
    : LookupPicker(lookups.usersQuery(),
                   {QStringLiteral("會計人員查詢視窗"),
                    {QStringLiteral("代號"), QStringLiteral("姓名")},
                    1,
                    false},
                   prompter, parent) {}

std::optional<QString> TfrmUserw::pick(const LookupStore& lookups, shell::Prompter& prompter,
                                       QWidget* parent) {
    return runPicker<TfrmUserw>(lookups, prompter, parent);
}

} // namespace accounts::ui
