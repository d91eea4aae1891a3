#pragma once
// formparts.h: small pieces the voucher and template windows build alike: a read-only text
// box, the stamps line, and a tool bar of named actions.

#include <utility>

#include <QHash>
#include <QString>

#include "vouchers/voucher.h"

class QAction;
class QLineEdit;
class QTableView;
class QToolBar;
class QWidget;

namespace shell {
struct SessionContext;
}

namespace vouchers {

QLineEdit* readOnlyEdit(QWidget* parent, const QString& objectName);

// "建檔日期：… 建檔人員：… 修改日期：… 修改人員：…" with the dates in display form.
QString stampText(const Stamps& stamps, const shell::SessionContext& session);

// The columns of a voucher line grid: 科目名稱 and 摘要 share the spare width, 金額 holds 12
// digits with separators and four decimals, cells do not wrap; the widths the user drags are
// kept under `windowKey` (shell/ui/windowplacement.h).
void layOutLineColumns(QTableView* grid, const QString& windowKey);

QAction* addNamedAction(QToolBar* bar, const char* name, const char* caption);

// Adds one action per (object name, caption) to `bar`; the actions by object name.
template <std::size_t N>
QHash<QString, QAction*> addToolActions(QToolBar* bar,
                                        const std::pair<const char*, const char*> (&items)[N]) {
    QHash<QString, QAction*> actions;
    for (const auto& [name, caption] : items)
        actions.insert(QString::fromLatin1(name), addNamedAction(bar, name, caption));
    return actions;
}

} // namespace vouchers
