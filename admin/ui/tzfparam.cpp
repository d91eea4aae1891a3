// tzfparam.cpp: the parameter window over admin::ParamEditor.
// Invariants:
//   (1) Every control shows the editor's record after every action (refresh()); a refused
//       change therefore shows the stored value again.
//   (2) Outside editing every field is read-only; 修改 is enabled only outside editing,
//       儲存 and 取消 only while editing. Locked accounts stay read-only while editing.
//   (3) While refresh() writes the controls their change signals are ignored.
//   (4) 儲存 (and closing) runs every field's check first, as leaving its box does: a refused
//       value shows its message, keeps the typed text, focuses its box and stays in editing;
//       nothing is saved. A value typed and saved by key without leaving the box is checked
//       all the same.

#include "admin/ui/tzfparam.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/accountstore.h"
#include "accounts/ui/tfrmsbjdw.h"
#include "admin/ui/tzfqbank.h"
#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/ui/tjzkeymove.h"

namespace admin::ui {

namespace {

using vouchers::VoucherKind;

// Both halves take the page name as %1; notice() joins them with a newline.
const QString kNoticeHead = QStringLiteral("若【%1】經由設定後且已輸入傳票，");
const QString kNoticeRest =
    QStringLiteral("　強烈建議不要再修改【%1】所有的設定值及電腦的系統日期。\n"
                   "倘若任意的修改設定值將會造成您帳務上及報表上之不正確性。");

// Builds the maroon warning shown on each page, with the page's name filled into both sentences.
QLabel* notice(const QString& page, QWidget* parent) {
    auto* label =
        new QLabel(kNoticeHead.arg(page) + QLatin1Char('\n') + kNoticeRest.arg(page), parent);
    label->setStyleSheet(QStringLiteral("color: maroon;"));
    label->setWordWrap(true);
    return label;
}

QLabel* mark(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

// The object name lets lineEdit() and tests find the box through findChild.
QLineEdit* newEdit(const QString& name, int width, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(width);
    return edit;
}

QToolButton* pickerButton(const QString& name, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    button->setToolTip(hint);
    return button;
}

} // namespace

TzfParam::TzfParam(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                   QWidget* parent)
    : QDialog(parent), m_editor(company, session, prompter), m_session(session),
      m_prompter(prompter), m_accounts(std::make_unique<accounts::AccountStore>(company)) {
    setWindowTitle(parameterCaption());
    build();
    (void)shell::TjzKeyMove::install(this);
    // A failed open is reported, and refresh still draws whatever record the editor holds.
    if (auto s = m_editor.open(); !s)
        m_prompter.error(s.error().detail);
    refresh();
}

TzfParam::~TzfParam() = default;

void TzfParam::build() {
    auto* buttons = new QHBoxLayout;
    // Each button is kept in m_buttons so button() can find it by its full caption, mnemonic
    // ampersand included.
    const auto add = [&](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        m_buttons << b;
    };
    add(QStringLiteral("&E.修改"), [this] { edit(); });
    add(QStringLiteral("&P.儲存"), [this] { post(); });
    add(QStringLiteral("&C.取消"), [this] { abort(); });
    // 離開 calls this class's reject(), which checks the fields and confirms before closing; Escape
    // reaches it too, since QDialog routes Escape to reject().
    add(QStringLiteral("&X.離開"), [this] { reject(); });
    buttons->addStretch();

    m_pages = new QTabWidget(this);
    m_pages->addTab(buildSharePage(), QStringLiteral("共用參數設定"));
    m_pages->addTab(buildParamPage(), QStringLiteral("會計參數設定"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pages, 1);
}

QWidget* TzfParam::buildSharePage() {
    auto* page = new QWidget(this);
    auto* calendar = new QGroupBox(QStringLiteral("曆別"), page);
    calendar->setObjectName(QStringLiteral("edFDate"));
    auto* calendarLayout = new QVBoxLayout(calendar);
    m_fdate = new QButtonGroup(this);
    for (int i = 0; i < calendarNames().size(); ++i) {
        auto* radio = new QRadioButton(calendarNames()[i], calendar);
        // Button ids start at 1, so the first calendar name gets id 1. This matches refresh, which
        // checks the button whose id is DisplayForm(Fdate).
        m_fdate->addButton(radio, i + 1);
        calendarLayout->addWidget(radio);
    }
    connect(m_fdate, &QButtonGroup::idClicked, this, [this](int fdate) {
        if (m_refreshing)
            return; // (3)
        m_editor.setFdate(fdate);
        // refresh redraws the whole dialog, so a refused calendar shows the stored one again and
        // the date mask follows the new choice.
        refresh();
    });

    auto* bills = new QGroupBox(QStringLiteral("票據預設帳號"), page);
    auto* billsLayout = new QGridLayout(bills);
    m_ngBill = newEdit(QStringLiteral("edNGBill"), 20, bills);
    m_npBill = newEdit(QStringLiteral("edNPBill"), 20, bills);
    // Each bank box is paired with a slot: the first row is 收票 (Received) and the second is 付票
    // (Paid).
    const std::pair<QLineEdit*, BankSlot> bankEdits[] = {{m_ngBill, BankSlot::Received},
                                                         {m_npBill, BankSlot::Paid}};
    int row = 0;
    for (const auto& [edit, slot] : bankEdits) {
        auto* pick = pickerButton(QString(), QStringLiteral("挑選銀行帳號"), bills);
        m_bankButtons << pick;
        billsLayout->addWidget(
            new QLabel(slot == BankSlot::Received ? QStringLiteral("收票") : QStringLiteral("付票"),
                       bills),
            row, 0);
        billsLayout->addWidget(edit, row, 1);
        billsLayout->addWidget(pick, row, 2);
        connect(pick, &QToolButton::clicked, this, [this, slot] { pickBank(slot); });
        // setBank's result is not checked here; commitEdits sets both banks again before saving or
        // closing and stops at the first refusal.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, slot] {
            if (!m_refreshing)
                m_editor.setBank(slot, edit->text());
        });
        ++row;
    }

    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(calendar);
    top->addWidget(bills, 1, Qt::AlignTop);
    layout->addLayout(top);
    layout->addWidget(notice(QStringLiteral("共用參數設定"), page));
    layout->addStretch();
    return page;
}

QWidget* TzfParam::buildParamPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout;
    struct KindRow {
        VoucherKind kind;
        const char* caption;
        const char* scheme;
        const char* prefix;
    };
    const KindRow kinds[] = {
        {VoucherKind::Receipt, "現金收入傳票編號", "edDCode", "edDType"},
        {VoucherKind::Payment, "現金支出傳票編號", "edCCode", "edCType"},
        {VoucherKind::Transfer, "轉帳傳票編號", "edTCode", "edTType"},
    };
    int row = 0;
    for (const KindRow& k : kinds) {
        // m_schemes, m_voucherMarks, m_prefixLabels and m_prefixes are indexed by the VoucherKind
        // value, and refresh turns indices 0 to 2 back into VoucherKind, so the three kinds must
        // share those indices.
        const int i = static_cast<int>(k.kind);
        m_schemes[i] = new QComboBox(page);
        m_schemes[i]->setObjectName(QLatin1String(k.scheme));
        m_schemes[i]->addItems(schemeNames());
        m_voucherMarks[i] = mark(QStringLiteral("已有傳票"), page);
        m_prefixLabels[i] = new QLabel(QStringLiteral("使用者自訂(三碼)"), page);
        m_prefixes[i] = newEdit(QLatin1String(k.prefix), 3, page);
        grid->addWidget(new QLabel(QString::fromUtf8(k.caption), page), row, 0);
        grid->addWidget(m_schemes[i], row, 1, 1, 3);
        grid->addWidget(m_voucherMarks[i], row, 4);
        grid->addWidget(m_prefixLabels[i], row, 5);
        grid->addWidget(m_prefixes[i], row, 6);
        connect(m_schemes[i], &QComboBox::activated, this, [this, kind = k.kind](int index) {
            if (m_refreshing)
                return;
            // Combo positions count from 0 and schemes from 1: picking the second entry (index 1)
            // sets scheme 2, and refresh shows scheme 2 at index 1.
            m_editor.setScheme(kind, index + 1);
            refresh(); // a refused choice shows the stored scheme again (1)
        });
        // textEdited fires only on typing, not on refresh's setText, so this connection needs no
        // m_refreshing check.
        connect(m_prefixes[i], &QLineEdit::textEdited, this,
                [this, kind = k.kind](const QString& text) { m_editor.setPrefix(kind, text); });
        ++row;
    }

    struct AccountCaption {
        AccountSlot slot;
        const char* caption;
        const char* num1;
        const char* num2;
        const char* button;
    };
    const AccountCaption accountsShown[] = {
        {AccountSlot::Receipt, "預設現金收入科目", "edDNum1", "edDNum2", "bnDNum"},
        {AccountSlot::Payment, "預設現金支出科目", "edCNum1", "edCNum2", "bnCNum"},
        {AccountSlot::Profit, "本期損益科目", "edBE", "edBENum2", "bnBE"},
        {AccountSlot::PriorProfit, "前期損益科目", "edLBE", "edLBENum2", "bnLBE"},
    };
    for (const AccountCaption& a : accountsShown) {
        // Rows are stored by slot value, and the lambdas below look their row up again by slot
        // when they run.
        AccountRow& r = m_accountRows[static_cast<int>(a.slot)];
        r.slot = a.slot;
        r.num1 = newEdit(QLatin1String(a.num1), 6, page);
        r.num2 = newEdit(QLatin1String(a.num2), 10, page);
        r.pick = pickerButton(QLatin1String(a.button), QStringLiteral("挑選會計科目"), page);
        // The lock text is fixed here when the page is built; refresh decides whether the mark is
        // visible.
        r.lock = mark(m_editor.lockText(a.slot), page);
        grid->addWidget(new QLabel(QString::fromUtf8(a.caption), page), row, 0);
        grid->addWidget(r.num1, row, 1);
        grid->addWidget(r.num2, row, 2);
        grid->addWidget(r.pick, row, 3);
        grid->addWidget(r.lock, row, 4);
        // Leaving either box commits both parts of the account together through commitAccount.
        for (QLineEdit* e : {r.num1, r.num2})
            connect(e, &QLineEdit::editingFinished, this, [this, slot = a.slot] {
                if (!m_refreshing)
                    commitAccount(m_accountRows[static_cast<int>(slot)]);
            });
        connect(r.pick, &QToolButton::clicked, this,
                [this, slot = a.slot] { pickAccount(m_accountRows[static_cast<int>(slot)]); });
        ++row;
    }

    m_startM = newEdit(QStringLiteral("edStartM"), 2, page);
    // The start month is only displayed: the box is disabled and its text is never written back.
    m_startM->setEnabled(false);
    m_nowY = newEdit(QStringLiteral("edNowY"), 4, page);
    m_closeY = newEdit(QStringLiteral("edCloseY"), 4, page);
    m_closeM = newEdit(QStringLiteral("edCloseM"), 2, page);
    const std::pair<const char*, QLineEdit*> years[] = {{"年度開始月份", m_startM},
                                                        {"現行曆年", m_nowY},
                                                        {"關帳年", m_closeY},
                                                        {"關帳月", m_closeM}};
    auto* yearRow = new QHBoxLayout;
    for (const auto& [caption, edit] : years) {
        yearRow->addWidget(new QLabel(QString::fromUtf8(caption), page));
        yearRow->addWidget(edit);
    }
    yearRow->addStretch();
    grid->addLayout(yearRow, row++, 0, 1, 7);
    // leaveYear's result is ignored when the box loses focus; on refusal it has already refocused
    // the box.
    connect(m_nowY, &QLineEdit::editingFinished, this,
            [this] { leaveYear(YearField::NowY, m_nowY); });
    connect(m_closeY, &QLineEdit::editingFinished, this,
            [this] { leaveYear(YearField::CloseY, m_closeY); });
    connect(m_closeM, &QLineEdit::editingFinished, this, &TzfParam::leaveCloseMonth);

    m_send0 = new QRadioButton(QStringLiteral("當月份"), page);
    m_send0->setObjectName(QStringLiteral("edSend0"));
    m_send1 = new QRadioButton(QStringLiteral("指定日期"), page);
    m_send1->setObjectName(QStringLiteral("edSend1"));
    m_star = newEdit(QStringLiteral("edStar"), 10, page);
    m_calendar = pickerButton(QString(), QStringLiteral("月曆"), page);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(new QLabel(QStringLiteral("傳票預設顯示"), page));
    sendRow->addWidget(m_send0);
    sendRow->addWidget(new QLabel(QStringLiteral("或"), page));
    sendRow->addWidget(m_send1);
    sendRow->addWidget(m_star);
    sendRow->addWidget(m_calendar);
    sendRow->addWidget(new QLabel(QStringLiteral("至今日的傳票"), page));
    sendRow->addStretch();
    grid->addLayout(sendRow, row++, 0, 1, 7);
    for (QRadioButton* radio : {m_send0, m_send1})
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            if (m_refreshing)
                return;
            m_editor.setSend(radio == m_send1);
            refresh();
        });
    connect(m_star, &QLineEdit::editingFinished, this, &TzfParam::leaveStar);
    connect(m_calendar, &QToolButton::clicked, this, &TzfParam::pickCalendarDate);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(grid, 1);
    QLabel* side = notice(QStringLiteral("會計參數設定"), page);
    side->setMaximumWidth(160);
    layout->addWidget(side);
    return page;
}

QPushButton* TzfParam::button(const QString& caption) const {
    for (QPushButton* b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QLineEdit* TzfParam::lineEdit(const QString& objectName) const {
    return findChild<QLineEdit*>(objectName);
}

void TzfParam::refresh() { // (1), (2)
    m_refreshing = true;
    const bool editing = m_editor.isEditing();
    const shell::CompanySettings& r = m_editor.record();
    const ParamLocks& locks = m_editor.locks();
    button(QStringLiteral("&E.修改"))->setEnabled(!editing);
    button(QStringLiteral("&P.儲存"))->setEnabled(editing);
    button(QStringLiteral("&C.取消"))->setEnabled(editing);

    // If no button matches the stored calendar, the checked button is left as it is.
    if (QAbstractButton* radio = m_fdate->button(shell::DisplayForm(r.Fdate)))
        radio->setChecked(true);
    for (QAbstractButton* radio : m_fdate->buttons())
        radio->setEnabled(editing);
    m_ngBill->setText(r.NGBill);
    m_npBill->setText(r.NPBill);
    for (QLineEdit* e : {m_ngBill, m_npBill})
        e->setReadOnly(!editing);
    for (QToolButton* b : m_bankButtons)
        b->setEnabled(editing);

    // Both arrays follow the VoucherKind order of receipt, payment and transfer, matching the loop
    // index.
    const QString* prefixes[] = {&r.Dtype, &r.Ctype, &r.Ttype};
    const int schemes[] = {r.Dcode, r.Ccode, r.Tcode};
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<VoucherKind>(i);
        m_schemes[i]->setCurrentIndex(schemes[i] - 1);
        m_schemes[i]->setEnabled(editing);
        m_voucherMarks[i]->setVisible(locks.vouchers);
        // Whether a prefix box is enabled follows isPrefixEnabled for the kind, while read-only
        // follows editing, so a prefix can be greyed out even while editing.
        const bool prefix = m_editor.isPrefixEnabled(kind);
        m_prefixLabels[i]->setEnabled(prefix);
        m_prefixes[i]->setEnabled(prefix);
        m_prefixes[i]->setReadOnly(!editing);
        m_prefixes[i]->setText(*prefixes[i]);
    }
    for (const AccountRow& row : m_accountRows) {
        const auto [num1, num2] = m_editor.account(row.slot);
        row.num1->setText(num1);
        row.num2->setText(num2);
        // isAccountEditable alone decides read-only and the picker, so a locked account stays
        // closed while editing.
        const bool open = m_editor.isAccountEditable(row.slot);
        row.num1->setReadOnly(!open);
        row.num2->setReadOnly(!open);
        row.pick->setEnabled(open);
        row.lock->setVisible(m_editor.isAccountLocked(row.slot));
    }
    m_startM->setText(r.StartM);
    m_nowY->setText(m_editor.yearText(YearField::NowY));
    m_closeY->setText(m_editor.yearText(YearField::CloseY));
    m_closeM->setText(r.CloseM);
    for (QLineEdit* e : {m_nowY, m_closeY, m_closeM})
        e->setReadOnly(!editing);
    (m_editor.isStarEnabled() ? m_send1 : m_send0)->setChecked(true);
    m_send0->setEnabled(editing);
    m_send1->setEnabled(editing);
    // The mask depends on the calendar form and is set before the text, so FitDigitsToMask fits
    // the digits to the mask now in force. When no mask is returned, the previous mask stays.
    if (const auto masks = shell::QtDateMasks(shell::DisplayForm(r.Fdate)))
        m_star->setInputMask(masks->date);
    m_star->setText(shell::FitDigitsToMask(m_editor.starDisplay(), m_star->inputMask()));
    m_star->setEnabled(m_editor.isStarEnabled());
    m_star->setReadOnly(!editing);
    m_calendar->setEnabled(editing && m_editor.isStarEnabled());
    m_refreshing = false;
}

void TzfParam::edit() {
    m_editor.edit();
    refresh();
}

bool TzfParam::commitEdits() { // (4)
    // A pending text in the edit that has the focus counts, as it would when leaving it.
    if (!m_editor.isEditing())
        return true;
    // The checks run in a fixed order: accounts, both banks, the two years, the close month, then
    // the date. The first refusal focuses its box and ends the run; for example, a refused 現行曆年
    // leaves 關帳年 unchecked.
    for (const AccountRow& row : m_accountRows)
        if (!commitAccount(row))
            return refocus(row.num1);
    if (!m_editor.setBank(BankSlot::Received, m_ngBill->text()))
        return refocus(m_ngBill);
    if (!m_editor.setBank(BankSlot::Paid, m_npBill->text()))
        return refocus(m_npBill);
    return leaveYear(YearField::NowY, m_nowY) && leaveYear(YearField::CloseY, m_closeY) &&
           leaveCloseMonth() && leaveStar();
}

// Switches to whichever tab holds the box before focusing it. It always returns false, so callers
// can return its result as the refusal.
bool TzfParam::refocus(QLineEdit* edit) {
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->isAncestorOf(edit))
            m_pages->setCurrentIndex(i);
    edit->setFocus();
    return false;
}

void TzfParam::post() {
    if (!commitEdits())
        return;
    // When the editor's own save rules refuse, refresh shows the record and focusFailed moves to
    // the field the editor names.
    if (!m_editor.save()) {
        refresh();
        focusFailed();
        return;
    }
    refresh();
}

void TzfParam::abort() {
    // The editor drops the edits, and refresh returns the controls to read-only.
    m_editor.cancel();
    refresh();
}

void TzfParam::reject() {
    if (!commitEdits())
        return;
    // If confirmClose refuses, the dialog stays open and points at the failing field. Only once it
    // agrees do finish and the base reject run and close the dialog.
    if (!m_editor.confirmClose()) {
        refresh();
        focusFailed();
        return;
    }
    m_editor.finish();
    QDialog::reject();
}

void TzfParam::focusFailed() {
    const auto field = m_editor.failedField();
    // When no failing field is named, the focus is left where it is.
    if (!field)
        return;
    QWidget* target = nullptr;
    switch (*field) {
    case shell::ParamRuleField::BE:
        // The row indices follow buildParamPage's slot order: 0 for receipt, 1 for payment, 2 for
        // current-period profit and 3 for prior-period profit.
        target = m_accountRows[2].num1;
        break;
    case shell::ParamRuleField::LBE:
        target = m_accountRows[3].num1;
        break;
    case shell::ParamRuleField::Dnum1:
        target = m_accountRows[0].num1;
        break;
    case shell::ParamRuleField::Cnum1:
        target = m_accountRows[1].num1;
        break;
    case shell::ParamRuleField::Dtype:
        target = m_prefixes[0];
        break;
    case shell::ParamRuleField::Ctype:
        target = m_prefixes[1];
        break;
    case shell::ParamRuleField::Ttype:
        target = m_prefixes[2];
        break;
    }
    // Every field named here is on the second page (會計參數設定), so that page is shown before the
    // focus moves.
    m_pages->setCurrentIndex(1);
    target->setFocus();
}

bool TzfParam::commitAccount(const AccountRow& row) {
    // A row the editor will not let change counts as accepted, so a locked account never blocks
    // saving.
    if (!m_editor.isAccountEditable(row.slot))
        return true;
    return m_editor.setAccount(row.slot, row.num1->text(), row.num2->text());
}

void TzfParam::pickAccount(const AccountRow& row) {
    if (!m_editor.isAccountEditable(row.slot))
        return;
    // A cancelled picker returns nothing and changes nothing. A chosen account goes through
    // setAccount, and refresh shows whatever the editor kept.
    if (auto picked = accounts::ui::TfrmSBJDW::pick(*m_accounts, m_prompter, this)) {
        m_editor.setAccount(row.slot, picked->account.num_1, picked->account.num_2);
        refresh();
    }
}

void TzfParam::pickBank(BankSlot slot) {
    // A bank can be picked only while editing; the picker reads from the editor's store.
    if (!m_editor.isEditing())
        return;
    if (auto idno = TzfQBank::pick(m_editor.store(), m_prompter, this)) {
        m_editor.setBank(slot, *idno);
        refresh();
    }
}

bool TzfParam::leaveYear(YearField field, QLineEdit* edit) {
    // Returns true while refreshing or outside editing, so these checks never block commitEdits in
    // browse mode.
    if (m_refreshing || !m_editor.isEditing())
        return true;
    if (!m_editor.setYear(field, edit->text()))
        return refocus(edit);
    // Once accepted, the box shows the editor's own text for the year; the guard stops that
    // setText from counting as a new edit.
    m_refreshing = true;
    edit->setText(m_editor.yearText(field));
    m_refreshing = false;
    return true;
}

bool TzfParam::leaveCloseMonth() {
    if (m_refreshing || !m_editor.isEditing())
        return true;
    if (!m_editor.setCloseMonth(m_closeM->text()))
        return refocus(m_closeM);
    m_refreshing = true;
    m_closeM->setText(m_editor.record().CloseM);
    m_refreshing = false;
    return true;
}

bool TzfParam::leaveStar() {
    // With 當月份 chosen the date box is disabled, and its text is not checked.
    if (m_refreshing || !m_editor.isEditing() || !m_editor.isStarEnabled())
        return true;
    // refocus returns false on refusal, so the result is the editor's answer either way.
    return m_editor.setStar(m_star->text()) || refocus(m_star);
}

void TzfParam::pickCalendarDate() {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("月曆"));
    auto* calendar = new QCalendarWidget(&dialog);
    // The calendar opens on the session's work date, or on today by the session clock when no
    // valid work date is set.
    calendar->setSelectedDate(m_session.WorkDate.isValid() ? m_session.WorkDate
                                                           : m_session.clock.today());
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a date, by double-click or Enter, accepts the dialog just as OK does.
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(box);
    // Cancelling leaves the date box untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_refreshing = true;
    // The picked date goes through the editor's pickStarDate and is fitted to the current mask
    // before it is written under the refreshing guard.
    m_star->setText(shell::FitDigitsToMask(m_editor.pickStarDate(calendar->selectedDate()),
                                           m_star->inputMask()));
    m_refreshing = false;
    // setStar's result is not used here; commitEdits checks the date again on saving or leaving.
    m_editor.setStar(m_star->text());
}

} // namespace admin::ui
