// formparts.cpp: pieces shared by the voucher and template windows.

#include "vouchers/ui/formparts.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

#include "shell/displaydates.h"

namespace vouchers {

QLineEdit* readOnlyEdit(QWidget* parent, const QString& objectName) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setReadOnly(true);
    return e;
}

QString stampText(const Stamps& s, const shell::SessionContext& session) {
    return QStringLiteral("建檔日期：%1  建檔人員：%2  修改日期：%3  修改人員：%4")
        .arg(shell::FormatStoredDate(s.Cdate, session), s.Cuser,
             shell::FormatStoredDate(s.Udate, session), s.Uuser);
}

QAction* addNamedAction(QToolBar* bar, const char* name, const char* caption) {
    QAction* a = bar->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace vouchers
