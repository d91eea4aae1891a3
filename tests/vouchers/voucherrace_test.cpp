// voucherrace_test.cpp: a voucher changed, voided or deleted by a second workstation between
// the moment this one read it and the moment it writes. The second workstation is a second
// connection with its own service, committing at that moment: after a change began, or
// while the delete or void question is on the screen.

#include "tests/vouchers/voucherfixture.h"

#include "db/database.h"
#include "tests/support/printing.h"
#include "vouchers/voucherentry.h"

using namespace vouchers;
using testing_support::ScriptedPrompter;
using testing_support::VoucherFixture;

namespace {

const QString D = QStringLiteral("D");
// The message expected whenever a write is refused because another connection changed the voucher
// after it was read.
const QString kChanged = QStringLiteral("此張傳票已被其他使用者變更，請重新讀取");

enum class Op { Change, Void, Delete };

// Answers every question Yes, after letting the other workstation act.
class HoldingPrompter : public shell::Prompter {
public:
    explicit HoldingPrompter(ScriptedPrompter& inner) : m_inner(inner) {}
    std::function<void()> atQuestion;
    void show(shell::MessageKind kind, const QString& text, const QString& caption) override {
        m_inner.show(kind, text, caption);
    }
    shell::Answer ask(const QString&, shell::Buttons, shell::Answer, const QString&) override {
        // std::exchange clears the callback before it runs, so it runs at most once, even if it
        // asks a question itself.
        if (atQuestion)
            std::exchange(atQuestion, {})();
        return shell::Answer::Yes;
    }

private:
    // Held by reference, so the inner prompter must outlive this one.
    ScriptedPrompter& m_inner;
};

struct RaceCase {
    const char* name;
    // The first operation reads first and writes last, so it is the one that must be refused.
    Op first;  // read first, writes last: refused
    Op second; // commits in between
};
void PrintTo(const RaceCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name);
}

class VoucherRaceTest : public VoucherFixture {};

class VoucherRace : public VoucherFixture, public ::testing::WithParamInterface<RaceCase> {
protected:
    // The other workstation: its own connection, session and service.
    void act(Op op, const QString& no) {
        auto connection = db::Database::openCompany(m_company->companyDir());
        ASSERT_TRUE(connection);
        shell::SessionContext session = m_session;
        ScriptedPrompter prompter;
        // The other workstation's own messages must not fail the test.
        prompter.allowAnyMessages();
        HoldingPrompter yes(prompter);
        VoucherService other(*connection, session, yes);
        switch (op) {
        case Op::Change: {
            // 70 differs from the stored 50 and from the 90 the first service writes, so the check
            // below can tell whose change stands.
            auto lines = parseLines({"|4111|000||收款|70"});
            ASSERT_TRUE(changeVoucher(other, D, no, *lines));
            break;
        }
        case Op::Void:
            ASSERT_TRUE(other.voidVoucher(D, no));
            break;
        case Op::Delete:
            ASSERT_TRUE(other.remove(D, no));
            break;
        }
    }

    // The month totals of the cash account are the sums of its ledger entries.
    void expectTotalsFollowEntries() {
        auto q = company().exec(QStringLiteral(
            "SELECT coalesce(sum(Moneys), 0), count(*) FROM AcACC WHERE num_1 = '1111'"));
        ASSERT_TRUE(q && q->next());
        const auto row = accountRow("1111/000", "2009", "03");
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->Dmoney, q->value(0).toDouble());
        EXPECT_DOUBLE_EQ(row->debtno, q->value(1).toDouble());
    }
};

TEST_P(VoucherRace, TheOperationThatReadFirstIsRefusedAndNothingIsPostedTwice) {
    const RaceCase& c = GetParam();
    // The second receipt is never touched by the race, so the cash account keeps entries that are
    // not part of it.
    const QString no = add(VoucherKind::Receipt, "20090315", {"|4111|000||收款|50"});
    add(VoucherKind::Receipt, "20090316", {"|4111|000||其他|5"});
    // Wraps m_prompter, so the refusal message is checked against the expectation set just below.
    HoldingPrompter holding(m_prompter);
    VoucherService first(company(), m_session, holding);
    m_prompter.expectMessage(kChanged);
    core::Status done;
    switch (c.first) {
    case Op::Change: {
        // The change is begun before the other workstation commits and saved after it, so the read
        // and the write straddle that commit.
        ASSERT_TRUE(first.beginChange(D, no));
        act(c.second, no);
        VoucherLine line = first.current().lines[0];
        line.Moneys = core::Money::fromWhole(90);
        ASSERT_TRUE(first.setLine(0, line));
        auto saved = first.save();
        done = saved ? core::Status() : core::Status(saved.error());
        // A refused save leaves editing and goes back to browsing.
        EXPECT_EQ(first.state(), EditState::Browsing);
        break;
    }
    case Op::Void:
    case Op::Delete:
        // Void and delete read the voucher before their confirmation question, so the other
        // workstation commits while the question is on screen.
        holding.atQuestion = [&] { act(c.second, no); };
        done = c.first == Op::Void ? first.voidVoucher(D, no) : first.remove(D, no);
        break;
    }
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().code, core::ErrorCode::Refused);
    // What the other workstation did stands.
    auto stored = first.store().voucher(D, no);
    ASSERT_TRUE(stored);
    // The voucher is still stored unless the second operation deleted it.
    EXPECT_EQ(stored->has_value(), c.second != Op::Delete);
    if (c.second == Op::Void) {
        EXPECT_TRUE((*stored)->header.outcode);
    }
    if (c.second == Op::Change) {
        EXPECT_EQ((*stored)->lines[0].Moneys, core::Money::fromWhole(70));
    }
    expectTotalsFollowEntries();
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherRace,
                         ::testing::Values(RaceCase{"ChangeAfterVoid", Op::Change, Op::Void},
                                           RaceCase{"ChangeAfterDelete", Op::Change, Op::Delete},
                                           RaceCase{"ChangeAfterChange", Op::Change, Op::Change},
                                           RaceCase{"VoidAfterChange", Op::Void, Op::Change},
                                           RaceCase{"DeleteAfterChange", Op::Delete, Op::Change},
                                           RaceCase{"DeleteAfterVoid", Op::Delete, Op::Void}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(VoucherRaceTest, RestrictedChangeAfterAnotherTextChangeIsRefused) {
    const QString no = add(VoucherKind::Receipt, "20090315", {"|1141|000||收款|40"});
    insertRow("AcCounter", {{"Notedef", D},
                            {"Noteno", no},
                            {"Noteseq", "0001"},
                            {"Dnotedef", QStringLiteral("T")},
                            {"Dnoteno", "903010001"},
                            {"Dnoteseq", "0001"},
                            {"Acmoney", 40.0}});
    // Any message is allowed here, since beginning a restricted change shows its own notice.
    m_prompter.allowAnyMessages();
    ASSERT_TRUE(service().beginChange(D, no));
    ASSERT_TRUE(service().isRestricted());
    {
        auto connection = db::Database::openCompany(m_company->companyDir());
        ASSERT_TRUE(connection);
        shell::SessionContext session = m_session;
        VoucherService other(*connection, session, m_prompter);
        // The other workstation changes only the side and the text; the amount stays at 40.
        auto lines = parseLines({"貸|1141|000||另一人的摘要|40"});
        ASSERT_TRUE(changeVoucher(other, D, no, *lines));
    }
    VoucherLine line = service().current().lines[0];
    line.memo = QStringLiteral("我的摘要");
    ASSERT_TRUE(service().setLine(0, line));
    // Even a text-only change is refused once another connection has changed the voucher since it
    // was read.
    EXPECT_FALSE(service().save());
    EXPECT_TRUE(m_prompter.saw(kChanged));
    EXPECT_EQ(entries(D, no)[0].memo, QStringLiteral("另一人的摘要"));
}
