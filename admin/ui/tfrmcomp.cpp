// tfrmcomp.cpp: the company window over admin::CompanyEditor.
// Invariants:
//   (1) The detail page is disabled outside editing; while editing, navigation, 修改, 查詢
//       and 刪除 are disabled and 儲存 and 取消 enabled.
//   (2) The directory label and "目前正在執行此公司帳" always follow the current record.

#include "admin/ui/tfrmcomp.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounts/ui/readonlygrid.h"
#include "admin/exitquestion.h"
#include "admin/ui/centredwindow.h"
#include "admin/ui/newcompanydialog.h"
#include "admin/ui/textrowsmodel.h"
#include "db/database.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/runkeys.h"
#include "shell/ui/tjzkeymove.h"
#include "vouchers/ui/tfrmquery.h"

namespace admin::ui {

namespace {

// Help topic that the 操作說明 action passes to shell::showHelp.
constexpr int kHelpTopic = 1;
// Indexes into m_pages follow the order build() adds the pages: the detail page first, the list
// page second.
constexpr int kDetailPage = 0;
constexpr int kListPage = 1;
// Field widths of the registry (Big5 bytes; one Chinese character takes two).
constexpr std::pair<const char*, int> kWidths[] = {{"Name", 36},   {"Tel", 15},   {"Fax", 15},
                                                   {"Uniform", 8}, {"TaxNum", 9}, {"Email", 36},
                                                   {"Addr", 72},   {"Name1", 36}, {"Addr1", 72}};

} // namespace

// build() must run first, because load, showRecord and applyState all use the controls and actions
// it creates. A failed load is reported through the prompter, but the window is still built and
// shows an empty record.
TfrmComp::TfrmComp(db::Database& system, shell::SessionContext& session, shell::Prompter& prompter,
                   bool systemUser, QWidget* parent)
    : QWidget(parent), m_editor(system, session, prompter), m_session(session),
      m_prompter(prompter), m_systemUser(systemUser) {
    setWindowTitle(QStringLiteral("公司資料設定"));
    build();
    (void)shell::TjzKeyMove::install(this);
    if (auto s = m_editor.load(); !s)
        m_prompter.error(s.error().detail);
    showRecord();
    applyState();
}

TfrmComp::~TfrmComp() = default;

void TfrmComp::build() {
    auto* toolbar = new QToolBar(this);
    const auto add = [&](const QString& caption, auto slot) {
        QAction* a = toolbar->addAction(caption, this, slot);
        m_actions << a;
        return a;
    };
    // The hidden 新增 stays in m_actions, so setRecordKeys and action() still see it.
    QAction* addRecord = add(QStringLiteral("新增"), [] {});
    addRecord->setVisible(false); // records are created by the installer, never here
    addRecord->setEnabled(false);
    // Only a system user sees 新增公司. applyState also requires m_systemUser before enabling it, so
    // visibility and enabling agree.
    add(QStringLiteral("新增公司"), [this] { addCompany(); })->setVisible(m_systemUser);
    add(QStringLiteral("修改"), [this] { edit(); });
    add(QStringLiteral("查詢"), [this] { query(); });
    add(QStringLiteral("刪除"), [this] { remove(); });
    // The navigation actions also go into m_navigation so applyState can disable all four at once
    // while editing. 往前一筆 and 往後一筆 pass current()±1 on unchecked, so on row 0 往前一筆 asks
    // m_editor.setCurrent for -1.
    m_navigation << add(QStringLiteral("第一筆"), [this] { moveTo(0); })
                 << add(QStringLiteral("往前一筆"), [this] { moveTo(m_editor.current() - 1); })
                 << add(QStringLiteral("往後一筆"), [this] { moveTo(m_editor.current() + 1); })
                 << add(QStringLiteral("最後一筆"),
                        [this] { moveTo(static_cast<int>(m_editor.records().size()) - 1); });
    add(QStringLiteral("儲存"), [this] { save(); });
    add(QStringLiteral("取消"), [this] { cancel(); });
    add(QStringLiteral("操作說明"), [] { shell::showHelp(kHelpTopic); });
    add(QStringLiteral("離開"), [this] { close(); });
    // Receives every toolbar action, including the hidden 新增.
    shell::setRecordKeys(this, m_actions);

    // --- Detail page ---
    m_details = new QWidget(this);
    auto* form = new QFormLayout(m_details);
    // The Directory field becomes a label, not an edit, so it never enters m_edits. readDraft
    // therefore never writes it, fieldEdit cannot find it, and showRecord sets it separately.
    for (const CompanyFieldInfo& field : companyFields()) {
        if (QLatin1String(field.name) == QLatin1String("Directory")) {
            m_directory = new QLabel(m_details);
            m_directory->setObjectName(QStringLiteral("Dirlabe"));
            form->addRow(QStringLiteral("存放目錄："), m_directory);
            continue;
        }
        auto* edit = new QLineEdit(m_details);
        edit->setObjectName(QLatin1String(field.name));
        edit->setReadOnly(!field.editable);
        // The edit's length limit comes from kWidths by field name. A field missing from kWidths
        // gets no limit.
        for (const auto& [name, width] : kWidths)
            if (QLatin1String(name) == QLatin1String(field.name))
                edit->setMaxLength(width);
        form->addRow(QString::fromUtf8(field.label), edit);
        // These pairs drive showRecord, readDraft and fieldEdit. Each pair maps a field's member
        // pointer to its edit.
        m_edits.emplace_back(&field, edit);
    }
    m_running = new QLabel(QStringLiteral("目前正在執行此公司帳"), m_details);
    m_running->setObjectName(QStringLiteral("Label1"));
    m_running->setStyleSheet(QStringLiteral("color: red;"));
    form->addRow(m_running);

    // --- List page (no tab: shown after a deletion) ---
    auto* list = new QWidget(this);
    m_model = new TextRowsModel(
        {QStringLiteral("公司代號"), QStringLiteral("公司名稱"), QStringLiteral("存放目錄")}, this);
    m_grid = accounts::ui::readOnlyGrid(m_model, list);
    m_stamps = new QLabel(list);
    m_stamps->setEnabled(false);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(m_grid, 1);
    listLayout->addWidget(m_stamps);
    // Double-clicking makes that row current and returns to the details page. The list page has no
    // tab, so besides this only the actions that reset to kDetailPage leave it.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        moveTo(index.row());
        m_pages->setCurrentIndex(kDetailPage);
    });

    // The bar has a single tab and no connection to m_pages, so it never switches pages itself.
    auto* tabs = new QTabBar(this);
    tabs->setExpanding(false);
    tabs->addTab(QStringLiteral("詳細資料"));
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_details);
    m_pages->addWidget(list);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(tabs);
    layout->addWidget(m_pages, 1);
}

// Linear search by exact caption text that returns nullptr when nothing matches. applyState
// dereferences the result directly, so its captions must match those given in build() exactly.
QAction* TfrmComp::action(const QString& caption) const {
    for (QAction* a : m_actions)
        if (a->text() == caption)
            return a;
    return nullptr;
}

// Matches field names case-insensitively, so "name" finds the Name edit.
QLineEdit* TfrmComp::fieldEdit(const QString& field) const {
    for (const auto& [info, edit] : m_edits)
        if (field.compare(QLatin1String(info->name), Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

bool TfrmComp::isListShown() const {
    return m_pages->currentIndex() == kListPage;
}

// With no current record, a default-constructed record fills the edits, the directory and the
// stamps. The grid is rebuilt from all records on every call, and the current row is selected only
// when current() is not negative.
void TfrmComp::showRecord() { // (2)
    const db::CompanyRecord* record = m_editor.currentRecord();
    const db::CompanyRecord empty;
    const db::CompanyRecord& shown = record ? *record : empty;
    for (const auto& [info, edit] : m_edits)
        edit->setText(shown.*info->member);
    m_directory->setText(shown.Directory);
    m_running->setVisible(m_editor.isSignedInCompany());
    QList<QStringList> rows;
    for (const db::CompanyRecord& r : m_editor.records())
        rows << QStringList{r.ID, r.Name, r.Directory};
    m_model->setRows(rows);
    if (m_editor.current() >= 0)
        m_grid->selectRow(m_editor.current());
    // The creation and update dates are formatted through the session before display.
    m_stamps->setText(QStringLiteral("建立者代號：%1　建立日期：%2　修改者代號：%3　修改日期：%4")
                          .arg(shown.Cuser, shell::FormatStoredDate(shown.Cdate, m_session),
                               shown.Uuser, shell::FormatStoredDate(shown.Udate, m_session)));
}

// "any" means a current record exists, so 修改 and 刪除 stay disabled on an empty registry even
// outside editing.
void TfrmComp::applyState() { // (1)
    const bool editing = m_editor.isEditing();
    const bool any = m_editor.currentRecord() != nullptr;
    m_details->setEnabled(editing);
    action(QStringLiteral("新增公司"))->setEnabled(!editing && m_systemUser);
    action(QStringLiteral("修改"))->setEnabled(!editing && any);
    action(QStringLiteral("查詢"))->setEnabled(!editing);
    action(QStringLiteral("刪除"))->setEnabled(!editing && any);
    action(QStringLiteral("儲存"))->setEnabled(editing);
    action(QStringLiteral("取消"))->setEnabled(editing);
    for (QAction* a : m_navigation)
        a->setEnabled(!editing);
}

// The draft starts from a default record, and only fields that have an edit are copied in.
// Directory and any member without an edit keep their default values in what save() receives.
db::CompanyRecord TfrmComp::readDraft() const {
    db::CompanyRecord draft;
    for (const auto& [info, edit] : m_edits)
        draft.*info->member = edit->text();
    return draft;
}

void TfrmComp::moveTo(int row) {
    m_editor.setCurrent(row);
    showRecord();
    applyState();
}

// The page is switched to details first so the edits are visible. If the editor refuses to enter
// edit mode, nothing else changes.
void TfrmComp::edit() {
    m_pages->setCurrentIndex(kDetailPage);
    if (!m_editor.edit())
        return;
    applyState();
    if (QLineEdit* name = fieldEdit(QStringLiteral("Name")))
        name->setFocus();
}

// A refused save skips showRecord, so the text the user typed stays in the edits for correction.
void TfrmComp::save() {
    m_pages->setCurrentIndex(kDetailPage);
    if (!m_editor.save(readDraft())) {
        applyState(); // a refused post stays in edit
        return;
    }
    showRecord();
    applyState();
}

// showRecord after cancel writes the stored values back over anything typed.
void TfrmComp::cancel() {
    m_pages->setCurrentIndex(kDetailPage);
    m_editor.cancel();
    showRecord();
    applyState();
}

// Only a successful deletion switches to the list page. A refused one leaves the details showing.
void TfrmComp::remove() {
    m_pages->setCurrentIndex(kDetailPage);
    if (m_editor.removeCurrent())
        m_pages->setCurrentIndex(kListPage);
    showRecord();
    applyState();
}

// This repeats applyState's disabling so that direct calls, such as from tests, are also refused
// while editing or for a non-system user.
void TfrmComp::addCompany() {
    if (m_editor.isEditing() || !m_systemUser)
        return;
    // Trimmed existing IDs go to the dialog. The dialog's callback adds the company through the
    // editor.
    QStringList ids;
    for (const db::CompanyRecord& r : m_editor.records())
        ids << r.ID.trimmed();
    NewCompanyDialog dialog([this](const db::NewCompany& c) { return m_editor.addCompany(c); },
                            m_prompter, ids, m_session.clock.today(), this);
    dialog.exec();
    // The window refreshes whether the dialog was accepted or not.
    m_pages->setCurrentIndex(kDetailPage);
    showRecord();
    applyState();
}

// The query window is parented to this window. Its applied signal reloads the whole registry.
void TfrmComp::query() {
    auto* window = new vouchers::TfrmQuery(vouchers::SearchTarget::Companies, m_session, m_prompter,
                                           nullptr, this);
    connect(window, &vouchers::TfrmQuery::applied, this, [this] {
        // The company search has no condition: the registry is shown whole again.
        if (auto s = m_editor.load(); !s)
            m_prompter.error(s.error().detail);
        showRecord();
        applyState();
    });
    showCentredOn(window, this);
}

// Closing while editing asks whether to save. cancel() then runs every time, so an edit whose save
// was refused is discarded. The close itself is always accepted.
void TfrmComp::closeEvent(QCloseEvent* event) {
    if (m_editor.isEditing() && AskSaveOnExit(m_prompter))
        save();
    m_editor.cancel();
    event->accept();
}

} // namespace admin::ui
