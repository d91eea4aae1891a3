// voucherremoval.cpp: deleting and voiding a stored voucher (VoucherService::remove and
// VoucherService::voidVoucher), and clearing its references in the external purchase and
// sales database.
// Invariants: those of voucherservice.h, and
//   (1) The guards run in the documented order, each with its message, before anything is
//       written; the question comes last.
//   (2) Un-posting, the link release and the header or line changes are one transaction; a
//       voucher that another voucher settled is refused inside it and nothing changes.
//   (3) The external references are cleared after the commit only: a delete that failed
//       never cuts the external documents loose.
// The edit side of the service: voucherservice.cpp.

#include "vouchers/voucherservice.h"

#include "db/database.h"
#include "db/transaction.h"
#include "shell/commonroutines.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "vouchers/posting.h"

namespace vouchers {

namespace {

core::Error invalid(const QString& text) {
    return {core::ErrorCode::Invalid, text};
}

const QString kNotesReceived = QStringLiteral("收票");
const QString kNotesPaid = QStringLiteral("付票");

QString firstRotate(const Voucher& v) {
    const VoucherLine* first = v.firstLine();
    return first ? first->Rotate : QString();
}

} // namespace

// Un-posts (unless voided) and then deletes the voucher or marks it void, in one transaction.
core::Status VoucherService::unpostAndApply(const Voucher& seen, bool removeVoucher) {
    db::Transaction tx(m_store.database());
    if (auto s = tx.begin(); !s)
        return s;
    if (auto s =
            enterBooks(seen.header.notedate, removeVoucher ? LockUse::Deleting : LockUse::Voiding);
        !s)
        return s;
    auto stored = unchangedSince(seen);
    if (!stored)
        return stored.error();
    Voucher& v = *stored;
    if (!v.header.outcode) {
        Posting posting(m_store, m_session, m_session.WorkDateText);
        auto unposted = posting.unpost(v);
        if (!unposted)
            return unposted.error();
        if (!*unposted) {
            tx.rollback();
            return refusedWith(m_prompter, removeVoucher
                                               ? QStringLiteral("本張傳票已沖過帳，不允許刪除")
                                               : QStringLiteral("己有對沖或被對沖資料"));
        }
    }
    if (removeVoucher) {
        if (auto s = m_store.deleteLines(v.header.notedef, v.header.noteno); !s)
            return s;
        if (auto s = m_store.deleteHeader(v.header.notedef, v.header.noteno); !s)
            return s;
    } else {
        v.header.outcode = true;
        v.header.stamps.Udate = m_session.WorkDateText;
        v.header.stamps.Uuser = m_session.CurrentUserId;
        if (auto s = m_store.updateHeader(v.header); !s)
            return s;
    }
    return tx.commit();
}

core::Status VoucherService::remove(const QString& notedef, const QString& noteno) {
    if (m_state != EditState::Browsing)
        return invalid(QStringLiteral("a voucher is being edited"));
    auto stored = loadStored(notedef, noteno);
    if (!stored)
        return stored.error();
    const Voucher& v = *stored;
    auto fail = [this](const QString& text) -> core::Status {
        return refusedWith(m_prompter, text);
    };

    auto asset = m_store.isAssetVoucher(v.header.noteno);
    if (!asset)
        return asset.error();
    if (*asset)
        return fail(QStringLiteral(
            "此張傳票為財產資料傳票，不得刪除！若要刪除此傳票請至【資產管理】刪除！"));
    const QString rotate = firstRotate(v);
    if (rotate == kNotesReceived || rotate == kNotesPaid)
        return fail(QStringLiteral("此傳票為票據管理傳票, 若要刪除請至【票據管理】刪除"));
    if (auto s =
            checkDateLocks(v.header.notedate, m_session.settings, LockUse::Deleting, m_prompter);
        !s)
        return s;
    // A voided voucher was un-posted when it was voided; it goes without the question.
    if (!v.header.outcode && !shell::ConfirmYes(m_prompter, QStringLiteral("確定刪除此筆記錄?")))
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("cancelled")};

    if (auto s = unpostAndApply(v, true); !s)
        return s;
    if (!rotate.isEmpty())
        clearExternal(v);
    if (m_voucher.header.notedef == v.header.notedef && m_voucher.header.noteno == v.header.noteno)
        m_voucher = Voucher{};
    return {};
}

core::Status VoucherService::voidVoucher(const QString& notedef, const QString& noteno) {
    if (m_state != EditState::Browsing)
        return invalid(QStringLiteral("a voucher is being edited"));
    auto stored = loadStored(notedef, noteno);
    if (!stored)
        return stored.error();
    const Voucher& v = *stored;
    auto fail = [this](const QString& text) -> core::Status {
        return refusedWith(m_prompter, text);
    };

    if (auto s =
            checkDateLocks(v.header.notedate, m_session.settings, LockUse::Voiding, m_prompter);
        !s)
        return s;
    if (v.header.outcode)
        return fail(QStringLiteral("此張傳票已作廢"));
    auto links = m_store.linkCountOfNumber(v.header.noteno);
    if (!links)
        return links.error();
    if (*links > 0)
        return fail(QStringLiteral("己有對沖或被對沖資料"));
    if (!shell::ConfirmYes(m_prompter, QStringLiteral("確定作廢此筆記錄?")))
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("cancelled")};
    // Marking the header void posts it, so the header rules run as for any header.
    LineRules rules(m_store, m_session.settings, m_prompter);
    if (auto s = rules.checkHeader(v.header); !s)
        return s;

    if (auto s = unpostAndApply(v, false); !s)
        return s;
    const QString rotate = firstRotate(v);
    if (!rotate.isEmpty() && rotate != kNotesReceived && rotate != kNotesPaid)
        clearExternal(v);
    if (m_voucher.header.notedef == v.header.notedef && m_voucher.header.noteno == v.header.noteno)
        (void)show(v.header.notedef, v.header.noteno);
    return {};
}

void VoucherService::clearExternal(const Voucher& v) {
    if (!m_external)
        return;
    auto connection = m_external();
    if (connection && !*connection)
        return; // no alias: nothing is sent
    core::Status cleared = connection ? clearExternalReferences(**connection, v.header.noteno)
                                      : core::Status(connection.error());
    // The voucher is gone already; the user learns that the external documents still
    // name it.
    if (!cleared)
        m_prompter.error(cleared.error().detail);
}

} // namespace vouchers
