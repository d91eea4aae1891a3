// tzfparadoximport_test.cpp: the window 資料轉入 driven offscreen: a bad source is listed and
// refused with nothing made; the good one is imported, with its progress shown, and the
// window closes accepted.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "db/companyregistry.h"
#include "db/database.h"
#include "db/rowstore.h"
#include "import/paradoxtablewriter.h"
#include "import/ui/tzfparadoximport.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

namespace {

// The template company written as Paradox tables; `broken` gives AcSBJH a second copy of
// its first row.
void writeTemplate(db::Database& company, const QString& dir, bool broken) {
    // Every company table is read in catalogue field order, each User password is set to the clear
    // text "secret", and the tables are written as Paradox files into dir.
    for (const db::TableDef* table : db::tablesOf(db::TableScope::Company)) {
        QList<QVariantMap> rows;
        auto q = company.exec(db::selectAllStatement(*table));
        ASSERT_TRUE(q);
        while (q->next()) {
            QVariantMap row;
            for (int i = 0; i < table->fields.size(); ++i)
                row.insert(table->fields[i].name, q->value(i));
            if (table->name == QLatin1String("User"))
                row.insert(QStringLiteral("PsWd"), QStringLiteral("secret"));
            rows << row;
        }
        // A copy of the first AcSBJH row is appended, so the source has a duplicate key. The
        // window reports it as record 81, which means the template holds 80 AcSBJH rows.
        if (broken && table->name == QLatin1String("AcSBJH"))
            rows << rows.first();
        ASSERT_TRUE(paradox::writeTable(dir, *table, rows));
    }
}

// IDs are compared untrimmed, so only an exact match counts.
bool registered(const QString& id) {
    const auto registry = db::readRegistry();
    for (const db::RegisteredCompany& c : registry->companies)
        if (c.record.ID == id)
            return true;
    return false;
}

// One window runs twice: first on the broken source, then on the good one. This checks that a
// refused run leaves the window able to import.
TEST(TzfParadoxImport, RefusesABadSourceAndImportsAGoodOne) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    QTemporaryDir bad, good;
    writeTemplate(fx.company(), bad.path(), true);
    writeTemplate(fx.company(), good.path(), false);
    testing_support::ScriptedPrompter prompter;
    // The window is given a function that loads the engine configuration, not a loaded
    // configuration. The fixed date keeps the run independent of the clock.
    paradox::ui::TzfParadoxImport window([] { return db::EngineConfig::load(); },
                                         QStringLiteral("TAVRO"), prompter, QDate(2024, 1, 2));
    window.idEdit()->setText(QStringLiteral("IMP"));
    window.nameEdit()->setText(QStringLiteral("轉入公司"));

    window.sourceEdit()->setText(bad.path());
    // Exactly one problem is expected from the bad source. The prompter must see this failure
    // message, and the window stays rejected with nothing registered.
    prompter.expectMessage(QStringLiteral("資料轉入失敗: 共 1 個問題, 沒有建立公司"));
    window.start();
    // The listing holds the problem text, naming the table and the record number.
    EXPECT_TRUE(window.listing().contains(QStringLiteral("表格 AcSBJH 第 81 筆")))
        << window.listing().toStdString();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(registered(QStringLiteral("IMP")));

    window.sourceEdit()->setText(good.path());
    // The good run may show any messages, such as its progress and completion notices.
    prompter.allowAnyMessages();
    window.start();
    EXPECT_EQ(window.result(), QDialog::Accepted) << window.listing().toStdString();
    EXPECT_EQ(window.importedId(), QStringLiteral("IMP"));
    EXPECT_TRUE(registered(QStringLiteral("IMP")));
    const auto* bar = window.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // The window owns a single progress bar. Ending at its maximum shows that progress ran through
    // the last table.
    EXPECT_EQ(bar->value(), bar->maximum()); // the last table read to its end
}

} // namespace
