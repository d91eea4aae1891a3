// accounteditor.cpp: the states of the account window and the operations that move them.
// Invariants:
//   (1) Editing happens only on the details page of a three-character group.
//   (2) A new general-ledger account takes the open group's code (also in a group without
//       accounts, where there is no current row to take it from) and sub-account "000".
//   (3) A change that the rules block leaves the editor browsing, as if cancelled at once.
// States and buttons: accounteditor.h. Checks and writes: accountrules.cpp.

#include "accounts/accounteditor.h"

#include "shell/prompter.h"

namespace accounts {

QString unsavedQuestion() {
    return QStringLiteral("您尚未做儲存的動作，是否要儲存？");
}
QString unsavedCaption() {
    return QStringLiteral("儲存確認");
}

AccountEditor::AccountEditor(AccountRules& rules, shell::Prompter& prompter)
    : m_rules(rules), m_prompter(prompter) {}

bool AccountEditor::openGroup(const AccountGroup& group) {
    if (isEditing())
        return m_page == AccountPage::Details;
    if (!group.holdsAccounts()) {
        m_group.reset();
        m_page = AccountPage::Overview;
        return false;
    }
    m_group = group;
    m_page = AccountPage::Details;
    return true;
}

bool AccountEditor::showOverview() {
    if (isEditing())
        return false;
    m_page = AccountPage::Overview;
    return true;
}

AccountButtons AccountEditor::buttons() const {
    AccountButtons b;
    if (m_page != AccountPage::Details || !m_group)
        return b;
    if (isEditing()) {
        b.save = b.cancel = true;
        return b;
    }
    const bool rows = m_accountRows > 0;
    b.addGeneralLedger = true;
    b.addSubAccount = b.change = b.remove = rows;
    b.navigate = rows;
    return b;
}

QString AccountEditor::ledgerCode(const QString& prefix, const QString& digits) {
    return prefix + digits.trimmed();
}

void AccountEditor::beginEdit(EditMode mode, Account draft) {
    m_mode = mode;
    m_draft = std::move(draft);
}

void AccountEditor::endEdit() {
    m_mode = EditMode::Browsing;
    m_boxes = CodeBoxes{};
}

// --- Adding ---

bool AccountEditor::addGeneralLedger() {
    if (!buttons().addGeneralLedger)
        return false;
    const QString group = m_group->num_0;
    beginEdit(EditMode::AddingGeneralLedger,
              m_rules.newAccount({group, group, QString::fromUtf16(kGeneralLedgerSub)}));
    m_boxes = CodeBoxes{};
    m_boxes.splitLedger = true;
    m_boxes.ledgerPrefix = group;
    return true;
}

bool AccountEditor::addSubAccount(const Account& current) {
    if (!buttons().addSubAccount)
        return false;
    beginEdit(
        EditMode::AddingSubAccount,
        m_rules.newAccount({current.num_0, current.num_1, QString::fromUtf16(kFirstSubAccount)}));
    m_boxes = CodeBoxes{};
    m_boxes.subAccountEnabled = true;
    m_boxes.focusSubAccount = true;
    return true;
}

// --- Changing ---

bool AccountEditor::beginChange(const Account& current) {
    if (!buttons().change)
        return false;
    if (!m_rules.mayChange(current))
        return false; // invariant (3)
    m_before = current.key();
    beginEdit(EditMode::Changing, current);
    m_boxes = CodeBoxes{};
    if (current.isGeneralLedger()) {
        m_boxes.splitLedger = true;
        m_boxes.ledgerPrefix = current.num_1.left(kAccountGroupLength);
        m_boxes.ledgerDigits = current.num_1.mid(kAccountGroupLength);
    } else {
        m_boxes.subAccountEnabled = true;
        m_boxes.focusSubAccount = true;
    }
    m_boxes.codesReadOnly = m_rules.isInUse(current);
    if (m_boxes.codesReadOnly)
        m_boxes.subAccountEnabled = false;
    return true;
}

// --- Save, cancel, delete, close ---

SaveOutcome AccountEditor::save(Account edited) {
    if (!isEditing())
        return SaveOutcome::KeepEditing;
    if (m_boxes.codesReadOnly) {
        edited.num_1 = m_draft.num_1;
        edited.num_2 = m_draft.num_2;
    }
    // The group and the flags the panel does not edit (部門管理 is always disabled) come
    // from the draft.
    edited.num_0 = m_draft.num_0;
    edited.dptma = m_draft.dptma;
    edited.detail = m_draft.detail;
    edited.Cdate = m_draft.Cdate;
    edited.Cuser = m_draft.Cuser;
    const SaveOutcome outcome = m_mode == EditMode::Changing ? m_rules.saveChanged(m_before, edited)
                                                             : m_rules.saveNew(edited);
    if (outcome == SaveOutcome::KeepEditing)
        return outcome;
    if (outcome == SaveOutcome::Saved)
        m_lastSaved = edited.key();
    endEdit();
    return outcome;
}

void AccountEditor::cancel() {
    endEdit();
}

DeleteOutcome AccountEditor::remove(const Account& current) {
    if (!buttons().remove)
        return DeleteOutcome::Declined;
    return m_rules.remove(current);
}

void AccountEditor::close(const Account& edited) {
    if (buttons().save && m_prompter.askYesNo(unsavedQuestion(), shell::Answer::Yes,
                                              unsavedCaption()) == shell::Answer::Yes)
        save(edited);
    endEdit();
    m_page = AccountPage::Overview;
}

} // namespace accounts
