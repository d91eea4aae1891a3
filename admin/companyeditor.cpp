// companyeditor.cpp: changing and deleting company registry records.
// Invariants: those of companyeditor.h.

#include "admin/companyeditor.h"

#include "db/directoryresolution.h"
#include "db/engineconfig.h"
#include "db/installation.h"
#include "shell/auditstamps.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace admin {

namespace {

using R = db::CompanyRecord;

} // namespace

// Built once, on the first call, and returned by reference; the order is the window's order. ID
// and Directory are the only fields marked not editable, and save() relies on that to keep them as
// stored.
const QList<CompanyFieldInfo>& companyFields() {
    static const QList<CompanyFieldInfo> fields{
        {"ID", "公司代號", &R::ID, false},
        {"Name", "公司名稱", &R::Name, true},
        {"Directory", "存放目錄", &R::Directory, false},
        {"Tel", "電話", &R::Tel, true},
        {"Fax", "傳真", &R::Fax, true},
        {"Uniform", "統一編號", &R::Uniform, true},
        {"TaxNum", "稅籍編號", &R::TaxNum, true},
        {"Email", "電子郵件", &R::Email, true},
        {"Addr", "登記地址", &R::Addr, true},
        {"Name1", "公司英文全名", &R::Name1, true},
        {"Addr1", "公司英文地址", &R::Addr1, true},
    };
    return fields;
}

// A linear, case-insensitive search by `name`. The pointer it returns points into the static list,
// so it stays valid for the whole run; an unknown name gives nullptr.
const CompanyFieldInfo* companyField(const QString& name) {
    for (const CompanyFieldInfo& field : companyFields())
        if (name.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

CompanyEditor::CompanyEditor(db::Database& system, const shell::SessionContext& session,
                             shell::Prompter& prompter)
    : m_system(system), m_session(session), m_prompter(prompter), m_store(system) {}

core::Status CompanyEditor::load() {
    // The first load has no current row, so it looks for the signed-in company's ID. Later loads
    // look for the ID of the record that is current now, so a reload keeps the selection.
    const QString keep = m_current >= 0 ? m_records[m_current].ID : m_session.CurrentCompanyId;
    auto records = m_store.all();
    if (!records)
        return records.error();
    m_records = *records;
    // This is the fallback when the kept ID is gone: the first row, or -1 for an empty registry.
    m_current = m_records.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records[i].ID.compare(keep.trimmed(), Qt::CaseInsensitive) == 0) {
            m_current = i;
            break;
        }
    return {};
}

void CompanyEditor::setCurrent(int row) {
    // While editing, a row change is ignored, so save() writes into the same record that edit()
    // began on. Rows out of range are ignored too.
    if (!m_editing && row >= 0 && row < m_records.size())
        m_current = row;
}

const db::CompanyRecord* CompanyEditor::currentRecord() const {
    return m_current >= 0 ? &m_records[m_current] : nullptr;
}

bool CompanyEditor::isSignedInCompany() const {
    const db::CompanyRecord* record = currentRecord();
    return record && record->ID.trimmed().compare(m_session.CurrentCompanyId.trimmed(),
                                                  Qt::CaseInsensitive) == 0;
}

bool CompanyEditor::edit() {
    if (!currentRecord())
        return false;
    m_editing = true;
    return true;
}

core::Result<CompanySaved> CompanyEditor::save(const db::CompanyRecord& draft) {
    if (!m_editing || !currentRecord())
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("no company is being edited")};
    // The copy starts from the stored record, so ID, Directory and the audit fields keep their
    // stored values. Only the members marked editable are copied from `draft`, through their
    // pointers to members.
    db::CompanyRecord record = m_records[m_current]; // (1)
    for (const CompanyFieldInfo& field : companyFields())
        if (field.editable)
            record.*field.member = draft.*field.member;
    QVariantMap stamps;
    shell::stampChanged(stamps, shell::auditStampOf(m_session));
    record.Udate = stamps.value(QStringLiteral("Udate")).toString();
    record.Uuser = stamps.value(QStringLiteral("Uuser")).toString();
    // On failure, m_editing stays true and m_records is left alone, so the window stays in edit
    // with the draft still unsaved.
    if (auto s = m_store.change(record); !s) { // (5)
        shell::HandlePostError(m_prompter, s.error());
        return s.error();
    }
    m_editing = false;
    m_records[m_current] = record;
    // The template copy runs only after the write succeeded, and its failure is only reported in
    // CompanySaved. The load() that follows reads the registry again and keeps this record current
    // by its ID.
    CompanySaved saved = copyTemplateTables(record.Directory);
    if (auto s = load(); !s)
        return s.error();
    return saved;
}

// Each failing step fills copyError and returns at once, so copiedTables is empty whenever
// copyError is set.
CompanySaved CompanyEditor::copyTemplateTables(const QString& directory) const {
    CompanySaved saved;
    auto config = db::EngineConfig::load();
    if (!config) {
        saved.copyError = config.error().detail;
        return saved;
    }
    auto templateDir = config->aliasDirectory(QString::fromUtf16(db::kAliasData));
    auto systemDir = config->aliasDirectory(QString::fromUtf16(db::kAliasSystem));
    if (!templateDir || !systemDir) {
        saved.copyError = (!templateDir ? templateDir.error() : systemDir.error()).detail;
        return saved;
    }
    auto root = db::installationRoot(*systemDir);
    // When the root cannot be found, `target` takes over root's error, and the check below reports
    // it.
    auto target = root ? db::resolveCompanyDirectory(*root, directory) : root;
    if (!target) {
        saved.copyError = target.error().detail;
        return saved;
    }
    auto copied = db::copyMissingTemplateTables(db::toPlatformSeparators(*templateDir), *target);
    if (copied)
        saved.copiedTables = *copied;
    else
        saved.copyError = copied.error().detail;
    return saved;
}

core::Status CompanyEditor::removeCurrent() {
    const db::CompanyRecord* record = currentRecord();
    if (!record)
        return core::Error{core::ErrorCode::NotFound, QStringLiteral("no company")};
    // The signed-in company is refused before any confirmation is asked.
    if (isSignedInCompany()) { // (3)
        const QString message = QStringLiteral("資料目前使用中，無法刪除");
        m_prompter.warning(message);
        return core::Error{core::ErrorCode::Refused, message};
    }
    if (!shell::ConfirmDelete(m_prompter))
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("deletion declined")};
    if (auto s = m_store.remove(record->ID); !s) {
        shell::HandlePostError(m_prompter, s.error());
        return s;
    }
    m_records.removeAt(m_current);
    // The index stays where it was, which is now the following record, or moves to the new last
    // row. An empty registry gives -1, and load() then keeps that record by its ID.
    m_current = qMin(m_current, static_cast<int>(m_records.size()) - 1);
    return load();
}

core::Result<QString> CompanyEditor::addCompany(db::NewCompany company) { // (6)
    if (m_editing)
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("a record is being edited")};
    company.createdBy = m_session.CurrentUserId;
    auto config = db::EngineConfig::load();
    if (!config)
        return config.error();
    auto stored = db::addCompany(*config, company, m_session.clock.today());
    if (!stored)
        return stored;
    // Clearing the current row makes load() fall back to the signed-in company. The loop then
    // selects the new record by its exact trimmed ID, and the last match wins. If no record
    // matches, load()'s choice stays.
    m_current = -1;
    const QString id = company.id.trimmed();
    if (auto s = load(); !s)
        return s.error();
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records[i].ID.trimmed() == id)
            m_current = i;
    return stored;
}

} // namespace admin
