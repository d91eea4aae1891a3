// mastercodeeditor.cpp: adding, changing and deleting departments and projects.
// Invariants: those of mastercodeeditor.h.

#include "admin/mastercodeeditor.h"

#include "db/catalogue.h"
#include "db/database.h"
#include "db/transaction.h"
#include "platform/big5.h"
#include "shell/auditstamps.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"

namespace admin {

// The store is built over the same database and kind, so its statements and this editor's spec()
// always name the same table.
MasterCodeEditor::MasterCodeEditor(db::Database& company, MasterKind kind,
                                   const shell::SessionContext& session, shell::Prompter& prompter)
    : m_db(company), m_kind(kind), m_session(session), m_prompter(prompter),
      m_store(company, kind) {}

// The current record's code is taken before the list is replaced. After reloading, the first row
// is current unless rowOf() finds that code again. Example: current D02 at row 1, row 0 deleted
// elsewhere, reload finds D02 at row 0. An empty list gives -1. A failed read leaves the old list
// and row untouched.
core::Status MasterCodeEditor::load() {
    const QString before = m_current >= 0 ? m_codes[m_current].code : QString();
    auto codes = m_store.codes();
    if (!codes)
        return codes.error();
    m_codes = *codes;
    m_current = m_codes.isEmpty() ? -1 : 0;
    if (const int row = rowOf(before); !before.isEmpty() && row >= 0)
        m_current = row;
    return {};
}

// Row changes are ignored while a record is being added or edited, so the record in edit cannot
// change under the draft; out-of-range rows are ignored too.
void MasterCodeEditor::setCurrent(int row) {
    if (m_mode == MasterCodeMode::Browse && row >= 0 && row < m_codes.size())
        m_current = row;
}

// The argument is trimmed, the stored codes are not; the first case-insensitive match wins.
int MasterCodeEditor::rowOf(const QString& code) const {
    for (int i = 0; i < m_codes.size(); ++i)
        if (m_codes[i].code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void MasterCodeEditor::add() {
    m_mode = MasterCodeMode::Adding;
}

bool MasterCodeEditor::edit() {
    if (m_current < 0)
        return false;
    m_mode = MasterCodeMode::Editing;
    return true;
}

void MasterCodeEditor::cancel() {
    m_mode = MasterCodeMode::Browse;
}

// The warning is shown here, so callers hand the Refused status back without showing it again.
core::Status MasterCodeEditor::refuse(const QString& message) {
    m_prompter.warning(message);
    return core::Error{core::ErrorCode::Refused, message};
}

core::Status MasterCodeEditor::checkText(const QString& field, const QString& caption,
                                         const QString& text) {
    // The width limit is the field's declared width in the catalogue table named by spec().table.
    const db::FieldDef* def = db::findTable(spec().table)->field(field);
    Q_ASSERT(def);
    // Counts Big5 bytes, not characters: three Chinese characters are 6 bytes and just fit a
    // 6-byte department code, while four would be refused.
    const auto bytes = platform::big5LengthChecked(text);
    if (!bytes)
        return refuse(caption + QStringLiteral("：") + bytes.error().detail);
    if (*bytes > def->width) // (1)
        return refuse(QStringLiteral("%1最多 %2 個位元組（中文字每字 2 個位元組）")
                          .arg(caption)
                          .arg(def->width));
    return {};
}

// The whole-company test needs no query, so it runs before the use counts.
core::Status MasterCodeEditor::checkUnused(const QString& code, bool recoding) {
    if (isWholeCompany(m_kind, code)) // (2)
        return refuse(wholeCompanyMessage());
    auto uses = m_store.usesOf(code);
    if (!uses)
        return uses.error();
    if (!uses->isEmpty()) // (3)
        return refuse(usedMessage(m_kind, code, *uses, recoding));
    return {};
}

core::Status MasterCodeEditor::save(const MasterCodeDraft& draft) {
    if (m_mode == MasterCodeMode::Browse)
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("no record is being edited")};
    const bool adding = m_mode == MasterCodeMode::Adding;
    const QString code = draft.code.trimmed();
    if (code.isEmpty())
        return refuse(shell::requiredFieldMessage());
    if (auto s = checkText(spec().codeField, spec().noun + QStringLiteral("代號"), code); !s)
        return s;
    if (auto s = checkText(spec().nameField, spec().noun + QStringLiteral("名稱"), draft.name); !s)
        return s;
    // The duplicate count leaves out the record's own stored code, so changing D01 to d01 finds no
    // duplicate.
    const QString before = adding ? QString() : m_codes[m_current].code;
    auto taken = m_store.othersWithCode(code, before);
    if (!taken)
        return taken.error();
    if (*taken > 0)
        return refuse(shell::duplicateRecordMessage());
    // The comparison is exact, so a case-only change also counts as recoding and must pass
    // checkUnused on the old code.
    const bool recoding = !adding && code != before;
    if (recoding)
        if (auto s = checkUnused(before, true); !s)
            return s;

    // Refused errors were already shown by refuse(); any other failure is reported through
    // HandlePostError. On every failure the mode stays Adding or Editing.
    if (auto s = write(draft, code, adding ? QString() : before); !s) {
        if (s.error().code != core::ErrorCode::Refused)
            shell::HandlePostError(m_prompter, s.error());
        return s;
    }
    m_mode = MasterCodeMode::Browse;
    // Making the saved code current lets load() find it again in the reloaded, sorted list.
    // Example: adding P07 to five records sets current to 5; after reload P07 is current wherever
    // it sorts.
    m_codes.append(MasterCode{code, {}, {}, {}, {}, {}}); // found again by load()
    m_current = static_cast<int>(m_codes.size()) - 1;
    return load();
}

core::Status MasterCodeEditor::write(const MasterCodeDraft& draft, const QString& code,
                                     const QString& before) {
    QVariantMap row{{spec().codeField, code}, {spec().nameField, draft.name}};
    db::Transaction tx(m_db);
    if (auto s = tx.begin(); !s)
        return s;
    if (before.isNull()) {
        shell::stampNew(row, shell::auditStampOf(m_session)); // (5)
        shell::stampChanged(row, shell::auditStampOf(m_session));
        if (auto s = m_store.insert(row); !s)
            return s;
        return tx.commit();
    }
    // Locks are taken only when the code changes; a name-only change alters nothing that other
    // tables point at.
    if (code != before) { // (3) again, with the writers kept out
        if (auto s = m_store.lockUsers(); !s)
            return s;
        auto uses = m_store.usesOf(before);
        if (!uses)
            return uses.error();
        if (!uses->isEmpty()) {
            tx.rollback();
            return refuse(usedMessage(m_kind, before, *uses, true));
        }
    }
    shell::stampChanged(row, shell::auditStampOf(m_session));
    // The update is keyed by the old stored code, so the row is found even when its code is being
    // changed.
    if (auto s = m_store.update(before, row); !s)
        return s;
    return tx.commit();
}

// The cheap checks and the question come first; remove() repeats the use check under the locks
// before deleting.
core::Status MasterCodeEditor::removeCurrent() {
    if (m_current < 0)
        return core::Error{core::ErrorCode::NotFound, QStringLiteral("no record")};
    const QString code = m_codes[m_current].code;
    if (auto s = checkUnused(code, false); !s)
        return s;
    if (!shell::ConfirmDelete(m_prompter)) // (4)
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("deletion declined")};
    core::Status removed = remove(code);
    // Refused errors were shown by refuse(); other failures are shown here as errors.
    if (!removed && removed.error().code != core::ErrorCode::Refused)
        m_prompter.error(removed.error().detail);
    if (!removed)
        return removed;
    // The local removal and clamp give load() the code to keep: deleting row 0 of three keeps the
    // record that followed it, deleting the last row makes the new last row current, and deleting
    // the only row gives -1.
    m_codes.removeAt(m_current);
    m_current = qMin(m_current, static_cast<int>(m_codes.size()) - 1);
    return load();
}

core::Status MasterCodeEditor::remove(const QString& code) {
    db::Transaction tx(m_db);
    if (auto s = tx.begin(); !s)
        return s;
    if (auto s = m_store.lockUsers(); !s)
        return s;
    auto uses = m_store.usesOf(code);
    if (!uses)
        return uses.error();
    if (!uses->isEmpty()) {
        tx.rollback();
        return refuse(usedMessage(m_kind, code, *uses, false));
    }
    if (auto s = m_store.remove(code); !s)
        return s;
    return tx.commit();
}

} // namespace admin
