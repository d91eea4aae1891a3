// noteprintpanel.cpp: the shared inputs of the voucher print windows and the run of a print.
// Invariants: (1)-(3) of noteprintpanel.h;
//   (4) the hourglass and the progress window end on every way out of a print, before a
//       document is previewed.
// Settings storage: vouchers/noteprintsettings.h; signature block: report/ui/signaturepanel.h.

#include "vouchers/ui/noteprintpanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "platform/registry.h"
#include "report/signaturesettings.h"
#include "report/signaturestore.h"
#include "report/ui/previewwindow.h"
#include "report/ui/signaturepanel.h"
#include "shell/prompter.h"
#include "shell/ui/tmprogresswnd.h"
#include "shell/ui/waitcursor.h"
#include "vouchers/noteprintsettings.h"

namespace vouchers {

namespace {

constexpr int kNoteSignatureNames = 3;

QLineEdit* namedEdit(const char* name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

QButtonGroup* addRadioButtons(QGroupBox* box, const QStringList& items, int checked) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    if (QAbstractButton* first = group->button(checked))
        first->setChecked(true);
    return group;
}

NotePrintPanel::NotePrintPanel(NoteWindow window, db::Database& company, shell::Prompter& prompter,
                               QWidget* parent)
    : QWidget(parent), m_window(window), m_prompter(prompter),
      m_signatureStore(std::make_unique<report::SignatureStore>(company)),
      m_signatureSettings(std::make_unique<report::SignatureSettings>(
          *m_signatureStore, prompter,
          report::SignatureOptions{QStringLiteral("Note"), kNoteSignatureNames, {}, false})),
      m_preview([this](const report::Document& doc, QWidget* owner) {
          report::PreviewWindow::preview(doc, report::ZoomMode::PageWidth, m_prompter, owner);
      }) {
    build();
    loadSettings();
    updateEnabled();
}

NotePrintPanel::~NotePrintPanel() {
    // A window freed without closing (its voucher window or the main window went first)
    // still keeps what its user set.
    if (!m_saved)
        saveSettings();
}

void NotePrintPanel::build() {
    // Design values: what the edits show when the registry key cannot be opened.
    const NotePrintSettingsTexts design = settingsTexts(NotePrintSettings{});

    m_form = new QCheckBox(QStringLiteral("直接套印"), this);
    m_form->setObjectName(QStringLiteral("edForm"));
    connect(m_form, &QCheckBox::toggled, this, &NotePrintPanel::updateEnabled);

    m_digit = namedEdit("edDigit", design.Digit, this);
    auto* digitRow = new QHBoxLayout;
    digitRow->addWidget(new QLabel(QStringLiteral("金額部分之小數點後"), this));
    digitRow->addWidget(m_digit);
    digitRow->addWidget(new QLabel(QStringLiteral("位四捨五入"), this));
    digitRow->addStretch(1);

    m_paperBox = new QGroupBox(this);
    m_paperBox->setObjectName(QStringLiteral("edPaperSize"));
    m_paper = addRadioButtons(
        m_paperBox, {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("中一刀")},
        PaperMid);
    connect(m_paper, &QButtonGroup::idToggled, this, &NotePrintPanel::updateEnabled);

    m_margins = {namedEdit("edTop", design.MarginTop, this),
                 namedEdit("edBottom", design.MarginBottom, this),
                 namedEdit("edLeft", design.MarginLeft, this),
                 namedEdit("edRight", design.MarginRight, this)};
    const QStringList marginLabels{QStringLiteral("上邊界"), QStringLiteral("下邊界"),
                                   QStringLiteral("左邊界"), QStringLiteral("右邊界")};
    auto* paperGrid = new QGridLayout;
    for (int i = 0; i < m_margins.size(); ++i) {
        paperGrid->addWidget(new QLabel(marginLabels[i], this), i, 0);
        paperGrid->addWidget(m_margins[i], i, 1);
    }
    m_paperHeight = namedEdit("edPaperHeight", design.PaperHeight2, this);
    const int heightRow = static_cast<int>(m_margins.size());
    paperGrid->addWidget(new QLabel(QStringLiteral("中一刀紙張高度"), this), heightRow, 0);
    paperGrid->addWidget(m_paperHeight, heightRow, 1);
    paperGrid->addWidget(new QLabel(QStringLiteral("標準高度 139.5"), this), heightRow, 2);

    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(m_paperBox);
    paperRow->addLayout(paperGrid);
    paperRow->addStretch(1);

    m_signatures = new report::SignaturePanel(*m_signatureSettings, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    layout->addLayout(digitRow);
    layout->addLayout(paperRow);
    layout->addWidget(m_signatures);

    m_digit->installEventFilter(this);
    m_paperHeight->installEventFilter(this);
    for (QLineEdit* edit : m_margins)
        edit->installEventFilter(this);
}

// --- Settings ---

void NotePrintPanel::loadSettings() {
    platform::Registry registry(platform::RegistryRoot::CurrentUser);
    const std::optional<NotePrintSettings> loaded = loadNotePrintSettings(registry, m_window);
    if (!loaded)
        return; // the edits keep their design values
    const NotePrintSettingsTexts texts = settingsTexts(*loaded);
    m_digit->setText(texts.Digit);
    m_margins[0]->setText(texts.MarginTop);
    m_margins[1]->setText(texts.MarginBottom);
    m_margins[2]->setText(texts.MarginLeft);
    m_margins[3]->setText(texts.MarginRight);
    m_paperHeight->setText(texts.PaperHeight2);
}

void NotePrintPanel::saveSettings() {
    const NotePrintSettingsTexts texts{
        m_digit->text().trimmed(),      m_margins[0]->text().trimmed(),
        m_margins[1]->text().trimmed(), m_margins[2]->text().trimmed(),
        m_margins[3]->text().trimmed(), m_paperHeight->text().trimmed()};
    platform::Registry registry(platform::RegistryRoot::CurrentUser);
    // A key that cannot be written keeps its values: closing never fails because of it, and
    // the next window starts from what is stored.
    (void)saveNotePrintSettings(registry, m_window, texts);
    m_saved = true;
}

// --- Inputs and their rules ---

void NotePrintPanel::choosePaper(PaperItem item) {
    if (QAbstractButton* button = m_paper->button(item))
        button->setChecked(true);
}

void NotePrintPanel::updateEnabled() {
    const bool plain = !m_form->isChecked();
    m_paperBox->setEnabled(plain);
    for (QLineEdit* edit : m_margins)
        edit->setEnabled(plain);
    m_paperHeight->setEnabled(plain && m_paper->checkedId() == PaperMid);
}

NotePrintInputs NotePrintPanel::inputs() const {
    NotePrintInputs in;
    in.overprint = m_form->isChecked();
    in.digit = m_digit->text();
    switch (m_paper->checkedId()) {
    case PaperA4:
        in.paper.paper = report::PaperChoice::A4;
        break;
    case PaperLetter:
        in.paper.paper = report::PaperChoice::Letter;
        break;
    default:
        in.paper.paper = report::PaperChoice::Mid;
        break;
    }
    // The checks on leaving keep these numbers; a text typed without leaving its edit
    // falls back to the design value rather than to nonsense.
    auto mm = [](const QLineEdit* edit, double fallback) {
        return noteMillimetres(edit->text()).value_or(fallback);
    };
    const NotePaper design;
    in.paper.top = mm(m_margins[0], design.top);
    in.paper.bottom = mm(m_margins[1], design.bottom);
    in.paper.left = mm(m_margins[2], design.left);
    in.paper.right = mm(m_margins[3], design.right);
    in.paper.paperHeight = mm(m_paperHeight, design.paperHeight);
    in.setSignature(m_signatures->block());
    return in;
}

bool NotePrintPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the window (a message box, another program) is not leaving the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            checkOnLeaving(qobject_cast<QLineEdit*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

bool NotePrintPanel::checkOnLeaving(QLineEdit* edit) {
    if (!edit || m_checking)
        return true;
    QString message;
    if (edit == m_digit) {
        if (const std::optional<QString> digits = noteDigitText(edit->text())) {
            edit->setText(*digits);
            return true;
        }
        message = QString::fromUtf16(kNoteDigitExitMessage);
    } else {
        if (noteMillimetres(edit->text()))
            return true;
        message = QString::fromUtf16(kNoteNumberExitMessage);
    }
    // (2): the message box and the focus given back both move the focus; while this check
    // runs, leaving another edit is not checked.
    m_checking = true;
    const auto done = qScopeGuard([this] { m_checking = false; });
    m_prompter.warning(message);
    window()->activateWindow(); // back from the message box, also without a window manager
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

// --- Printing ---

NotePrintStop NotePrintPanel::print(const PrintCall& call) {
    NotePrintOutcome outcome;
    {
        const shell::WaitCursor busy;
        shell::TmProgressWnd progress(window());
        progress.setCaption(QString::fromUtf16(kNoteProgressCaption));
        const auto shown = progress.ShowScoped();
        outcome = call(inputs());
    }
    if (outcome.stop == NotePrintStop::Digit) {
        m_digit->setText(QStringLiteral("0"));
        window()->activateWindow();
        m_digit->setFocus();
    }
    if (outcome.stop != NotePrintStop::None)
        return outcome.stop;
    if (!outcome.document)
        return NotePrintStop::Failed; // nothing to show is no finished print
    m_preview(*outcome.document, window());
    return NotePrintStop::None;
}

} // namespace vouchers
