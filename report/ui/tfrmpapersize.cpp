// tfrmpapersize.cpp: the paper dialogs: radio buttons for the papers (and the spreadsheet),
// OK and Cancel. A4 is chosen when the dialog opens.

#include "report/ui/tfrmpapersize.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "report/paperchoice.h"

namespace report {

TfrmPaperSize::TfrmPaperSize(bool offerSpreadsheet, QWidget* parent) : QDialog(parent) {
    // The object name tells the two dialogs apart: frmPaperSize1 is the one that offers the
    // spreadsheet.
    setObjectName(offerSpreadsheet ? QStringLiteral("frmPaperSize1")
                                   : QStringLiteral("frmPaperSize"));
    setWindowTitle(QStringLiteral("紙張選擇"));
    auto* box = new QGroupBox(QStringLiteral("紙張"), this);
    auto* boxLayout = new QVBoxLayout(box);
    m_choices = new QButtonGroup(this);
    struct Choice {
        PaperChoice choice;
        QString caption;
    };
    // Each radio's id in the button group is its PaperChoice cast to int, so answer() can map
    // checkedId() straight back to the choice. Each object name is "rb" followed by the answer
    // text.
    QList<Choice> choices{{PaperChoice::A4, QStringLiteral("A4")},
                          {PaperChoice::Letter, QStringLiteral("Letter")},
                          {PaperChoice::Mid, QStringLiteral("中一刀")}};
    // The spreadsheet entry is appended after the three papers, and only for TfrmPaperSize1.
    if (offerSpreadsheet)
        choices << Choice{PaperChoice::Excel, QStringLiteral("轉Excel檔")};
    for (const Choice& c : choices) {
        auto* radio = new QRadioButton(c.caption, box);
        radio->setObjectName(QStringLiteral("rb") + answerText(c.choice));
        m_choices->addButton(radio, static_cast<int>(c.choice));
        boxLayout->addWidget(radio);
    }
    // A4 is checked before the dialog is shown, so pressing OK without touching the radios answers
    // A4.
    m_choices->button(static_cast<int>(PaperChoice::A4))->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("確定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // accepted and rejected are wired to accept and reject so that result() records which button
    // closed the dialog. Closing the window also leaves result() as Rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
}

QString TfrmPaperSize::answer() const {
    // Only an accepted dialog with a checked radio answers. Cancel or closing the window gives an
    // empty string, and checkedId() is -1 when no radio is checked.
    if (result() != QDialog::Accepted || m_choices->checkedId() < 0)
        return {};
    return answerText(static_cast<PaperChoice>(m_choices->checkedId()));
}

QString TfrmPaperSize::ask(QWidget* parent) {
    // exec() blocks until the dialog closes, and answer() reads the result afterwards. This static
    // always builds the three-paper dialog; the spreadsheet choice needs TfrmPaperSize1::ask.
    TfrmPaperSize dialog(parent);
    dialog.exec();
    return dialog.answer();
}

QString TfrmPaperSize1::ask(QWidget* parent) {
    TfrmPaperSize1 dialog(parent);
    dialog.exec();
    return dialog.answer();
}

} // namespace report
