// formparts.cpp: pieces shared by the voucher and template windows.

#include "vouchers/ui/formparts.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

#include "shell/displaydates.h"
#include "shell/ui/windowplacement.h"
#include "vouchers/ui/voucherlinesmodel.h"

namespace vouchers {

// The new edit belongs to `parent`, which owns it.
QLineEdit* readOnlyEdit(QWidget* parent, const QString& objectName) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setReadOnly(true);
    return e;
}

// Both dates go through FormatStoredDate with the session; the user names are shown as stored.
QString stampText(const Stamps& s, const shell::SessionContext& session) {
    return QStringLiteral("建檔日期：%1  建檔人員：%2  修改日期：%3  修改人員：%4")
        .arg(shell::FormatStoredDate(s.Cdate, session), s.Cuser,
             shell::FormatStoredDate(s.Udate, session), s.Uuser);
}

void layOutLineColumns(QTableView* grid, const QString& windowKey) {
    using M = VoucherLinesModel;
    grid->setWordWrap(false);
    QHeaderView* header = grid->horizontalHeader();
    // Every column is first set to be resized by hand, then Name and Memo stretch to share the
    // spare width.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(M::Name, QHeaderView::Stretch);
    header->setSectionResizeMode(M::Memo, QHeaderView::Stretch);
    const QFontMetrics metrics(grid->font());
    // Room for the cell's margins and, while editing, the "…" button.
    const int pad = 2 * metrics.height();
    // Each fitted column gets whichever is wider: its sample text plus pad, or the header's own
    // size hint. This way a caption wider than the sample is never cut.
    auto fit = [&](int column, const QString& sample) {
        header->resizeSection(
            column, qMax(metrics.horizontalAdvance(sample) + pad, header->sectionSizeHint(column)));
    };
    fit(M::Seq, QStringLiteral("0000"));
    fit(M::Side, QStringLiteral("借/貸"));
    fit(M::Num1, QStringLiteral("00000"));
    fit(M::Num2, QStringLiteral("00000"));
    fit(M::Dept, QStringLiteral("00000"));
    fit(M::Amount, QStringLiteral("999,999,999,999.9999"));
    fit(M::Project, QStringLiteral("0000000000"));
    // Called only after the fitted widths are set.
    shell::rememberColumnWidths(header, windowKey);
}

QAction* addNamedAction(QToolBar* bar, const char* name, const char* caption) {
    QAction* a = bar->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace vouchers
