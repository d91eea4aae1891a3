// outputtarget_test.cpp: no command that writes a file can destroy what the system keeps.
// Every report, book, statement, export and backup aimed at the company database, the system
// database, the engine configuration, a symbolic or hard link to one of them, or a path in the
// company or system folder is refused and leaves all three byte for byte; a report to a full
// disk fails, says so, and keeps the earlier file, and a backup there says the disk is full.

#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"
#include "tests/support/testengine.h"

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

// Each command that writes a file, up to its output option.
const QList<QStringList> kWriters{
    {"report", "voucher", "--kind", "D", "--from", "20240301", "--to", "20240331", "--out"},
    {"report", "account-list", "--out"},
    {"report", "test-page", "--pdf"},
    {"report", "journal", "--from", "20240301", "--to", "20240331", "--out"},
    {"report", "ledger", "--kind", "general", "--from", "20240301", "--to", "20240331", "--out"},
    {"report", "cash-book", "--from", "20240301", "--to", "20240331", "--out"},
    {"report", "day-list", "--date", "20240315", "--out"},
    {"report", "trial-balance", "--from", "202401", "--to", "202412", "--out"},
    {"report", "balance-sheet", "--level", "general", "--month", "202403", "--out"},
    {"report", "income", "--from", "202401", "--to", "202403", "--level", "detail", "--out"},
};

class OutputTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        ASSERT_TRUE(out.isValid());
        ASSERT_EQ(run({"voucher", "add", "--kind", "D", "--date", "20240315", "--line",
                       "貸|4111|000||貨款|300"})
                      .code,
                  0);
        kept << QDir(fx.systemDir()).filePath(QStringLiteral("system.db"))
             << fx.installation().engineConfig();
        if (!testing_support::onServer())
            kept << QDir(fx.companyDir()).filePath(QStringLiteral("company.db"));
    }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--yes", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    std::map<QString, QByteArray> keptBytes() const {
        std::map<QString, QByteArray> bytes;
        for (const QString& file : kept)
            bytes[file] = contentOf(file);
        return bytes;
    }

    // Targets with the extension `ext` that reach a kept file or folder: a symbolic and a hard
    // link to each kept file, and a new file in the system and the company folder.
    QStringList aimedAtKept(const QString& ext) {
        QStringList targets;
        for (const QString& file : kept) {
            const QString name = QFileInfo(file).completeBaseName() + u'.' + ext;
            const QByteArray from = QFile::encodeName(file);
            const QString sym = out.filePath(QStringLiteral("sym-") + name);
            const QString hard = out.filePath(QStringLiteral("hard-") + name);
            EXPECT_EQ(::symlink(from.constData(), QFile::encodeName(sym).constData()), 0);
            EXPECT_EQ(::link(from.constData(), QFile::encodeName(hard).constData()), 0);
            targets << sym << hard;
        }
        targets << QDir(fx.systemDir()).filePath(QStringLiteral("r.") + ext);
        if (const auto own = cli_test::inCompanyDirectory(fx, QStringLiteral("r.") + ext))
            targets << *own;
        return targets;
    }

    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
    QTemporaryDir out;
    QStringList kept; // company.db (in a folder), system.db, the engine configuration
};

TEST_F(OutputTargets, NoWriterReplacesAKeptFileOrWritesIntoAKeptFolder) {
    const auto before = keptBytes();
    const QStringList pdfTargets = aimedAtKept(QStringLiteral("pdf"));
    for (const QStringList& writer : kWriters) {
        SCOPED_TRACE(writer.mid(0, 2).join(u' ').toStdString());
        for (const QString& target : pdfTargets) {
            const auto r = run(writer + QStringList{target});
            EXPECT_EQ(r.code, 1) << target.toStdString() << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("不可寫入"))) << r.err.toStdString();
        }
        // A kept file named itself: refused, or for the commands that choose the form by the
        // extension, a usage error before anything is opened.
        for (const QString& target : kept)
            EXPECT_NE(run(writer + QStringList{target}).code, 0) << target.toStdString();
    }
    for (const QString& target : aimedAtKept(QStringLiteral("journal")))
        EXPECT_EQ(run({"export", "journal", "--out", target}).code, 1) << target.toStdString();
    for (const QString& target : aimedAtKept(QStringLiteral("bck")) + kept)
        EXPECT_EQ(run({"backup", "--out", target}).code, 1) << target.toStdString();

    EXPECT_EQ(keptBytes(), before);
    for (const QString& folder : {fx.systemDir(), fx.companyDir()})
        EXPECT_TRUE(QDir(folder).entryList({"r.*"}).isEmpty()) << folder.toStdString();
    EXPECT_EQ(run({"whoami"}).code, 0);
}

// A small file system of its own, filled up, for the disk-full case; unmounted when done.
class FullDisk {
public:
    FullDisk() {
        if (::geteuid() != 0 || !m_dir.isValid())
            return;
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                       QStringLiteral("-o"), QStringLiteral("size=64k"),
                                       QStringLiteral("none"), m_dir.path()}) == 0;
    }
    ~FullDisk() {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Fills the rest of the file system.
    void fill() const {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

TEST_F(OutputTargets, AReportToAFullDiskFailsByNameAndKeepsTheEarlierFile) {
    FullDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QStringList files{"j.pdf", "j.csv", "l.png", "l.xlsx"};
    for (const QString& name : files) {
        QFile earlier(disk.filePath(name));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    disk.fill();
    const QStringList journal{"report", "journal", "--from", "20240301", "--to", "20240331"};
    const QStringList ledger{"report", "ledger",   "--kind", "general",
                             "--from", "20240301", "--to",   "20240331"};
    for (const QString& name : files) {
        const auto r = run((name.startsWith(u'j') ? journal : ledger) +
                           QStringList{"--out", disk.filePath(name)});
        EXPECT_EQ(r.code, 1) << name.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("無法寫入")) &&
                    r.err.contains(disk.filePath(name)))
            << r.err.toStdString();
        EXPECT_EQ(contentOf(disk.filePath(name)), "earlier") << name.toStdString();
    }
    // A backup to the full fixed disk says so, instead of asking for the next floppy.
    const auto backup = run({"backup", "--out", disk.filePath(QStringLiteral("b.bck"))});
    EXPECT_EQ(backup.code, 1);
    EXPECT_TRUE(backup.err.contains(QStringLiteral("磁碟空間不足"))) << backup.err.toStdString();
    EXPECT_FALSE(backup.err.contains(QStringLiteral("軟碟機"))) << backup.err.toStdString();
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), files.size() + 1);
}

} // namespace
