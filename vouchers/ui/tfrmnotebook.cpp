// tfrmnotebook.cpp: the batch voucher print window: the range inputs, the stops that name
// them, and Enter moving on from the date and number edits. Invariants: tfrmnotebook.h.
// Shared print inputs and the run of a print: noteprintpanel.h.

#include "vouchers/ui/tfrmnotebook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "vouchers/ui/noteprintpanel.h"

namespace vouchers {

namespace {

constexpr int kHelpTopic = 15;
// Indexed by the checked id of the kind buttons, so the order here must follow the order of the
// three labels passed to addRadioButtons below; range() turns id 0, 1 or 2 into "D", "C" or "T".
constexpr const char* kKindCodes[] = {"D", "C", "T"};

// The object name is what QObject::findChild matches, so each edit can be looked up by the same
// name its accessor in the header carries.
QLineEdit* namedEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* namedButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TfrmNoteBook::TfrmNoteBook(db::Database& company, shell::SessionContext& session,
                           shell::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_printer(company, session, prompter) {
    setObjectName(QStringLiteral("TfrmNoteBook"));
    setWindowTitle(caption());

    m_startDate = namedEdit("edStartDate", this);
    m_stopDate = namedEdit("edStopDate", this);
    // Both date edits share the session's mask; showEvent fills them through FitDigitsToMask with
    // this same mask, so the text it writes fits what the edit accepts.
    for (QLineEdit* date : {m_startDate, m_stopDate})
        date->setInputMask(session.DateEditMask);
    m_startNo = namedEdit("edStartNo", this);
    m_stopNo = namedEdit("edStopNo", this);
    m_outCode = new QCheckBox(QStringLiteral("含作廢傳票"), this);
    m_outCode->setObjectName(QStringLiteral("edOutCode"));

    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("開始日期"), this), 0, 0);
    range->addWidget(m_startDate, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("結束日期"), this), 0, 2);
    range->addWidget(m_stopDate, 0, 3);
    range->addWidget(new QLabel(QStringLiteral("開始單號"), this), 1, 0);
    range->addWidget(m_startNo, 1, 1);
    range->addWidget(new QLabel(QStringLiteral("結束單號"), this), 1, 2);
    range->addWidget(m_stopNo, 1, 3);
    range->addWidget(m_outCode, 2, 0, 1, 2);

    m_kindBox = new QGroupBox(this);
    m_kindBox->setObjectName(QStringLiteral("edReportName"));
    // The id each button gets here is the index into kKindCodes that range() reads back through
    // checkedId().
    m_kinds = addRadioButtons(m_kindBox,
                              {QStringLiteral("現金收入傳票"), QStringLiteral("現金支出傳票"),
                               QStringLiteral("轉帳傳票")},
                              0);

    auto* top = new QHBoxLayout;
    top->addLayout(range);
    top->addWidget(m_kindBox);
    top->addStretch(1);

    // The panel holds the print inputs shared with the single voucher window; print() hands it a
    // callback and reacts to the stop it returns, and closeEvent asks it to write its settings
    // back.
    m_panel = new NotePrintPanel(NoteWindow::Book, company, prompter, this);

    auto* bnPrint = namedButton("bnPrint", QStringLiteral("列印(&P)"), this);
    auto* bnExit = namedButton("bnExit", QStringLiteral("離開(&X)"), this);
    auto* bnHelp = namedButton("bnHelp", QStringLiteral("操作說明"), this);
    // Only these buttons start a print or close the window; Enter in the range edits only moves
    // the focus.
    connect(bnPrint, &QPushButton::clicked, this, &TfrmNoteBook::print);
    connect(bnExit, &QPushButton::clicked, this, &TfrmNoteBook::exit);
    connect(bnHelp, &QPushButton::clicked, this, [] { shell::showHelp(kHelpTopic); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bnPrint);
    buttons->addWidget(bnExit);
    buttons->addWidget(bnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Only the four text edits are filtered, so Enter on the check box, the kind buttons or the
    // push buttons keeps its normal behaviour.
    for (QLineEdit* edit : {m_startDate, m_stopDate, m_startNo, m_stopNo})
        edit->installEventFilter(this);
}

TfrmNoteBook::~TfrmNoteBook() = default;

QString TfrmNoteBook::caption() {
    return QStringLiteral("傳票憑證");
}

NoteRange TfrmNoteBook::range() const {
    NoteRange r;
    r.startDate = m_startDate->text();
    r.stopDate = m_stopDate->text();
    r.startNo = m_startNo->text();
    r.stopNo = m_stopNo->text();
    r.includeVoid = m_outCode->isChecked();
    const int kind = m_kinds->checkedId();
    // checkedId() is -1 when no button is checked, so any id outside 0..2 falls back to the first
    // code; for example -1 gives "D".
    r.notedef = QString::fromLatin1(kKindCodes[kind >= 0 && kind < 3 ? kind : 0]);
    return r;
}

bool TfrmNoteBook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Enter is taken; with Shift, Ctrl or another modifier held, the key reaches
        // the edit unchanged.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            focusNextChild(); // (3)
            // Returning true swallows the key, so the edit never handles the Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmNoteBook::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // (2): once, so that turning between the main window's tabs keeps what was typed.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // WorkDateText is in stored form; it is turned into display form and then fitted to the edit
    // mask before both edits take it.
    const QString today = shell::FitDigitsToMask(
        shell::StoredToDisplayDate(m_session.WorkDateText, m_session), m_session.DateEditMask);
    m_startDate->setText(today);
    m_stopDate->setText(today);
    m_startDate->setFocus();
}

void TfrmNoteBook::closeEvent(QCloseEvent* event) {
    m_panel->saveSettings(); // (4)
    QWidget::closeEvent(event);
}

void TfrmNoteBook::print() {
    // Read once before printing starts, so the callback prints the range as it stood when the
    // button was pressed, even if the panel asks questions in between.
    const NoteRange wanted = range();
    const NotePrintStop stop = m_panel->print(
        [&](const NotePrintInputs& inputs) { return m_printer.printRange(wanted, inputs); });
    switch (stop) {
    case NotePrintStop::None:
        // Only a print with no stop calls finished(); the window stays open with its inputs kept
        // for the next print.
        m_printer.finished();
        break;
    // Each number case empties just the edits it names and focuses the first of them, so the user
    // can retype without losing the dates, the kind or the void option.
    case NotePrintStop::BothNos:
        m_startNo->clear();
        m_stopNo->clear();
        m_startNo->setFocus();
        break;
    case NotePrintStop::StartNo:
        m_startNo->clear();
        m_startNo->setFocus();
        break;
    case NotePrintStop::StopNo:
        m_stopNo->clear();
        m_stopNo->setFocus();
        break;
    default:
        break; // the panel answered the decimals stop; the others leave the inputs as they are
    }
}

void TfrmNoteBook::exit() {
    // finished() runs before close(), and close() triggers closeEvent, which still saves the panel
    // settings.
    m_printer.finished();
    close();
}

} // namespace vouchers
