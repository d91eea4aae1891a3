// tfrmccomp.cpp: the company-selection window: panels, boxes, keys and colours; every
// decision goes to SignIn (shell/signin.h).
// Invariants:
//   (1) The registry is read once, after the window is up, so a refusal message and the
//       closing happen inside the window's own event loop (exec() always returns).
//   (2) Every key and mouse event of the window's controls passes eventFilter() first (the
//       window's key preview), so Alt+digit works whichever control has the focus.
//   (3) Only enabled panels react to clicks and Alt+digit.
// Splash and the start-up order: shell/ui/main.cpp.

#include "shell/ui/tfrmccomp.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

#include "db/templatecompany.h"
#include "platform/fonts.h"
#include "shell/dataservices.h"
#include "shell/ui/windowplacement.h"

namespace shell {

namespace {

// The user box forces capitals as the user types.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place as capitals and returns Acceptable for any input, so no keystroke
    // is refused and only the case changes: typing "ab1" leaves "AB1".
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Both the main Return key and the keypad Enter count; keypad Enter also carries
// Qt::KeypadModifier, which handleKey strips before it compares modifiers.
bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QString panelName(int number) {
    // Zero-pads the number to two digits, so panel 3 is named "pnCompany03" and panel 10
    // "pnCompany10".
    return QStringLiteral("pnCompany%1").arg(number, 2, 10, QChar(u'0'));
}

// "&1.Name" shown with its mnemonic underlined.
QString displayedCaption(const QString& caption) {
    // A caption shorter than two characters, or one not starting with '&', is only HTML-escaped.
    if (caption.size() < 2 || caption[0] != u'&')
        return caption.toHtmlEscaped();
    // For "&1.Acme Co" the '&' is dropped, "1" is wrapped in <u></u>, and ".Acme Co" is escaped
    // with its spaces turned into &nbsp; so that rich text keeps them.
    return QStringLiteral("<u>") + caption.mid(1, 1) + QStringLiteral("</u>") +
           caption.mid(2).toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
}

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    // Works on a copy of the widget's current palette so that every other role keeps its colour;
    // the change only takes effect once the palette is set back.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

TfrmCComp::TfrmCComp(SessionContext& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_signIn(session, prompter) {
    // The demo user and password are read once, at construction; double-clicks on the boxes in
    // eventFilter fill them in.
    const db::TemplateSettings demo = db::templateSettings();
    m_demoUser = demo.demoUserId;
    m_demoPassword = demo.demoPassword;
    build();
}

TfrmCComp::~TfrmCComp() = default;

QColor TfrmCComp::selectedPanelColor() {
    return QColor(0xFF, 0xFF, 0xC0);
}
QColor TfrmCComp::panelColor() {
    return QColor(0xE0, 0xE0, 0xE0);
}
QColor TfrmCComp::focusedBoxColor() {
    return QColor(0xFF, 0xFF, 0x80);
}
QColor TfrmCComp::boxColor() {
    return QColor(0xE0, 0xE0, 0xE0);
}

void TfrmCComp::build() {
    setObjectName(QStringLiteral("TfrmCComp"));
    setWindowTitle(selectionCaption());
    setWindowIcon(QApplication::windowIcon());
    setFont(platform::fontFor(QStringLiteral("細明體"), 11));

    auto* panels = new QVBoxLayout;
    panels->setSpacing(2);
    // Each panel starts disabled and painted unselected, and loadCompanies enables only those that
    // get a company. The "tag" property holds the 1-based number that a mouse press hands to
    // selectPanel. StrongFocus lets focusPanels put the keyboard on a panel.
    for (int n = 1; n <= kCompanyPanels; ++n) {
        auto* p = new QLabel(this);
        p->setObjectName(panelName(n));
        p->setProperty("tag", n);
        p->setFrameShape(QFrame::Panel);
        p->setLineWidth(2);
        p->setAutoFillBackground(true);
        p->setTextFormat(Qt::RichText);
        p->setMinimumHeight(26);
        p->setFocusPolicy(Qt::StrongFocus);
        p->setEnabled(false);
        paintPanel(p, false);
        m_panels[n - 1] = p;
        panels->addWidget(p);
    }

    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edUser"));
    m_user->setMaxLength(10);
    m_user->setValidator(new UpperCaseValidator(m_user));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setMaxLength(kMaxPasswordLength);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    for (QLineEdit* box : {m_user, m_password})
        paintBox(box, false);

    m_sure = new QPushButton(QStringLiteral("確定"), this);
    m_sure->setObjectName(QStringLiteral("bnSure"));
    // 確定 stays disabled until selectPanel succeeds, so it cannot be clicked before a company is
    // chosen.
    m_sure->setEnabled(false);
    m_close = new QPushButton(QStringLiteral("離開"), this);
    m_close->setObjectName(QStringLiteral("bnClose"));
    // Enter on 確定 signs in (Enter in the password box moves there); Enter in the boxes is
    // taken by the key handling below, so it never presses a button by itself.
    m_sure->setAutoDefault(true);
    m_close->setAutoDefault(false);
    connect(m_sure, &QPushButton::clicked, this, &TfrmCComp::signIn);
    connect(m_close, &QPushButton::clicked, this, &TfrmCComp::reject);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("使用者代號"), this), 0, 0);
    boxes->addWidget(m_user, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("使用者密碼"), this), 1, 0);
    boxes->addWidget(m_password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_sure);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addSpacing(8);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // The width is fixed at 560, while the height follows the layout's size hint for the panels,
    // boxes and buttons.
    resize(560, sizeHint().height());

    installEventFilter(this); // (2)
    // Only widgets that exist at this point get the filter, which is why this runs after every
    // control has been made.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TfrmCComp::paintPanel(QLabel* panel, bool selected) {
    setBackground(panel, QPalette::Window, selected ? selectedPanelColor() : panelColor());
    panel->setFrameShadow(selected ? QFrame::Sunken : QFrame::Raised);
}

void TfrmCComp::paintBox(QLineEdit* box, bool focused) {
    setBackground(box, QPalette::Base, focused ? focusedBoxColor() : boxColor());
}

// --- Showing: the registry ---

void TfrmCComp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_loaded limits the load to the first show; showing the window again after a hide schedules
    // nothing.
    if (!m_loaded) {
        m_loaded = true;
        QTimer::singleShot(0, this, [this] { loadCompanies(); }); // (1)
    }
}

bool TfrmCComp::loadCompanies() {
    // The flag is also set here, so a direct call made before the window is shown keeps showEvent
    // from scheduling a second load.
    m_loaded = true;
    // Clearing and disabling every panel first means a repeated call leaves no company from an
    // earlier read.
    for (QLabel* p : m_panels) {
        p->clear();
        p->setEnabled(false);
    }
    // When the read fails, the dialog ends with result 2, the function returns false and the
    // panels stay empty.
    if (!m_signIn.loadCompanies()) {
        finish(2);
        return false;
    }
    const QList<CompanyChoice>& offered = m_signIn.companies();
    // Only the first kCompanyPanels companies get a panel, and with fewer companies the remaining
    // panels stay disabled. The plain caption is kept in the "caption" property, while the label
    // shows the underlined rich-text form.
    for (int i = 0; i < offered.size() && i < kCompanyPanels; ++i) {
        const QString caption = companyPanelCaption(i + 1, offered[i].name);
        m_panels[i]->setProperty("caption", caption);
        m_panels[i]->setText(displayedCaption(caption));
        m_panels[i]->setEnabled(true);
    }
    return true;
}

// --- Selecting and signing in ---

QLabel* TfrmCComp::panel(int number) const {
    // Numbers outside 1..kCompanyPanels, such as 0 or kCompanyPanels + 1, give nullptr instead of
    // indexing past the array.
    return number >= 1 && number <= kCompanyPanels ? m_panels[number - 1] : nullptr;
}

bool TfrmCComp::selectPanel(int number) {
    // SignIn decides whether the number can be selected; on refusal nothing is repainted and 確定
    // keeps its state.
    if (!m_signIn.select(number))
        return false; // (3)
    m_sure->setEnabled(true);
    // All panels are repainted, so only the new choice shows as selected and a former selection
    // turns back to grey.
    for (int n = 1; n <= kCompanyPanels; ++n)
        paintPanel(m_panels[n - 1], n == number);
    return true;
}

void TfrmCComp::signIn() {
    // The step returned by SignIn decides where the focus goes next or how the dialog ends:
    // SignedIn gives result 1 and Ended gives result 2, which exec() returns.
    switch (m_signIn.signIn(m_user->text(), m_password->text())) {
    case SignInStep::Stay:
        // A refused user or password: the password is typed again from the start.
        if (m_signIn.selection() != 0) {
            m_password->clear();
            restoreFocus(m_password);
        }
        break;
    case SignInStep::FocusUser:
        restoreFocus(m_user);
        break;
    case SignInStep::SignedIn:
        finish(1);
        break;
    case SignInStep::Ended:
        finish(2);
        break;
    }
}

std::unique_ptr<DataServices> TfrmCComp::takeServices() {
    // Ownership of the returned services passes to the caller through the unique_ptr.
    return m_signIn.takeServices();
}

void TfrmCComp::reject() {
    // SignIn is told of the cancel before the dialog ends; QDialog routes Esc and the window's
    // close button through reject() as well as 離開.
    m_signIn.cancel();
    finish(2);
}

void TfrmCComp::finish(int result) {
    // Every ending goes through QDialog::done, which hides the dialog and makes exec() return the
    // result.
    QDialog::done(result);
}

// --- Key preview, focus colours, demo fill ---

void TfrmCComp::focusPanels() {
    const int selected = m_signIn.selection();
    // The target is the selected panel, or panel 1 when none is selected; if that panel is
    // disabled the focus stays where it is.
    QLabel* target = selected ? m_panels[selected - 1] : m_panels[0];
    if (target->isEnabled())
        target->setFocus();
}

bool TfrmCComp::handleKey(QObject* watched, const QKeyEvent& key) {
    // Keypad digits and keypad Enter carry KeypadModifier; stripping it lets them match the plain
    // keys.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    // Alt+digit is swallowed whether or not a panel gets selected, so the digit never reaches a
    // box. The key becomes a character before the lookup: Key_3 gives '3'.
    if (mods == Qt::AltModifier && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
        // The company chosen, the next thing to type is the user.
        if (selectPanel(panelOfDigit(QChar(u'0' + (key.key() - Qt::Key_0))))) {
            m_user->setFocus(Qt::ShortcutFocusReason);
            m_user->selectAll();
        }
        return true;
    }
    // Only plain Enter and Shift+Enter are handled here; Ctrl+Enter and Alt+Enter pass on
    // untouched.
    if (!isEnter(key) || (mods != Qt::NoModifier && mods != Qt::ShiftModifier))
        return false;
    const bool back = mods == Qt::ShiftModifier;
    if (watched == m_user) {
        if (back)
            focusPanels();
        else
            m_password->setFocus();
        return true;
    }
    if (watched == m_password) {
        if (back)
            m_user->setFocus();
        else
            m_sure->setFocus();
        return true;
    }
    // Enter on any other control, such as a panel or 確定, is not taken here, so 確定 still receives
    // it and signs in.
    return false;
}

bool TfrmCComp::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true stops the key before the control sees it, which is how Enter in the boxes
        // never reaches the default button.
        if (handleKey(watched, static_cast<const QKeyEvent&>(*event)))
            return true;
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // FocusIn paints the box yellow and FocusOut paints it grey; the event itself still passes
        // on.
        if (watched == m_user || watched == m_password)
            paintBox(static_cast<QLineEdit*>(watched), event->type() == QEvent::FocusIn);
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == m_user)
            m_user->setText(m_demoUser);
        else if (watched == m_password)
            m_password->setText(m_demoPassword);
        break;
    case QEvent::MouseButtonPress:
        // Only labels that carry a "tag" property are panels; the two field labels made in build()
        // have none, so presses on them do nothing here.
        if (auto* p = qobject_cast<QLabel*>(watched); p && p->property("tag").isValid())
            selectPanel(p->property("tag").toInt());
        break;
    default:
        break;
    }
    // Every event that was not a consumed key press reaches the base filter, including the focus,
    // double-click and mouse events handled above.
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
