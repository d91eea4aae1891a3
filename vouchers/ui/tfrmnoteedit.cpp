// tfrmnoteedit.cpp: the voucher window while a voucher is added or changed: the date box,
// the kind, the line grid's keys, menu and ellipsis buttons, the totals, and the save,
// cancel, change, delete and void actions.
// Invariants:
//   (1) Every value typed reaches the voucher through VoucherService (setLine, setDate,
//       chooseKind ...); the window keeps no copy of a line.
//   (2) The grid is writable only after a kind is chosen and while the date locks allow it;
//       which columns are writable follows the kind and restricted edit (applyKindLayout()).
//   (3) An open cell editor is committed before a save and reverted before a cancel.
// Building and browsing: tfrmnote.cpp.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "vouchers/ui/kindbuttons.h"
#include "vouchers/ui/tfrmnote.h"
#include "vouchers/ui/tfrmnotewidgets.h"
#include "vouchers/ui/voucherhints.h"
#include "vouchers/ui/voucherlinedelegate.h"
#include "vouchers/ui/voucherlinesmodel.h"
#include "vouchers/ui/voucherlistmodel.h"

namespace vouchers {

namespace {

using M = VoucherLinesModel;

// Shown when the line grid is clicked or given a key before any kind has been chosen.
const QString kChooseKind = QStringLiteral("請選擇傳票性質！");
// Shown by the ellipsis button of the Amount column instead of a picker.
const QString kNoOffsetting = QStringLiteral("本系統未提供沖帳功能！");
// Shown by leaveDate when the date box holds no digit at all.
const QString kEnterDate = QStringLiteral("請輸入傳票日期");

// Accepts both the main Return key and the keypad Enter.
bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The cell editor open in `view` (it has the focus while open), or nullptr.
QWidget* openEditorOf(const QAbstractItemView* view) {
    // Editors are children of the viewport, so the walk goes up from the focus widget to the first
    // ancestor whose parent is the viewport; if the focus lies outside the grid, the walk runs out
    // at the top window and yields nullptr.
    QWidget* w = QApplication::focusWidget();
    while (w && w->parentWidget() != view->viewport())
        w = w->parentWidget();
    return w;
}

} // namespace

// --- Adding ---

void TfrmNOTE::onAdd() {
    // If the service refuses to begin an add, the window stays as it was.
    if (auto s = m_service->beginAdd(); !s)
        return;
    m_ui->kindLocked = false;
    turnToDetails();
    // The grid starts read-only; only chooseKind opens it, since setGridEditable also requires a
    // chosen kind.
    setGridEditable(false);
    showCurrentVoucher();
    updateButtons();
    VoucherHints::showUnlessHidden(this);
    m_ui->edDate->setFocus();
    // The whole date is selected, so the first digit typed replaces it.
    m_ui->edDate->selectAll();
}

bool TfrmNOTE::leaveDate(bool quietIfTold) {
    // Only an add checks the date here; during a change this always succeeds, so save and Enter go
    // through without a date check.
    if (m_service->state() != EditState::Adding)
        return true;
    const QString text = m_ui->edDate->text();
    // With quietIfTold, the same text that was refused last time gives no new message. A focus-out
    // caused by that message box, or a click on a kind tab, therefore does not warn twice about
    // the same date.
    if (quietIfTold && text == m_ui->refusedDate) {
        m_ui->edDate->setFocus();
        return false;
    }
    // Noted before the message: the box takes the focus, and the focus-out it causes must not
    // show a second one.
    m_ui->refusedDate = text;
    // Only digits count as typed, so a box holding nothing but separators or spaces is treated as
    // empty.
    const bool typed = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    if (!typed) {
        m_prompter.warning(kEnterDate);
        m_ui->edDate->setFocus();
        return false;
    }
    const auto stored = shell::DisplayToStoredDate(text, m_session, m_prompter);
    // Either an unconvertible date or a date the service refuses keeps the focus in the box;
    // refusedDate keeps that text, so later quiet checks do not warn again.
    if (!stored || !m_service->setDate(*stored)) {
        m_ui->edDate->setFocus();
        return false;
    }
    m_ui->refusedDate.clear();
    return true;
}

void TfrmNOTE::chooseKind(VoucherKind kind) {
    // Outside an add, or once an edit has locked the kind, the tabs are set back to the voucher's
    // kind, so what they show always matches the voucher.
    if (m_service->state() != EditState::Adding || m_ui->kindLocked) {
        m_ui->kindTabs->setKind(m_service->current().kind());
        return;
    }
    // The typed date is taken first: the focus may never have left the date box (a click on
    // a kind tab, no window manager to deliver the focus change).
    if (!leaveDate(true)) {
        m_ui->kindTabs->setKind(m_service->current().kind());
        return;
    }
    // With no kind yet, or no lines, the kind is simply set on the current voucher.
    if (!m_service->kindChosen() || m_service->current().lines.isEmpty()) {
        if (auto s = m_service->chooseKind(kind); !s)
            return;
    } else if (m_service->current().kind() != kind) {
        // The first line exists already; a different kind means a fresh voucher header.
        m_service->cancel();
        // Any failure here leaves the window on whatever state the service reached, without
        // touching the grid layout.
        if (!m_service->beginAdd() || !m_service->setDate(m_service->current().header.notedate))
            return;
        if (auto s = m_service->chooseKind(kind); !s)
            return;
    }
    applyKindLayout();
    // A voucher with a kind always gets a first line to type into; if the service refuses it, the
    // grid stays read-only.
    if (m_service->current().lines.isEmpty()) {
        if (auto row = m_service->appendLine(); !row)
            setGridEditable(false);
    }
    showCurrentVoucher();
    updateButtons();
    startLine(0);
}

void TfrmNOTE::applyKindLayout() {
    setGridEditable(true);
}

void TfrmNOTE::setGridEditable(bool editable) {
    // Editable only when asked for and also while the service can save and a kind is chosen;
    // otherwise the column set stays empty and every cell is read-only.
    m_ui->gridEditable = editable && m_service->canSave() && m_service->kindChosen();
    QSet<int> columns;
    if (m_ui->gridEditable) {
        // A restricted edit opens only the memo; a non-cash voucher also opens the side column,
        // which a cash voucher keeps closed.
        if (m_service->isRestricted()) {
            columns = {M::Memo};
        } else {
            columns = {M::Num1, M::Num2, M::Dept, M::Memo, M::Amount, M::Project};
            if (!m_service->current().isCash())
                columns << M::Side;
        }
    }
    m_ui->linesModel->setEditableColumns(columns);
}

void TfrmNOTE::startLine(int row) {
    if (row < 0 || row >= m_ui->linesModel->rowCount())
        return;
    // The first column a line starts in matches the columns setGridEditable opens: Num1 for cash,
    // Side otherwise, Memo when restricted. A row outside the model is ignored.
    int column = m_service->current().isCash() ? M::Num1 : M::Side;
    if (m_service->isRestricted())
        column = M::Memo;
    m_ui->grid->setFocus();
    m_ui->grid->setCurrentIndex(m_ui->linesModel->index(row, column));
}

void TfrmNOTE::onHeaderAccount() {
    if (m_service->state() != EditState::Adding || !m_pickers.account)
        return;
    const auto picked = m_pickers.account(this);
    if (!picked)
        return;
    (void)m_service->setCashAccount(picked->first,
                                    picked->second); // a refusal restores the default
    // Shown in either case, so the header reflects whatever account the service kept.
    showCurrentVoucher();
}

void TfrmNOTE::onHints() {
    VoucherHints hints(this);
    hints.exec();
}

// --- Keys and mouse ---

bool TfrmNOTE::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress;
    auto* keyEvent = key ? static_cast<QKeyEvent*>(event) : nullptr;
    // On the date box, Enter is always swallowed; the focus moves on to the kind box only when
    // leaveDate accepts the date.
    if (watched == m_ui->edDate) {
        if (key && isEnter(keyEvent)) {
            if (leaveDate())
                m_ui->cbKind->setFocus();
            return true;
        }
        // A focus-out to a message box or another window is not a leave of the date box.
        const auto reason = event->type() == QEvent::FocusOut
                                ? static_cast<QFocusEvent*>(event)->reason()
                                : Qt::OtherFocusReason;
        // Checked only during an add with the details page showing. The refocus is posted with a
        // zero timer, because the focus change in progress would override a setFocus made while
        // the focus-out is being handled.
        if (event->type() == QEvent::FocusOut && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason && m_service->state() == EditState::Adding &&
            m_ui->pages->currentWidget() == m_ui->detailsPage && !leaveDate(true))
            QTimer::singleShot(0, m_ui->edDate, [this] { m_ui->edDate->setFocus(); });
        // Returning false lets the date box handle every other event itself.
        return false;
    }
    if (watched == m_ui->cbKind && key) {
        // The arrows only move the choice; Enter makes it (a kind cannot be taken back).
        const int step = keyEvent->key() == Qt::Key_Down ? 1
                         : keyEvent->key() == Qt::Key_Up ? -1
                                                         : 0;
        if (step) {
            // Clamped at both ends: Up on index 0 gives clamp(-1, 0, n-1) = 0, so the choice stays
            // put. Swallowing the key keeps the combo box from acting on it.
            const int next =
                std::clamp(m_ui->cbKind->currentIndex() + step, 0, m_ui->cbKind->count() - 1);
            m_ui->cbKind->setCurrentIndex(next);
            return true;
        }
        if (isEnter(keyEvent)) {
            // An empty combo reports -1; its Enter is swallowed and does nothing.
            if (m_ui->cbKind->currentIndex() >= 0)
                chooseKind(static_cast<VoucherKind>(m_ui->cbKind->currentData().toInt()));
            return true;
        }
        return false;
    }
    if (watched == m_ui->grid && key)
        return gridKey(keyEvent);
    // A click on a savable grid with no kind is swallowed and the grid made read-only. Otherwise
    // beforeGridKey runs first, so a click can lock the kind, and the click then reaches the view.
    if (watched == m_ui->grid->viewport() && event->type() == QEvent::MouseButtonPress &&
        m_service->canSave()) {
        if (!m_service->kindChosen()) {
            m_prompter.warning(kChooseKind);
            setGridEditable(false);
            return true;
        }
        beforeGridKey();
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmNOTE::beforeGridKey() {
    if (!m_ui->gridEditable)
        return false;
    // The date-lock check depends on whether the voucher is being added or changed and uses the
    // voucher's own date; a refusal leaves the grid read-only for the rest of the edit.
    const LockUse use =
        m_service->state() == EditState::Adding ? LockUse::Adding : LockUse::Changing;
    if (!checkDateLocks(m_service->current().header.notedate, m_session.settings, use,
                        m_prompter)) {
        setGridEditable(false);
        return false;
    }
    // Passing the check counts as the first edit, so the kind can no longer be changed from here
    // on.
    afterEdit();
    return true;
}

void TfrmNOTE::afterEdit() {
    m_ui->kindLocked = true;
    // With kindLocked set, chooseKind only sets the tabs back; disabling them also stops clicks.
    m_ui->kindTabs->setEnabled(false);
}

bool TfrmNOTE::gridKey(QKeyEvent* event) {
    // A key an open cell editor passed on: Enter has been handled by the editor's delegate
    // (closeEditor with SubmitModelCache moves on).
    if (openEditorOf(m_ui->grid))
        return isEnter(event);
    // A grid that cannot be saved leaves every key to the view.
    if (!m_service->canSave())
        return false;
    if (!m_service->kindChosen()) {
        m_prompter.warning(kChooseKind);
        return true;
    }
    // Navigation keys always reach the view, even when the grid is read-only.
    const bool moving = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                        event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                        event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (moving)
        return false;
    if (!beforeGridKey())
        return true; // a read-only grid only moves
    if (isEnter(event)) {
        advance();
        return true;
    }
    const QModelIndex at = m_ui->grid->currentIndex();
    if (at.column() == M::Side && m_ui->linesModel->isEditableColumn(M::Side)) {
        // Letters are matched in either case: 'd' becomes "D" and writes the debit text. Any other
        // key that produces text is swallowed, so the cell can only hold one of the two sides.
        const QString typed = event->text().toUpper();
        if (typed == u"D")
            m_ui->linesModel->setData(at, debitText());
        else if (typed == u"C")
            m_ui->linesModel->setData(at, creditText());
        return !event->text().isEmpty(); // the side is chosen, not typed
    }
    return false;
}

void TfrmNOTE::onSideToggle(const QModelIndex& index) {
    if (!index.isValid() || index.column() != M::Side ||
        !m_ui->linesModel->isEditableColumn(M::Side))
        return;
    if (!beforeGridKey())
        return;
    // Any value other than the debit text becomes debit, so an empty side turns to debit on the
    // first toggle.
    const bool debit = index.data(Qt::EditRole).toString() == debitText();
    m_ui->linesModel->setData(index, debit ? creditText() : debitText());
}

bool TfrmNOTE::lineComplete(int row) const {
    if (row < 0 || row >= m_service->current().lines.size())
        return false;
    const VoucherLine& line = m_service->current().lines.at(row);
    // A line counts only with a non-zero amount, both account parts, and a name the model could
    // resolve for them; an out-of-range row is never complete.
    return !line.Moneys.isZero() && !line.num_1.isEmpty() && !line.num_2.isEmpty() &&
           !m_ui->linesModel->nameOf(row).isEmpty();
}

void TfrmNOTE::recomputeTotals() {
    showTotals(true);
}

bool TfrmNOTE::departmentManaged(const VoucherLine& line) {
    return m_service->takesDepartment(line.num_1, line.num_2);
}

void TfrmNOTE::advance() {
    const QModelIndex at = m_ui->grid->currentIndex();
    if (!at.isValid() || !m_service->canSave() || !m_ui->gridEditable)
        return;
    const int row = at.row();
    // Totals are refreshed only when the line being left is complete.
    if (lineComplete(row))
        recomputeTotals();
    // The caret moves to the next editable column to the right; the department column is skipped
    // when the line's account does not take one.
    for (int column = at.column() + 1; column < M::ColumnCount; ++column) {
        if (!m_ui->linesModel->isEditableColumn(column))
            continue;
        if (column == M::Dept && !departmentManaged(m_service->current().lines.at(row)))
            continue;
        m_ui->grid->setCurrentIndex(m_ui->linesModel->index(row, column));
        return;
    }
    // Past the last column, the next existing row is started.
    if (row + 1 < m_ui->linesModel->rowCount()) {
        startLine(row + 1);
        return;
    }
    if (m_service->isRestricted())
        return;
    // On the last row, a restricted edit stops here. Otherwise the service must accept the line
    // before a new one is added; the model is reloaded so that it shows the new row before the
    // caret moves onto it.
    if (!m_service->checkLine(row))
        return;
    auto added = m_service->appendLine();
    if (!added)
        return;
    m_ui->linesModel->reload();
    startLine(*added);
}

core::Status TfrmNOTE::setLine(int row, const VoucherLine& values) {
    // Only a change the service accepts locks the kind.
    auto s = m_service->setLine(row, values);
    if (s)
        afterEdit();
    return s;
}

// --- Pop-up menu and ellipsis buttons ---

void TfrmNOTE::onGridMenu(const QPoint& pos) {
    // The menu is offered only when the voucher can be saved, is not restricted and has a kind.
    if (!m_service->canSave() || m_service->isRestricted() || !m_service->kindChosen())
        return;
    QMenu menu(this);
    QAction* remove = menu.addAction(QStringLiteral("刪除此行資料"));
    QAction* add = menu.addAction(QStringLiteral("新增一行資料"));
    // exec blocks until the menu closes and returns nullptr if it is dismissed, so neither action
    // runs.
    QAction* chosen = menu.exec(m_ui->grid->viewport()->mapToGlobal(pos));
    if (chosen == remove)
        deleteLineFromMenu();
    else if (chosen == add)
        addLineFromMenu();
}

void TfrmNOTE::addLineFromMenu() {
    // The open editor is committed first, so the value being typed reaches the service before the
    // model is reloaded.
    commitOpenEditor();
    auto added = m_service->appendLineAfterLast();
    if (!added)
        return;
    m_ui->linesModel->reload();
    startLine(*added);
}

void TfrmNOTE::deleteLineFromMenu() {
    commitOpenEditor();
    const int row = m_ui->grid->currentIndex().row();
    if (row < 0)
        return;
    if (!m_service->removeLine(row))
        return;
    m_ui->linesModel->reload();
    recomputeTotals();
    // The caret stays on the same row number, or moves to the new last row: deleting row 2 of 3
    // leaves 2 rows, so it goes to row 1. If no row is left, min gives -1 and startLine ignores
    // it.
    startLine(std::min(row, m_ui->linesModel->rowCount() - 1));
}

void TfrmNOTE::onEllipsis(const QModelIndex& index) {
    if (!m_service->canSave() || !index.isValid())
        return;
    const int row = index.row();
    // A copy of the line, with the picked values written into it; QList::value gives a default
    // line for a row that does not exist.
    VoucherLine line = m_service->current().lines.value(row);
    switch (index.column()) {
    case M::Num1:
    case M::Num2:
    case M::Name: {
        if (!m_pickers.account)
            return;
        const auto picked = m_pickers.account(this);
        // The account is applied only while Num1 is writable. The caret then moves to Dept when
        // the new account takes a department, and to Memo otherwise.
        if (!picked || !m_ui->linesModel->isEditableColumn(M::Num1))
            return;
        line.num_1 = picked->first;
        line.num_2 = picked->second;
        if (!setLine(row, line))
            return;
        m_ui->linesModel->lineChanged(row);
        const int next = departmentManaged(m_service->current().lines.at(row)) ? M::Dept : M::Memo;
        m_ui->grid->setCurrentIndex(m_ui->linesModel->index(row, next));
        return;
    }
    case M::Dept:
    case M::Project: {
        const bool dept = index.column() == M::Dept;
        const auto& pick = dept ? m_pickers.department : m_pickers.project;
        if (!pick)
            return;
        const auto picked = pick(this);
        if (!picked)
            return;
        (dept ? line.deptno : line.prjno) = *picked;
        if (setLine(row, line))
            m_ui->linesModel->lineChanged(row);
        return;
    }
    case M::Amount:
        m_prompter.information(kNoOffsetting);
        return;
    }
}

void TfrmNOTE::commitOpenEditor() {
    QWidget* editor = openEditorOf(m_ui->grid);
    if (!editor)
        return;
    // commitData writes the editor's value to the model; closing with NoHint shuts the editor
    // without moving the caret.
    emit m_ui->delegate->commitData(editor);
    emit m_ui->delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// --- Save and cancel ---

void TfrmNOTE::onSave() {
    if (!m_service->canSave())
        return;
    commitOpenEditor(); // (3)
    // The date is checked after the commit, so a refused date leaves the grid values already
    // stored.
    if (!leaveDate())
        return;
    m_service->setCurrentLine(m_ui->grid->currentIndex().row());
    // The kind is read before save, which may reset the current voucher; it and the saved number
    // let the list reopen on the voucher just saved.
    const QString kind = m_service->current().header.notedef;
    auto saved = m_service->save();
    // If saving fails and the voucher can still be saved, the window stays in editing. If saving
    // fails and it can no longer be saved, the window goes back to the list without a voucher to
    // select.
    if (!saved && m_service->canSave()) { // refused, or the user goes on editing
        showTotals(true);
        return;
    }
    setGridEditable(false);
    turnToList();
    if (saved)
        reopenList(kind, *saved);
    else
        reopenList();
}

void TfrmNOTE::onCancel() {
    if (!m_service->canSave())
        return;
    if (QWidget* editor = openEditorOf(m_ui->grid))
        emit m_ui->delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache); // (3)
    // The voucher is copied before cancel, so its kind and number still name the row to reopen the
    // list on.
    const Voucher before = m_service->current();
    m_service->cancel();
    setGridEditable(false);
    turnToList();
    reopenList(before.header.notedef, before.header.noteno);
}

// --- Change, delete, void ---

void TfrmNOTE::onEdit() {
    const int row = m_ui->listGrid->currentIndex().row();
    if (row < 0)
        return;
    // If the service refuses to begin a change, the window stays on the list.
    if (!m_service->beginChange(m_ui->listModel->kindOf(row), m_ui->listModel->numberOf(row)))
        return;
    // During a change the kind is fixed from the start, so the kind tabs only ever show it.
    m_ui->kindLocked = true;
    turnToDetails();
    setGridEditable(true);
    showCurrentVoucher();
    updateButtons();
    startLine(0);
}

void TfrmNOTE::onDelete() {
    const int row = m_ui->listGrid->currentIndex().row();
    if (row < 0)
        return;
    // A delete the service refuses leaves the list untouched; a done one reloads the list with no
    // row chosen.
    if (!m_service->remove(m_ui->listModel->kindOf(row), m_ui->listModel->numberOf(row)))
        return;
    turnToList();
    reopenList();
}

void TfrmNOTE::onVoid() {
    const int row = m_ui->listGrid->currentIndex().row();
    if (row < 0)
        return;
    const QString kind = m_ui->listModel->kindOf(row);
    const QString number = m_ui->listModel->numberOf(row);
    if (!m_service->voidVoucher(kind, number))
        return;
    turnToList();
    // The list reopens on the voucher just voided, so its new state is in view.
    reopenList(kind, number);
}

} // namespace vouchers
