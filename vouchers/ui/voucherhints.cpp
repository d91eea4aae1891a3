// voucherhints.cpp: the voucher hints window and its remembered "下次不要再顯示" box.
// Invariants:
//   (1) The box's state is written when the window closes, whichever way it is closed.
//   (2) The setting lives in the placement file under "TfrmNOTE/HintsHidden"; nothing else
//       writes that key.
// The voucher window that opens it: tfrmnote.h.

#include "vouchers/ui/voucherhints.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "shell/ui/tmainform.h"

namespace vouchers {

namespace {

const QString kHiddenKey = QStringLiteral("TfrmNOTE/HintsHidden");

} // namespace

QString VoucherHints::caption() {
    return QStringLiteral("傳票作業提示");
}

VoucherHints::VoucherHints(QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption());
    auto* layout = new QVBoxLayout(this);
    auto* first = new QLabel(QStringLiteral("1. 若要輸入以前日期的傳票，請先輸入傳票日期。"), this);
    auto* second = new QLabel(QStringLiteral("2. 摘要欄位中請勿輸入雙引號（\"）。"), this);
    first->setObjectName(QStringLiteral("lblHint1"));
    second->setObjectName(QStringLiteral("lblHint2"));
    m_dontShow = new QCheckBox(QStringLiteral("下次不要再顯示"), this);
    m_dontShow->setObjectName(QStringLiteral("cbDontShow"));
    m_dontShow->setChecked(isHidden());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("確定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(m_dontShow);
    layout->addWidget(buttons);
}

bool VoucherHints::isHidden() {
    QSettings settings(shell::TMainForm::placementFile(), QSettings::IniFormat);
    return settings.value(kHiddenKey, false).toBool();
}

void VoucherHints::setHidden(bool hidden) {
    QSettings settings(shell::TMainForm::placementFile(), QSettings::IniFormat);
    settings.setValue(kHiddenKey, hidden);
}

bool VoucherHints::showUnlessHidden(QWidget* parent) {
    if (isHidden())
        return false;
    VoucherHints hints(parent);
    hints.exec();
    return true;
}

void VoucherHints::done(int result) {
    setHidden(m_dontShow->isChecked()); // (1)
    QDialog::done(result);
}

} // namespace vouchers
