// dialogbuttons.cpp: the confirming row of a small dialog.
#include "dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

// Only 取消 is connected here, so the confirming button does nothing until the caller connects it.
// Both buttons are parented to the dialog, and addLayout hands the row to `layout`.
QPushButton* addConfirmRow(QDialog* dialog, QVBoxLayout* layout, const QString& confirm) {
    auto* ok = new QPushButton(confirm, dialog);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    // The stretch placed before the buttons pushes them to the right.
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return ok;
}

} // namespace shell
