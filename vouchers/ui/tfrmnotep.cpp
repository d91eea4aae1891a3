// tfrmnotep.cpp: the single voucher print window: its buttons, the voucher it takes from the
// voucher window at print time, and its life as one free window per voucher window.
// Invariants:
//   (1) A voucher window has at most one open print window (open() reuses a visible one).
//   (2) The voucher is read when 列印 is pressed, so the window prints what the voucher
//       window shows then, not what it showed when the print window opened.
//   (3) The print settings are written back whenever the window closes.
// States: open -print() with a document-> preview -> closed; open -exit()/close-> closed;
// a stop keeps it open.
// Print flow: vouchers/noteprint.h; the inputs: noteprintpanel.h.

#include "vouchers/ui/tfrmnotep.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "shell/displaydates.h"
#include "shell/ui/windowplacement.h"
#include "vouchers/noteprintrows.h"
#include "vouchers/ui/noteprintpanel.h"
#include "vouchers/ui/tfrmnote.h"

namespace vouchers {

TfrmNoteP::TfrmNoteP(TfrmNOTE& voucherWindow, db::Database& company, shell::SessionContext& session,
                     shell::Prompter& prompter)
    : QWidget(&voucherWindow, Qt::Window), m_voucherWindow(&voucherWindow), m_session(session),
      m_printer(company, session, prompter) {
    setObjectName(QStringLiteral("TfrmNoteP"));
    setWindowTitle(caption());
    setAttribute(Qt::WA_DeleteOnClose);

    m_panel = new NotePrintPanel(NoteWindow::Single, company, prompter, this);
    m_print = new QPushButton(QStringLiteral("列印"), this);
    m_print->setObjectName(QStringLiteral("bnPrint"));
    m_exit = new QPushButton(QStringLiteral("離開"), this);
    m_exit->setObjectName(QStringLiteral("bnExit"));
    connect(m_print, &QPushButton::clicked, this, &TfrmNoteP::print);
    connect(m_exit, &QPushButton::clicked, this, &TfrmNoteP::exit);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);
}

TfrmNoteP::~TfrmNoteP() = default;

QString TfrmNoteP::caption() {
    return QStringLiteral("傳票列印");
}

TfrmNoteP* TfrmNoteP::open(TfrmNOTE& voucherWindow, db::Database& company,
                           shell::SessionContext& session, shell::Prompter& prompter) {
    TfrmNoteP* window = nullptr;
    // (1): a closed window waits for its deferred deletion invisible; it is not reused.
    const auto existing =
        voucherWindow.findChildren<TfrmNoteP*>(QString(), Qt::FindDirectChildrenOnly);
    for (TfrmNoteP* candidate : existing)
        if (candidate->isVisible())
            window = candidate;
    if (!window) {
        window = new TfrmNoteP(voucherWindow, company, session, prompter);
        shell::centreOver(window, &voucherWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void TfrmNoteP::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_panel->edDigit()->setFocus();
}

void TfrmNoteP::closeEvent(QCloseEvent* event) {
    m_panel->saveSettings(); // (3)
    QWidget::closeEvent(event);
}

void TfrmNoteP::print() {
    if (!m_voucherWindow)
        return;
    const Voucher& voucher = m_voucherWindow->service().current(); // (2)
    const QString date = shell::StoredToDisplayDate(voucher.header.notedate, m_session);
    const QString number = voucher.header.noteno;
    const QString kind = noteKindText(voucher.header.notedef);
    const NotePrintStop stop = m_panel->print([&](const NotePrintInputs& inputs) {
        return m_printer.printOne(date, number, kind, inputs);
    });
    if (stop != NotePrintStop::None)
        return;
    m_printer.finished();
    close();
}

void TfrmNoteP::exit() {
    m_printer.finished();
    close();
}

} // namespace vouchers
