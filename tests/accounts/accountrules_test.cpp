// accountrules_test.cpp: adding, changing and deleting accounts: the detail flag, the use
// checks, the duplicate check, the stock-system and asset accounts, the stamps.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "accounts/accountrules.h"
#include "accounts/accountstore.h"
#include "db/database.h"
#include "shell/posterrors.h"
#include "tests/accounts/accountsfixture.h"
#include "tests/support/printing.h"

using namespace accounts;
using accounts_test::AccountsFixture;

namespace {

// Group 112 is the one the fixture seeds, ledger 1121 belongs to it, and 000 is the sub-account
// code of a general-ledger row.
const QString k112 = QStringLiteral("112");
const QString k1121 = QStringLiteral("1121");
const QString kGl = QStringLiteral("000");

class AccountRulesTest : public AccountsFixture {};

// A general-ledger account starts with detail unset; saving its first sub-account sets detail and
// stamps the ledger's change date, and only deleting the last sub-account clears detail again.
TEST_F(AccountRulesTest, FirstSubAccountSetsDetailAndTheLastDeleteClearsIt) {
    add(k112, k1121, kGl, QStringLiteral("應收帳款"));
    EXPECT_FALSE(stored(k112, k1121, kGl).detail);

    // Moving the clock and resetting the work date makes the update stamp differ from the 20240305
    // creation date, so 20240401 shows the ledger row itself was rewritten.
    session.clock.fix(QDate(2024, 4, 1));
    session.resetWorkDate();
    const Account first = add(k112, k1121, QStringLiteral("001"), QStringLiteral("甲公司"));
    const Account ledger = stored(k112, k1121, kGl);
    EXPECT_TRUE(ledger.detail);
    EXPECT_EQ(ledger.Udate, QStringLiteral("20240401"));
    const Account second = add(k112, k1121, QStringLiteral("002"), QStringLiteral("乙公司"));

    // The scripted Yes answers the delete confirmation so remove goes on to delete.
    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Yes);
    EXPECT_EQ(rules->remove(stored(k112, k1121, QStringLiteral("002"))), DeleteOutcome::Deleted);
    EXPECT_TRUE(stored(k112, k1121, kGl).detail) << "001 is still there";

    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Yes);
    EXPECT_EQ(rules->remove(stored(k112, k1121, QStringLiteral("001"))), DeleteOutcome::Deleted);
    EXPECT_FALSE(stored(k112, k1121, kGl).detail);
    // stored returns a default Account for a missing row, so an empty num_1 means the sub-account
    // is gone.
    EXPECT_TRUE(stored(k112, k1121, QStringLiteral("001")).num_1.isEmpty());
}

// A saved new account has dptma set, detail and code unset, creation stamps from the fixture's
// fixed date and user, and no update date yet.
TEST_F(AccountRulesTest, NewAccountGetsItsValuesAndCreationStamps) {
    const Account a = add(k112, k1121, kGl, QStringLiteral("應收帳款"));
    const Account s = stored(k112, k1121, kGl);
    EXPECT_TRUE(s.dptma);
    EXPECT_FALSE(s.detail);
    EXPECT_FALSE(s.code);
    EXPECT_EQ(s.Cdate, QStringLiteral("20240305"));
    EXPECT_EQ(s.Cuser, QStringLiteral("TAVRO"));
    EXPECT_TRUE(s.Udate.isEmpty());
}

// One place an account can be in use: name becomes the test's suffix, table is where the using row
// is seeded.
struct UseCase {
    const char* name;
    const char* table;
};
// Lets gtest print a failing parameter by its fields.
void PrintTo(const UseCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.table);
}

class AccountInUse : public AccountsFixture, public ::testing::WithParamInterface<UseCase> {
protected:
    // Writes one row referring to account 1111/000 into the parameter's table; voucher lines,
    // voucher headers and budget rows are each seeded with their own set of columns.
    void seedUse() {
        const QString table = QString::fromLatin1(GetParam().table);
        if (table == QLatin1String("AcNOTD"))
            seed(table, {{"notedef", "T"},
                         {"noteno", "T13030001"},
                         {"noteseq", "0001"},
                         {"num_1", "1111"},
                         {"num_2", "000"}});
        else if (table == QLatin1String("AcNOTH"))
            seed(table,
                 {{"notedef", "D"}, {"noteno", "D13030001"}, {"num_1", "1111"}, {"num_2", "000"}});
        else
            seed(table, {{"num_1", "1111"},
                         {"num_2", "000"},
                         {"Deptno", "000"},
                         {"years", "2024"},
                         {"months", "01"}});
    }
};

// Any single use blocks both change and delete: mayChange refuses with the budget or voucher
// wording, and remove, after the confirmation is answered Yes, is refused and leaves the stored
// name as it was.
TEST_P(AccountInUse, RefusesEveryChangeAndTheDelete) {
    seedUse();
    const Account cash = stored(QStringLiteral("111"), QStringLiteral("1111"), kGl);
    const bool budget = QString::fromLatin1(GetParam().table) == QLatin1String("AcBUDD");

    prompter.expectMessage(budget ? budgetUseChangeRefusal() : voucherUseChangeRefusal());
    EXPECT_FALSE(rules->mayChange(cash));
    EXPECT_TRUE(rules->isInUse(cash));

    // The confirmation is scripted ahead of the refusal, the order in which remove is expected to
    // prompt.
    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Yes);
    prompter.expectMessage(budget ? budgetUseDeleteRefusal() : voucherUseDeleteRefusal());
    EXPECT_EQ(rules->remove(cash), DeleteOutcome::Refused);
    EXPECT_EQ(stored(QStringLiteral("111"), QStringLiteral("1111"), kGl).CName, cash.CName);
}

// The lambda turns each case's name into the test's suffix, e.g.
// Uses/AccountInUse.RefusesEveryChangeAndTheDelete/Budget.
INSTANTIATE_TEST_SUITE_P(Uses, AccountInUse,
                         ::testing::Values(UseCase{"VoucherLine", "AcNOTD"},
                                           UseCase{"VoucherHeader", "AcNOTH"},
                                           UseCase{"Budget", "AcBUDD"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a voucher line, a voucher header and a budget row all using 1111/000, mayChange shows one
// refusal per use, in that order, instead of stopping at the first.
TEST_F(AccountRulesTest, EveryUseShowsItsOwnWarning) {
    seed(QStringLiteral("AcNOTD"), {{"notedef", "T"},
                                    {"noteno", "T1"},
                                    {"noteseq", "0001"},
                                    {"num_1", "1111"},
                                    {"num_2", "000"}});
    seed(QStringLiteral("AcNOTH"),
         {{"notedef", "D"}, {"noteno", "D1"}, {"num_1", "1111"}, {"num_2", "000"}});
    seed(QStringLiteral("AcBUDD"), {{"num_1", "1111"},
                                    {"num_2", "000"},
                                    {"Deptno", "000"},
                                    {"years", "2024"},
                                    {"months", "01"}});
    prompter.expectMessage(voucherUseChangeRefusal());
    prompter.expectMessage(voucherUseChangeRefusal());
    prompter.expectMessage(budgetUseChangeRefusal());
    EXPECT_FALSE(rules->mayChange(stored(QStringLiteral("111"), QStringLiteral("1111"), kGl)));
}

// The memo marks 1121 as a stock-system account and 1122 as an asset account, each with its own
// refusal; 1113 is refused because it has sub-accounts, while its sub-account 001 may be changed
// without any message.
TEST_F(AccountRulesTest, ChangeRefusals) {
    seedAccount(k112, k1121, kGl, QStringLiteral("應收帳款"), false, stockSystemMemo());
    seedAccount(k112, QStringLiteral("1122"), kGl, QStringLiteral("應收帳款二"), false,
                assetMemo());
    prompter.expectMessage(stockSystemChangeRefusal());
    EXPECT_FALSE(rules->mayChange(stored(k112, k1121, kGl)));
    prompter.expectMessage(assetChangeRefusal());
    EXPECT_FALSE(rules->mayChange(stored(k112, QStringLiteral("1122"), kGl)));
    // 1113 has sub-accounts in the template.
    prompter.expectMessage(hasSubAccountsChangeRefusal());
    EXPECT_FALSE(rules->mayChange(stored(QStringLiteral("111"), QStringLiteral("1113"), kGl)));
    EXPECT_TRUE(rules->mayChange(
        stored(QStringLiteral("111"), QStringLiteral("1113"), QStringLiteral("001"))));
}

// The duplicate check ignores the group: 1121/000 already under group 113 blocks the same codes
// under 112, the save is Cancelled and nothing is written under 112.
TEST_F(AccountRulesTest, DuplicateOfAnotherGroupsAccountIsRefused) {
    // Legacy data: the same codes under group 113.
    seedAccount(QStringLiteral("113"), k1121, kGl, QStringLiteral("舊科目"));
    Account a = rules->newAccount({k112, k1121, kGl});
    a.CName = QStringLiteral("應收帳款");
    prompter.expectMessage(shell::duplicateRecordMessage());
    EXPECT_EQ(rules->saveNew(a), SaveOutcome::Cancelled);
    EXPECT_TRUE(stored(k112, k1121, kGl).num_1.isEmpty());
}

// Renaming 1122 onto 1121 is a duplicate and is Cancelled; renaming it to 1125 is saved, moves the
// row off 1122, sets the update date and user from the changed session and keeps the creation
// date.
TEST_F(AccountRulesTest, ChangeChecksDuplicatesAndStamps) {
    add(k112, k1121, kGl, QStringLiteral("應收帳款"));
    add(k112, QStringLiteral("1122"), kGl, QStringLiteral("應收收益"));
    session.clock.fix(QDate(2024, 5, 6));
    session.resetWorkDate();
    session.CurrentUserId = QStringLiteral("CLERK");

    Account changed = stored(k112, QStringLiteral("1122"), kGl);
    changed.num_1 = k1121;
    prompter.expectMessage(shell::duplicateRecordMessage());
    // saveChanged takes the key the row has now plus the edited account, whose num_1 1121 already
    // belongs to another general-ledger row.
    EXPECT_EQ(rules->saveChanged(stored(k112, QStringLiteral("1122"), kGl).key(), changed),
              SaveOutcome::Cancelled);

    changed.num_1 = QStringLiteral("1125");
    changed.CName = QStringLiteral("應收收益淨額");
    EXPECT_EQ(rules->saveChanged({k112, QStringLiteral("1122"), kGl}, changed), SaveOutcome::Saved);
    const Account s = stored(k112, QStringLiteral("1125"), kGl);
    EXPECT_EQ(s.CName, QStringLiteral("應收收益淨額"));
    EXPECT_EQ(s.Udate, QStringLiteral("20240506"));
    EXPECT_EQ(s.Uuser, QStringLiteral("CLERK"));
    EXPECT_EQ(s.Cdate, QStringLiteral("20240305"));
    EXPECT_TRUE(stored(k112, QStringLiteral("1122"), kGl).num_1.isEmpty());
}

// The expected refusal is held as a function and called inside the test, so each case names its
// message without building the text up front.
struct CodeCase {
    const char* name;
    const char* num_0;
    const char* num_1;
    const char* num_2;
    QString (*message)();
};
void PrintTo(const CodeCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.num_0, c.num_1, c.num_2);
}

class AccountCodes : public AccountsFixture, public ::testing::WithParamInterface<CodeCase> {};

// Bad codes end in KeepEditing, unlike the duplicate's Cancelled, and no row appears under the
// rejected key.
TEST_P(AccountCodes, AreRefusedWithAMessageAndNothingIsWritten) {
    const CodeCase& c = GetParam();
    Account a = rules->newAccount({c.num_0, c.num_1, c.num_2});
    a.CName = QStringLiteral("測試");
    prompter.expectMessage(c.message());
    EXPECT_EQ(rules->saveNew(a), SaveOutcome::KeepEditing);
    EXPECT_TRUE(stored(c.num_0, c.num_1, c.num_2).num_1.isEmpty());
}

// NoOwnDigits: the ledger code is the group code alone; OtherGroupsPrefix: 1131 does not start
// with 112; TwoCharacterGroup: 11 is a two-character group; UnknownGroup: 199 is not in the
// catalogue; EmptySubAccount: the sub-account code is required; SubWithoutLedger: 1129/001 has no
// 1129/000 above it.
INSTANTIATE_TEST_SUITE_P(
    Rules, AccountCodes,
    ::testing::Values(CodeCase{"NoOwnDigits", "112", "112", "000", &ledgerCodeRefusal},
                      CodeCase{"OtherGroupsPrefix", "112", "1131", "000", &ledgerCodeRefusal},
                      CodeCase{"TwoCharacterGroup", "11", "119", "000", &groupRefusal},
                      CodeCase{"UnknownGroup", "199", "1991", "000", &groupRefusal},
                      CodeCase{"EmptySubAccount", "112", "1121", "", &shell::requiredFieldMessage},
                      CodeCase{"SubWithoutLedger", "112", "1129", "001", &noGeneralLedgerRefusal}),
    [](const auto& info) { return std::string(info.param.name); });

// Ledger 1113 has sub-accounts in the template, so even a confirmed delete is Refused; answering
// Cancel for 1112 gives Declined and leaves its row.
TEST_F(AccountRulesTest, DeleteGuardsAndDecline) {
    const Account bank = stored(QStringLiteral("111"), QStringLiteral("1113"), kGl);
    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Yes);
    prompter.expectMessage(hasSubAccountsDeleteRefusal());
    EXPECT_EQ(rules->remove(bank), DeleteOutcome::Refused);

    const Account petty = stored(QStringLiteral("111"), QStringLiteral("1112"), kGl);
    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Cancel);
    EXPECT_EQ(rules->remove(petty), DeleteOutcome::Declined);
    EXPECT_FALSE(stored(QStringLiteral("111"), QStringLiteral("1112"), kGl).num_1.isEmpty());
}

// The stock system's customer table in a database of its own.
class StockSystemDelete : public AccountsFixture {
protected:
    // Builds the stock system's customer table in a second database: customers A01 and B02 each
    // hold ledger plus 00 plus id (e.g. 112100A01) in both account columns, and 1121/00A01, marked
    // as stock-system, is the only sub-account of ledger 1121.
    void SetUp() override {
        AccountsFixture::SetUp();
        // Create mode makes a new database file in the temporary directory, apart from the company
        // database.
        auto external = db::Database::openCompany(m_dir.path(), db::OpenMode::Create);
        ASSERT_TRUE(external.ok());
        m_external = std::make_unique<db::Database>(std::move(*external));
        ASSERT_TRUE(m_external
                        ->exec(QStringLiteral(
                            "CREATE TABLE cusfac (CUSFACID TEXT, GETACCNO3 TEXT, PAYACCNO1 TEXT)"))
                        .ok());
        for (const char* id : {"A01", "B02"})
            ASSERT_TRUE(m_external
                            ->exec(QStringLiteral("INSERT INTO cusfac VALUES (:id, :acc, :acc)"),
                                   {{"id", id}, {"acc", QStringLiteral("1121") + "00" + id}})
                            .ok());
        seedAccount(k112, k1121, kGl, QStringLiteral("應收帳款"), true);
        seedAccount(k112, k1121, QStringLiteral("00A01"), QStringLiteral("甲"), false,
                    stockSystemMemo());
    }
    // Reads one column of one customer; the column name is spliced into the text because SQL
    // placeholders bind only values, and a failed query or missing customer yields ? so it cannot
    // pass for a cleared column.
    QString column(const char* id, const char* name) {
        auto q = m_external->exec(
            QStringLiteral("SELECT %1 FROM cusfac WHERE CUSFACID = :id").arg(QLatin1String(name)),
            {{"id", id}});
        return q.ok() && q->next() ? q->value(0).toString() : QStringLiteral("?");
    }
    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_external;
};

TEST_F(StockSystemDelete, ClearsTheCustomersColumnOnlyWhenConnected) {
    // Rules built with a connection callback reach the external database; the stock-system notice
    // is scripted ahead of the delete confirmation.
    AccountRules connected(*store, session, prompter,
                           [this]() -> core::Result<db::Database*> { return m_external.get(); });
    prompter.expectMessage(stockSystemDeleteNotice());
    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Yes);
    EXPECT_EQ(connected.remove(stored(k112, k1121, QStringLiteral("00A01"))),
              DeleteOutcome::Deleted);
    // Only GETACCNO3 of the deleted sub-account's customer is cleared; PAYACCNO1 and customer B02
    // keep their codes, and the ledger's detail is cleared because its last sub-account went.
    EXPECT_EQ(column("A01", "GETACCNO3"), QString());
    EXPECT_EQ(column("A01", "PAYACCNO1"), QStringLiteral("112100A01")) << "other columns stay";
    EXPECT_EQ(column("B02", "GETACCNO3"), QStringLiteral("112100B02")) << "other customers stay";
    EXPECT_FALSE(stored(k112, k1121, kGl).detail);
}

// Dropping cusfac makes the external update fail; remove then reports Refused, and the sub-account
// and the ledger's detail flag are both still there, so the local delete was undone.
TEST_F(StockSystemDelete, AFailingExternalStatementUndoesTheDelete) {
    ASSERT_TRUE(m_external->exec(QStringLiteral("DROP TABLE cusfac")).ok());
    AccountRules connected(*store, session, prompter,
                           [this]() -> core::Result<db::Database*> { return m_external.get(); });
    // The error text of the failed statement is not scripted, so extra messages are allowed.
    prompter.allowAnyMessages();
    prompter.expectMessage(stockSystemDeleteNotice());
    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Yes);
    EXPECT_EQ(connected.remove(stored(k112, k1121, QStringLiteral("00A01"))),
              DeleteOutcome::Refused);
    EXPECT_FALSE(stored(k112, k1121, QStringLiteral("00A01")).num_1.isEmpty());
    EXPECT_TRUE(stored(k112, k1121, kGl).detail);
}

// The fixture's rules have no connection callback: the delete still succeeds and the customer's
// column keeps 112100A01.
TEST_F(StockSystemDelete, WithoutTheConnectionNothingIsSent) {
    prompter.expectMessage(stockSystemDeleteNotice());
    prompter.expectQuestion(shell::deleteConfirmation(), shell::Answer::Yes);
    EXPECT_EQ(rules->remove(stored(k112, k1121, QStringLiteral("00A01"))), DeleteOutcome::Deleted);
    EXPECT_EQ(column("A01", "GETACCNO3"), QStringLiteral("112100A01"));
}

} // namespace
