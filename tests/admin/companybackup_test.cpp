// companybackup_test.cpp: a company directory backed up while another connection writes,
// and restored over a changed company.

#include "admin/companybackup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/tjzbackupfile.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "tests/support/scriptedprompter.h"

using namespace admin;

namespace {

class CompanyBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("Comp1"));
        m_company = m_root.filePath(QStringLiteral("Comp1"));
        m_archivePath = m_root.filePath(QStringLiteral("Backup1123.bck"));
        auto db = db::Database::openCompany(m_company, db::OpenMode::Create);
        ASSERT_TRUE(db) << db.error().detail.toStdString();
        ASSERT_TRUE(db::ensureSchema(*db));
        for (int i = 1; i <= 12; ++i)
            ASSERT_TRUE(addVoucher(*db, i));
    }

    static core::Result<qint64> addVoucher(db::Database& db, int serial) {
        return db.insert(
            QStringLiteral("AcNOTH"),
            {{QStringLiteral("notedef"), QStringLiteral("T")},
             {QStringLiteral("noteno"), QStringLiteral("T%1").arg(serial, 8, 10, QLatin1Char('0'))},
             {QStringLiteral("notedate"), QStringLiteral("20231123")}});
    }

    static QStringList vouchers(const QString& dir) {
        auto db = db::Database::openCompany(dir);
        if (!db)
            return {QStringLiteral("cannot open")};
        auto q = db->exec(QStringLiteral("SELECT noteno FROM AcNOTH ORDER BY noteno"));
        QStringList numbers;
        while (q && q->next())
            numbers << q->value(0).toString();
        return numbers;
    }

    void put(const QString& name, const QByteArray& data) {
        QFile f(QDir(m_company).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_root;
    QString m_company, m_archivePath;
    testing_support::ScriptedPrompter m_prompter;
    TJzBackupFile m_archive{m_prompter};
};

} // namespace

TEST_F(CompanyBackupTest, ArchivesACommittedSnapshotWhileAnotherConnectionWrites) {
    const QStringList committed = vouchers(m_company);
    auto writer = db::Database::openCompany(m_company);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->exec(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(addVoucher(*writer, 99)); // not committed while the backup runs
    put(QStringLiteral("company.db-shm"), "stale engine file");
    put(QStringLiteral("notes.txt"), "kept");

    const auto made = backupCompanyDirectory(m_archive, m_company, m_archivePath);
    ASSERT_TRUE(made) << made.error().detail.toStdString();
    ASSERT_TRUE(*made);
    ASSERT_TRUE(writer->exec(QStringLiteral("COMMIT")));
    EXPECT_FALSE(m_archive.SourceOf) << "the hook is put back";

    QStringList ids;
    QString title;
    m_archive.ReadArchiveInfo(m_archivePath, &ids, title);
    ASSERT_EQ(ids.size(), 2) << ids.join(u'\n').toStdString();
    EXPECT_TRUE(ids[0].contains(QStringLiteral("/comp1/company.db\t")));
    EXPECT_TRUE(ids[1].contains(QStringLiteral("/comp1/notes.txt\t")));

    const QString elsewhere = m_root.filePath(QStringLiteral("Comp2"));
    ASSERT_TRUE(*restoreCompanyDirectory(m_archive, m_archivePath, elsewhere));
    EXPECT_EQ(vouchers(elsewhere), committed);
    auto check = db::Database::openCompany(elsewhere);
    ASSERT_TRUE(check);
    auto ok = check->exec(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(ok && ok->next());
    EXPECT_EQ(ok->value(0).toString(), QStringLiteral("ok"));
}

TEST_F(CompanyBackupTest, RestoreOverAChangedCompanyBringsBackEveryVoucher) {
    const QStringList before = vouchers(m_company);
    ASSERT_TRUE(*backupCompanyDirectory(m_archive, m_company, m_archivePath));
    {
        auto db = db::Database::openCompany(m_company);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM AcNOTH WHERE noteno < 'T00000005'")));
        ASSERT_TRUE(addVoucher(*db, 77));
    }
    put(QStringLiteral("company.db-journal"), QByteArray(512, '\0'));
    ASSERT_NE(vouchers(m_company), before);

    ASSERT_TRUE(*restoreCompanyDirectory(m_archive, m_archivePath, m_company));
    EXPECT_FALSE(QFile::exists(QDir(m_company).filePath(QStringLiteral("company.db-journal"))));
    EXPECT_EQ(vouchers(m_company), before);
}
