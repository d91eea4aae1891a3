// tfrmmastercodes.cpp: the department and project window over admin::MasterCodeEditor.
// Invariants:
//   (1) The panel shows the current record while browsing and is enabled only while adding or
//       editing; the grid and navigation are disabled meanwhile, so the record on screen is
//       the one being written.
//   (2) A refused save keeps the panel in edit with what was typed.

#include "admin/ui/tfrmmastercodes.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounts/ui/readonlygrid.h"
#include "admin/exitquestion.h"
#include "admin/ui/textrowsmodel.h"
#include "db/catalogue.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/windowplacement.h"

namespace admin::ui {

namespace {

// The help topic depends on the list kind alone: Department gets one topic and every other kind
// gets the other.
int helpTopicOf(MasterKind kind) {
    return kind == MasterKind::Department ? 2 : 3;
}

// Reads a catalogued field's stored width, which is used below as the line edit's maximum length
// in characters. Table and field are looked up with no check, so both must be in the catalogue.
int widthOf(const QString& table, const QString& field) {
    return db::findTable(table)->field(field)->width;
}

// Only a key press counts, and both the main Return key and the keypad Enter key qualify.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TfrmMasterCodes::TfrmMasterCodes(db::Database& company, MasterKind kind,
                                 shell::SessionContext& session, shell::Prompter& prompter,
                                 QWidget* parent)
    : QWidget(parent), m_editor(company, kind, session, prompter), m_session(session),
      m_prompter(prompter) {
    setWindowTitle(m_editor.spec().caption);
    setObjectName(kind == MasterKind::Department ? QStringLiteral("TfrmDepart")
                                                 : QStringLiteral("TfrmProject"));
    build();
    if (auto s = m_editor.load(); !s)
        m_prompter.error(s.error().detail);
    showRecord();
    applyState();
}

TfrmMasterCodes::~TfrmMasterCodes() = default;

void TfrmMasterCodes::build() {
    auto* toolbar = new QToolBar(this);
    // Each action is kept in m_actions so action() can find it by caption later, and applyState
    // looks actions up by these exact captions, so a caption changed here must be changed there
    // too. Inside build the local name add hides the member add(), which is why the 新增 slot calls
    // this->add().
    const auto add = [&](const QString& caption, auto slot, QKeySequence key = {}) {
        QAction* a = toolbar->addAction(caption, this, slot);
        if (!key.isEmpty())
            shell::setActionKey(a, key, this);
        m_actions << a;
        return a;
    };
    add(
        QStringLiteral("新增"), [this] { this->add(); }, QKeySequence(Qt::ALT | Qt::Key_A));
    add(
        QStringLiteral("修改"), [this] { edit(); }, QKeySequence(Qt::ALT | Qt::Key_E));
    add(
        QStringLiteral("刪除"), [this] { remove(); }, QKeySequence(Qt::ALT | Qt::Key_D));
    // The four navigation actions are also collected in m_navigation so applyState can switch them
    // together. Previous and next pass current minus or plus one without clamping, so the editor's
    // setCurrent handles a row before the first or past the last.
    m_navigation << add(QStringLiteral("第一筆"), [this] { moveTo(0); })
                 << add(QStringLiteral("往前一筆"), [this] { moveTo(m_editor.current() - 1); })
                 << add(QStringLiteral("往後一筆"), [this] { moveTo(m_editor.current() + 1); })
                 << add(QStringLiteral("最後一筆"),
                        [this] { moveTo(static_cast<int>(m_editor.codes().size()) - 1); });
    add(
        QStringLiteral("儲存"), [this] { save(); }, QKeySequence(Qt::ALT | Qt::Key_S));
    add(
        QStringLiteral("取消"), [this] { cancel(); }, QKeySequence(Qt::ALT | Qt::Key_C));
    const int topic = helpTopicOf(m_editor.spec().kind);
    // The help slot captures only the topic number, not this.
    add(
        QStringLiteral("操作說明"), [topic] { shell::showHelp(topic); }, QKeySequence(Qt::Key_F1));
    add(
        QStringLiteral("離開"), [this] { close(); }, QKeySequence(Qt::ALT | Qt::Key_X));

    const MasterCodeSpec& spec = m_editor.spec();
    const QString codeCaption = spec.noun + QStringLiteral("代號");
    const QString nameCaption = spec.noun + QStringLiteral("名稱");
    m_model = new TextRowsModel({codeCaption, nameCaption}, this);
    m_grid = accounts::ui::readOnlyGrid(m_model, this, objectName() + QStringLiteral(".grid"));
    // showRecord's selectRow moves the grid's current row and fires this signal again with the row
    // the editor already has. The comparison with current() stops that from looping back into
    // moveTo.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid() && index.row() != m_editor.current())
                    moveTo(index.row());
            });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { edit(); });

    m_panel = new QWidget(this);
    m_code = new QLineEdit(m_panel);
    m_code->setObjectName(spec.codeField);
    m_code->setMaxLength(widthOf(spec.table, spec.codeField));
    m_name = new QLineEdit(m_panel);
    m_name->setObjectName(spec.nameField);
    m_name->setMaxLength(widthOf(spec.table, spec.nameField));
    // Both boxes send their key events through eventFilter, which turns Enter into moving between
    // fields and saving.
    for (QLineEdit* e : {m_code, m_name})
        e->installEventFilter(this);
    m_stamps = new QLabel(this);
    m_stamps->setEnabled(false);
    auto* form = new QFormLayout(m_panel);
    form->addRow(codeCaption, m_code);
    form->addRow(nameCaption, m_name);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_panel);
    layout->addWidget(m_stamps);
}

QAction* TfrmMasterCodes::action(const QString& caption) const {
    for (QAction* a : m_actions)
        if (a->text() == caption)
            return a;
    return nullptr;
}

// Rebuilds every grid row from the editor's list each time, so additions, saves and removals
// appear without per-row updates. A current index of -1 means no record: no row is selected and
// the boxes and stamps are emptied.
void TfrmMasterCodes::showRecord() {
    QList<QStringList> rows;
    for (const MasterCode& c : m_editor.codes())
        rows << QStringList{c.code, c.name};
    m_model->setRows(rows);
    const int current = m_editor.current();
    if (current >= 0)
        m_grid->selectRow(current);
    const MasterCode* record = current >= 0 ? &m_editor.codes()[current] : nullptr;
    m_code->setText(record ? record->code : QString());
    m_name->setText(record ? record->name : QString());
    m_stamps->setText(
        record ? QStringLiteral("建立者代號：%1　建立日期：%2　修改者代號：%3　修改日期：%4")
                     .arg(record->Cuser, shell::FormatStoredDate(record->Cdate, m_session),
                          record->Uuser, shell::FormatStoredDate(record->Udate, m_session))
               : QString());
}

void TfrmMasterCodes::applyState() { // (1)
    const bool browsing = m_editor.mode() == MasterCodeMode::Browse;
    // For example, an empty list in browse mode leaves 新增 on but 修改, 刪除 and navigation off,
    // because there is no row to act on.
    const bool any = m_editor.current() >= 0;
    m_panel->setEnabled(!browsing);
    m_grid->setEnabled(browsing);
    action(QStringLiteral("新增"))->setEnabled(browsing);
    action(QStringLiteral("修改"))->setEnabled(browsing && any);
    action(QStringLiteral("刪除"))->setEnabled(browsing && any);
    action(QStringLiteral("儲存"))->setEnabled(!browsing);
    action(QStringLiteral("取消"))->setEnabled(!browsing);
    for (QAction* a : m_navigation)
        a->setEnabled(browsing && any);
}

void TfrmMasterCodes::moveTo(int row) {
    m_editor.setCurrent(row);
    showRecord();
    applyState();
}

void TfrmMasterCodes::add() {
    if (m_editor.mode() != MasterCodeMode::Browse)
        return;
    m_editor.add();
    // The boxes are emptied here rather than through showRecord, which would fill them from the
    // current record again.
    m_code->clear();
    m_name->clear();
    m_stamps->clear();
    applyState();
    m_code->setFocus();
}

void TfrmMasterCodes::edit() {
    // The editor's edit() may refuse, and then the mode and the panel are left untouched.
    if (m_editor.mode() != MasterCodeMode::Browse || !m_editor.edit())
        return;
    applyState();
    m_code->setFocus();
    // Selecting the whole code lets typing replace it at once.
    m_code->selectAll();
}

void TfrmMasterCodes::save() {
    if (m_editor.mode() == MasterCodeMode::Browse)
        return;
    // showRecord is skipped on refusal because it would overwrite the boxes with the stored
    // record.
    if (!m_editor.save({m_code->text(), m_name->text()})) {
        m_code->setFocus(); // (2)
        return;
    }
    showRecord();
    applyState();
    m_grid->setFocus();
}

void TfrmMasterCodes::cancel() {
    // Unlike the other actions, cancel has no mode check; in browse mode it only redraws the
    // current record.
    m_editor.cancel();
    showRecord();
    applyState();
    m_grid->setFocus();
}

void TfrmMasterCodes::remove() {
    if (m_editor.mode() != MasterCodeMode::Browse)
        return;
    (void)m_editor.removeCurrent(); // its messages are shown by the editor
    // The removal result is not used: the grid and state are redrawn from the editor either way,
    // so a removed record disappears and a kept one stays selected.
    showRecord();
    applyState();
    m_grid->setFocus();
}

void TfrmMasterCodes::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show focuses the grid; later shows keep whatever focus the user left.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_grid->setFocus();
    }
}

bool TfrmMasterCodes::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the Enter so the line edit does not also handle it; every other
    // event goes to the base filter.
    if (isEnter(event)) {
        if (watched == m_code) {
            m_name->setFocus();
            return true;
        }
        if (watched == m_name) {
            save();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMasterCodes::closeEvent(QCloseEvent* event) {
    // A save is tried only while adding or editing, and only if the user answers yes. cancel then
    // returns the editor to browse mode whatever the save did, and the close is always accepted.
    if (m_editor.mode() != MasterCodeMode::Browse && AskSaveOnExit(m_prompter))
        save();
    m_editor.cancel();
    event->accept();
}

} // namespace admin::ui
