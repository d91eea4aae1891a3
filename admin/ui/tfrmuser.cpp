// tfrmuser.cpp: the user window over admin::UserEditor.
// Invariants:
//   (1) In browse mode the rights page is disabled and shows the current user (kind and
//       flags); while adding or editing the first page's tab is hidden, navigation, 新增,
//       修改, 查詢 and 刪除 are disabled and 儲存 and 取消 enabled.
//   (2) The password edit is masked and holds text only while a user is being added; the
//       stored hash is never shown.
//   (3) A new user starts as an ordinary user with no right ticked: every right, and the
//       end of the program on saving, must be chosen on purpose.

#include "admin/ui/tfrmuser.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounts/ui/readonlygrid.h"
#include "admin/exitquestion.h"
#include "admin/ui/centredwindow.h"
#include "admin/ui/textrowsmodel.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/signin.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/runkeys.h"
#include "shell/ui/tjzkeymove.h"
#include "vouchers/ui/tfrmquery.h"

namespace admin::ui {

namespace {

constexpr int kHelpTopic = 3;
constexpr int kListPage = 0;
constexpr int kRightsPage = 1;
// These index m_boxes for the two rights that depend on the user kind; applyKind clears and
// disables both for ordinary users.
constexpr int kCostBox = 4;      // 成本設定 (PC)
constexpr int kParameterBox = 5; // 參數設定 (PM)
// The captions, kFlags and m_boxes share one order, so box i shows kBoxCaptions[i] and holds the
// flag kFlags[i].
const char* const kBoxCaptions[] = {"基本檔案", "異動單據", "報表列印",
                                    "查詢作業", "成本設定", "參數設定"};
// These are pointers to the six bool members of shell::Rights. showUser reads them and readDraft
// writes them through draft.rights.*kFlags[i].
constexpr bool shell::Rights::*kFlags[] = {&shell::Rights::PF, &shell::Rights::PU,
                                           &shell::Rights::PR, &shell::Rights::PQ,
                                           &shell::Rights::PC, &shell::Rights::PM};

} // namespace

TfrmUser::TfrmUser(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                   std::function<void()> endProgram, QWidget* parent)
    : QWidget(parent), m_editor(company, session, prompter), m_session(session),
      m_prompter(prompter), m_endProgram(std::move(endProgram)) {
    setWindowTitle(QStringLiteral("使用者資料設定"));
    build();
    (void)shell::TjzKeyMove::install(this);
    // A failed load is reported, but the window still draws whatever the editor holds.
    if (auto s = m_editor.load(); !s)
        m_prompter.error(s.error().detail);
    showUser();
    applyState();
}

TfrmUser::~TfrmUser() = default;

void TfrmUser::build() {
    auto* toolbar = new QToolBar(this);
    const auto add = [&](const QString& caption, auto slot) {
        QAction* a = toolbar->addAction(caption, this, slot);
        m_actions << a;
        return a;
    };
    // Inside build the local add hides the member, so the 新增 slot calls this->add().
    add(QStringLiteral("新增"), [this] { this->add(); });
    add(QStringLiteral("修改"), [this] { edit(); });
    add(QStringLiteral("查詢"), [this] { query(); });
    add(QStringLiteral("刪除"), [this] { remove(); });
    m_navigation << add(QStringLiteral("第一筆"), [this] { moveTo(0); })
                 << add(QStringLiteral("往前一筆"), [this] { moveTo(m_editor.current() - 1); })
                 << add(QStringLiteral("往後一筆"), [this] { moveTo(m_editor.current() + 1); })
                 << add(QStringLiteral("最後一筆"),
                        [this] { moveTo(static_cast<int>(m_editor.users().size()) - 1); });
    add(QStringLiteral("儲存"), [this] { save(); });
    add(QStringLiteral("取消"), [this] { cancel(); });
    add(QStringLiteral("操作說明"), [] { shell::showHelp(kHelpTopic); });
    add(QStringLiteral("離開"), [this] { close(); });
    // This helper takes no key; setRecordKeys assigns keys to the whole collected action list
    // afterwards.
    shell::setRecordKeys(this, m_actions);

    // --- 基本資料 ---
    auto* list = new QWidget(this);
    m_model = new TextRowsModel(
        {QStringLiteral("使用者代號"), QStringLiteral("使用者名稱"), QStringLiteral("職稱")}, this);
    m_grid = accounts::ui::readOnlyGrid(m_model, list);
    m_stamps = new QLabel(list);
    m_stamps->setEnabled(false);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_grid, 1);
    listLayout->addWidget(m_stamps);
    // A double-click selects the row and opens 權限設定, which is disabled in browse mode and only
    // displays the user.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        moveTo(index.row());
        m_pages->setCurrentIndex(kRightsPage);
    });
    // Only clicks, double-clicks and the toolbar change the current user; the grid's keyboard
    // selection is not connected.
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex& index) { moveTo(index.row()); });

    // --- 權限設定 ---
    m_rightsPage = new QWidget(this);
    m_id = new QLineEdit(m_rightsPage);
    m_id->setMaxLength(10);
    m_name = new QLineEdit(m_rightsPage);
    m_name1 = new QLineEdit(m_rightsPage);
    m_title = new QLineEdit(m_rightsPage);
    for (QLineEdit* e : {m_name, m_name1, m_title})
        e->setMaxLength(20);
    m_password = new QLineEdit(m_rightsPage);
    m_password->setEchoMode(QLineEdit::Password); // (2)
    m_password->setMaxLength(shell::kMaxPasswordLength);
    // Mouse presses on the password box reach eventFilter, which may show the editor's hint.
    m_password->installEventFilter(this);
    auto* kind = new QGroupBox(QStringLiteral("使用區分"), m_rightsPage);
    m_system = new QRadioButton(QStringLiteral("系統使用者"), kind);
    m_ordinary = new QRadioButton(QStringLiteral("一般使用者"), kind);
    auto* kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(m_system);
    kindLayout->addWidget(m_ordinary);
    // toggled fires both when 系統使用者 is checked and when it is unchecked, so choosing 一般使用者 calls
    // applyKind(false) and clears the two kind-dependent boxes.
    connect(m_system, &QRadioButton::toggled, this, &TfrmUser::applyKind);
    auto* rights = new QGroupBox(QStringLiteral("執行權限"), m_rightsPage);
    auto* rightsLayout = new QVBoxLayout(rights);
    // The count of 6 matches kBoxCaptions, kFlags and m_boxes.
    for (int i = 0; i < 6; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromUtf8(kBoxCaptions[i]), rights);
        rightsLayout->addWidget(m_boxes[i]);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("使用者代號"), m_id);
    form->addRow(QStringLiteral("中文姓名"), m_name);
    form->addRow(QStringLiteral("英文姓名"), m_name1);
    form->addRow(QStringLiteral("職稱"), m_title);
    form->addRow(QStringLiteral("密碼"), m_password);
    auto* rightsPageLayout = new QHBoxLayout(m_rightsPage);
    rightsPageLayout->addLayout(form, 2);
    rightsPageLayout->addWidget(kind, 1, Qt::AlignTop);
    rightsPageLayout->addWidget(rights, 1, Qt::AlignTop);

    m_pages = new QTabWidget(this);
    // The order of the tabs must match kListPage (0) and kRightsPage (1).
    m_pages->addTab(list, QStringLiteral("基本資料"));
    m_pages->addTab(m_rightsPage, QStringLiteral("權限設定"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(m_pages, 1);
}

QAction* TfrmUser::action(const QString& caption) const {
    for (QAction* a : m_actions)
        if (a->text() == caption)
            return a;
    return nullptr;
}

void TfrmUser::chooseKind(bool system) {
    (system ? m_system : m_ordinary)->setChecked(true);
    applyKind(system);
}

void TfrmUser::applyKind(bool system) {
    // With system false, 成本設定 and 參數設定 are unticked and disabled; with system true they are
    // enabled and their ticks are left as they are.
    for (int i : {kCostBox, kParameterBox}) {
        if (!system)
            m_boxes[i]->setChecked(false);
        m_boxes[i]->setEnabled(system);
    }
}

void TfrmUser::showUser() {
    QList<QStringList> rows;
    for (const shell::UserRecord& u : m_editor.users())
        rows << QStringList{u.ID, u.Name, u.Title};
    m_model->setRows(rows);
    if (m_editor.current() >= 0)
        m_grid->selectRow(m_editor.current());
    auto draft = m_editor.currentDraft();
    // If no draft can be made, the error is shown and the boxes keep their previous contents,
    // though the grid has already been refreshed.
    if (!draft) {
        m_prompter.error(draft.error().detail);
        return;
    }
    m_id->setText(draft->ID);
    m_name->setText(draft->Name);
    m_name1->setText(draft->Name1);
    m_title->setText(draft->Title);
    // The password box is emptied on every redraw, so a stored user's password is never on screen.
    m_password->clear();
    const bool system = isSystemUser(draft->Sys);
    (system ? m_system : m_ordinary)->setChecked(true);
    // chooseKind runs before the rights loop, so the boxes end up ticked from the stored flags.
    chooseKind(system);
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setChecked(draft->rights.*kFlags[i]);
    // The stamps come from the stored user in the list, not from the draft; with no current user
    // they are blank.
    const shell::UserRecord* user =
        m_editor.current() >= 0 ? &m_editor.users()[m_editor.current()] : nullptr;
    m_stamps->setText(
        user ? QStringLiteral("建立者代號：%1　建立日期：%2　修改者代號：%3　修改日期：%4")
                   .arg(user->CUser, shell::FormatStoredDate(user->CDate, m_session), user->UUser,
                        shell::FormatStoredDate(user->UDate, m_session))
             : QString());
}

void TfrmUser::applyState() { // (1)
    const bool browsing = m_editor.mode() == UserMode::Browse;
    const bool any = m_editor.current() >= 0;
    // Hiding the list tab while adding or editing keeps the grid, and so the current user, from
    // changing during an edit.
    m_rightsPage->setEnabled(!browsing);
    m_pages->setTabVisible(kListPage, browsing);
    // Only Adding leaves the password writable; editing an existing user keeps the box read-only.
    m_password->setReadOnly(m_editor.mode() != UserMode::Adding);
    action(QStringLiteral("新增"))->setEnabled(browsing);
    action(QStringLiteral("修改"))->setEnabled(browsing && any);
    action(QStringLiteral("查詢"))->setEnabled(browsing);
    action(QStringLiteral("刪除"))->setEnabled(browsing && any);
    action(QStringLiteral("儲存"))->setEnabled(!browsing);
    action(QStringLiteral("取消"))->setEnabled(!browsing);
    for (QAction* a : m_navigation)
        a->setEnabled(browsing);
}

UserDraft TfrmUser::readDraft() const {
    UserDraft draft;
    // The radio buttons decide Sys: 系統使用者 gives kSystemUser and anything else gives kOrdinaryUser.
    draft.Sys = QString::fromUtf16(m_system->isChecked() ? kSystemUser : kOrdinaryUser);
    draft.ID = m_id->text();
    draft.Name = m_name->text();
    draft.Name1 = m_name1->text();
    draft.Title = m_title->text();
    // The password text goes into the draft in every mode; outside Adding the box is read-only and
    // has been emptied by showUser.
    draft.password = m_password->text();
    for (int i = 0; i < 6; ++i)
        draft.rights.*kFlags[i] = m_boxes[i]->isChecked();
    return draft;
}

void TfrmUser::moveTo(int row) {
    m_editor.setCurrent(row);
    showUser();
    applyState();
}

void TfrmUser::add() {
    // There is no mode check here; applyState disables 新增 outside browse mode.
    m_editor.add();
    m_pages->setCurrentIndex(kRightsPage);
    for (QLineEdit* e : {m_id, m_name, m_name1, m_title, m_password})
        e->clear();
    chooseKind(false); // (3)
    // All six boxes are unticked, including the two that chooseKind has just cleared and disabled.
    for (QCheckBox* box : m_boxes)
        box->setChecked(false);
    applyState();
    m_id->setFocus();
}

void TfrmUser::edit() {
    // The editor may refuse the edit, and then the page and the state stay as they were.
    if (!m_editor.edit())
        return;
    m_pages->setCurrentIndex(kRightsPage);
    applyState();
    m_id->setFocus();
}

void TfrmUser::save() {
    auto saved = m_editor.save(readDraft());
    if (!saved)
        return; // refused: the page stays in edit
    // After a successful save the grid is redrawn and the list tab shown again. endProgram runs
    // last, once the window is updated, and only when the editor reports endsProgram and a
    // callback was given.
    showUser();
    applyState();
    m_pages->setCurrentIndex(kListPage);
    if (saved->endsProgram && m_endProgram)
        m_endProgram();
}

void TfrmUser::cancel() {
    m_editor.cancel();
    showUser();
    applyState();
    m_pages->setCurrentIndex(kListPage);
}

void TfrmUser::remove() {
    // The rights page is brought up before removeCurrent, so the user being removed is on screen;
    // it stays there if nothing is removed.
    m_pages->setCurrentIndex(kRightsPage);
    if (!m_editor.removeCurrent())
        return; // declined, or failed with the message shown by the editor
    showUser();
    applyState();
}

void TfrmUser::query() {
    // The query window is parented to this window. Its applied signal sets the editor's filter and
    // redraws the grid and state from the filtered list; a refused filter shows its message and
    // the redraw still runs.
    auto* window = new vouchers::TfrmQuery(vouchers::SearchTarget::Users, m_session, m_prompter,
                                           nullptr, this);
    connect(window, &vouchers::TfrmQuery::applied, this,
            [this](const vouchers::SearchFilter& filter) {
                if (auto s = m_editor.setSearchFilter(filter); !s)
                    m_prompter.error(s.error().detail);
                showUser();
                applyState();
            });
    showCentredOn(window, this);
}

bool TfrmUser::eventFilter(QObject* watched, QEvent* event) {
    // The hint appears on the press, but the event is still passed on, so the click also places
    // the cursor.
    if (watched == m_password && event->type() == QEvent::MouseButtonPress &&
        m_editor.mode() != UserMode::Browse && m_editor.passwordClickNeedsHint())
        m_prompter.information(UserEditor::passwordHint());
    return QWidget::eventFilter(watched, event);
}

void TfrmUser::closeEvent(QCloseEvent* event) {
    if (m_editor.mode() != UserMode::Browse && AskSaveOnExit(m_prompter))
        save();
    m_editor.cancel();
    // The list tab is made visible again so the window reopens on the grid even if it was closed
    // during an edit.
    m_pages->setTabVisible(kListPage, true);
    event->accept();
}

} // namespace admin::ui
