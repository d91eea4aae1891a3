// templateservice_test.cpp: voucher templates: saved once from a stored voucher with its
// line numbers, refused the second time, the prepared header discarded on cancel, deleting
// with its question, and a template taken over into a new voucher.

#include "tests/vouchers/voucherfixture.h"

#include "vouchers/templateservice.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

// Adds a TemplateService to the voucher fixture. It is built over the fixture's company, session
// and prompter, so the prompter expectations a test sets are the ones the service meets, and
// rowCount reads the same tables the service writes.
class TemplateServiceTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        templates = std::make_unique<TemplateService>(company(), m_session, m_prompter);
    }
    // The service is reset before the base TearDown runs, so it is destroyed while the company and
    // session it was built over still exist.
    void TearDown() override {
        templates.reset();
        VoucherFixture::TearDown();
    }
    // Reads a stored voucher by kind code and number. A missing or empty result fails the test
    // through EXPECT_TRUE but still returns a default Voucher, so the caller reaches its own
    // assertions instead of crashing.
    Voucher stored(const QString& kind, const QString& number) {
        auto v = service().store().voucher(kind, number);
        EXPECT_TRUE(v && *v);
        return v && *v ? **v : Voucher{};
    }

    std::unique_ptr<TemplateService> templates;
};

TEST_F(TemplateServiceTest, SavesOnceWithTheVoucherLineNumbersAndRefusesTheSecondTime) {
    // Seven transfers on the same date come before the receipt, so the receipt is not the first
    // voucher of 20090315; the assertion pins the exact number that the save and load checks
    // compare against.
    for (int i = 0; i < 7; ++i)
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    const QString number = add(VoucherKind::Receipt, "20090315",
                               {"|4111|000||一|300", "|7119|000||二|200", "|4111|000||三|50"});
    ASSERT_EQ(number, QStringLiteral("903150008"));

    // prepare moves the service to Preparing. save then returns the template code, which equals
    // the voucher number, and moves the service back to Browsing.
    ASSERT_TRUE(templates->prepare(stored("D", number)));
    EXPECT_EQ(templates->state(), TemplateState::Preparing);
    auto code = templates->save();
    ASSERT_TRUE(code) << code.error().detail.toStdString();
    EXPECT_EQ(*code, number);
    EXPECT_EQ(templates->state(), TemplateState::Browsing);

    auto t = templates->load("D", number);
    ASSERT_TRUE(t);
    // The header account is 1111 even though the lines name only 4111 and 7119: the receipt's
    // header account is kept.
    EXPECT_EQ(t->header.num_1, QStringLiteral("1111"));
    EXPECT_EQ(t->header.stamps.Cuser, QStringLiteral("TAVRO"));
    EXPECT_EQ(t->header.stamps.Cdate, QStringLiteral("20090320"));
    ASSERT_EQ(t->lines.size(), 3);
    const char* seqs[] = {"0001", "0002", "0003"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t->lines[i].noteseq, QString::fromLatin1(seqs[i]));
    // The first line was added with an empty side, yet the template holds 貸, the side the receipt
    // fixed. Its empty department also stays empty.
    EXPECT_EQ(t->lines[0].DC, QStringLiteral("貸"));
    EXPECT_TRUE(t->lines[0].dptno.isEmpty());
    EXPECT_EQ(t->lines[1].moneys, core::Money::fromWhole(200));
    EXPECT_EQ(t->lines[2].memo, QStringLiteral("三"));

    auto rows = templates->store().list();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_FALSE(rows->front().CName1.isEmpty()); // the cash account's name

    // A second prepare of the same voucher is refused with existsMessage and a Refused code. The
    // state stays Browsing, and the tables still hold one header and the original three lines.
    m_prompter.expectMessage(TemplateService::existsMessage());
    auto again = templates->prepare(stored("D", number));
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, core::ErrorCode::Refused);
    EXPECT_EQ(templates->state(), TemplateState::Browsing);
    EXPECT_EQ(rowCount("AcNOUH"), 1);
    EXPECT_EQ(rowCount("AcNOUD"), 3);
}

TEST_F(TemplateServiceTest, CancelDiscardsThePreparedHeader) {
    const QString number =
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|10", "貸|1111|000||y|10"});
    ASSERT_TRUE(templates->prepare(stored("T", number)));
    // cancel drops the prepared header, so the following save fails and neither table gets a row.
    templates->cancel();
    auto saved = templates->save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(rowCount("AcNOUH"), 0);
    EXPECT_EQ(rowCount("AcNOUD"), 0);
    // Prepared afresh after the cancel, it saves normally.
    ASSERT_TRUE(templates->prepare(stored("T", number)));
    ASSERT_TRUE(templates->save());
    EXPECT_EQ(rowCount("AcNOUD"), 2);
}

TEST_F(TemplateServiceTest, DeleteAsksAndRemovesHeaderAndLinesOnYesOnly) {
    const QString number =
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|10", "貸|1111|000||y|10"});
    ASSERT_TRUE(templates->prepare(stored("T", number)));
    ASSERT_TRUE(templates->save());

    // Answering No returns a Cancelled error and keeps the header. Only Yes removes the header and
    // its lines, after which hasTemplates succeeds with false.
    m_prompter.expectQuestion(TemplateService::deleteQuestion(), shell::Answer::No);
    auto kept = templates->remove("T", number);
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error().code, core::ErrorCode::Cancelled);
    EXPECT_EQ(rowCount("AcNOUH"), 1);

    m_prompter.expectQuestion(TemplateService::deleteQuestion(), shell::Answer::Yes);
    ASSERT_TRUE(templates->remove("T", number));
    EXPECT_EQ(rowCount("AcNOUH"), 0);
    EXPECT_EQ(rowCount("AcNOUD"), 0);
    auto any = templates->hasTemplates();
    ASSERT_TRUE(any);
    EXPECT_FALSE(*any);
}

TEST_F(TemplateServiceTest, TransferTemplateTakenOverIntoANewVoucher) {
    // The first line carries department 000 and a trailing empty field. The take-over keeps that
    // department but leaves the new header's account empty.
    const QString number = add(VoucherKind::Transfer, "20090315",
                               {"借|6111|000|000|薪資|120|", "貸|1111|000||付薪|120"});
    ASSERT_TRUE(templates->prepare(stored("T", number)));
    ASSERT_TRUE(templates->save());
    auto t = templates->load("T", number);
    ASSERT_TRUE(t);

    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().setDate("20090318"));
    // voucherFromTemplate turns the loaded template into a Voucher, which the service takes over
    // after beginAdd and setDate. Saving then gets a new number, different from the source
    // voucher's, with both lines posted.
    ASSERT_TRUE(service().takeOverTemplate(voucherFromTemplate(*t)));
    const Voucher& v = service().current();
    EXPECT_EQ(v.header.notedef, QStringLiteral("T"));
    EXPECT_TRUE(v.header.num_1.isEmpty());
    ASSERT_EQ(v.lines.size(), 2);
    EXPECT_EQ(v.lines[0].DC, QStringLiteral("借"));
    EXPECT_EQ(v.lines[0].memo, QStringLiteral("薪資"));
    EXPECT_EQ(v.lines[0].deptno, QStringLiteral("000"));
    EXPECT_EQ(v.lines[1].num_1, QStringLiteral("1111"));
    auto saved = service().save();
    ASSERT_TRUE(saved) << saved.error().detail.toStdString();
    EXPECT_NE(*saved, number);
    EXPECT_EQ(entries("T", *saved).size(), 2);
}

} // namespace
