// outputtarget_test.cpp: the output-target rule refuses every way of reaching a file or folder
// the system keeps (the path itself, a symbolic link, a hard link, a linked folder, a path
// below a folder that does not exist yet) and allows ordinary files elsewhere; the protected
// places come from the engine configuration and the registry.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/engineconfig.h"
#include "db/outputtarget.h"
#include "tests/support/companyfixture.h"
#include "tests/support/testengine.h"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class OutputTargetRule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("kept/sub")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("out")));
        ASSERT_TRUE(writeFile(at("kept/company.db"), "database"));
        ASSERT_TRUE(writeFile(at("engine.ini"), "[AccData]"));
        ASSERT_TRUE(writeFile(at("out/old.pdf"), "old"));
        places.folders << at("kept");
        places.files << at("engine.ini");
    }
    QString at(const char* relative) const { return root.filePath(QString::fromUtf8(relative)); }
    bool link(const char* target, const char* name, bool hard) const {
        const QByteArray from = QFile::encodeName(at(target));
        const QByteArray to = QFile::encodeName(at(name));
        return (hard ? ::link(from.constData(), to.constData())
                     : ::symlink(from.constData(), to.constData())) == 0;
    }

    QTemporaryDir root;
    db::ProtectedPlaces places;
};

TEST_F(OutputTargetRule, RefusesEveryWayToAKeptFileAndAllowsOrdinaryTargets) {
    ASSERT_TRUE(link("kept/company.db", "out/sym.pdf", false));
    ASSERT_TRUE(link("kept/company.db", "out/hard.csv", true));
    ASSERT_TRUE(link("engine.ini", "out/ini.pdf", true));
    ASSERT_TRUE(link("out/old.pdf", "out/harmless.pdf", false));
    ASSERT_TRUE(link("kept", "out/keptdir", false));
    ASSERT_TRUE(link("out/old.pdf", "out/second-name.pdf", true));
    const struct {
        const char* path;
        bool allowed;
    } cases[] = {
        {"kept/company.db", false},         // the kept file itself
        {"kept/new.pdf", false},            // a new file in a kept folder
        {"kept/sub/deeper/x.pdf", false},   // below it, folders not made yet
        {"kept", false},                    // the folder itself
        {"out/keptdir/r.csv", false},       // through a linked folder
        {"out/sym.pdf", false},             // a symbolic link to a kept file
        {"out/harmless.pdf", false},        // any symbolic link: never written through
        {"out/hard.csv", false},            // a hard link to a kept file
        {"engine.ini", false},              // the engine configuration
        {"out/ini.pdf", false},             // a hard link to it
        {"out/new.pdf", true},              // a new file elsewhere
        {"out/old.pdf", true},              // an earlier output
        {"out/second-name.pdf", true},      // a hard link to an ordinary file
        {"out/missing/deeper/x.pdf", true}, // a folder that does not exist (the write fails)
    };
    for (const auto& c : cases) {
        const core::Status checked = db::checkOutputTarget(at(c.path), places);
        EXPECT_EQ(bool(checked), c.allowed) << c.path;
        if (!checked) {
            EXPECT_EQ(checked.error().code, core::ErrorCode::Invalid) << c.path;
            EXPECT_TRUE(checked.error().detail.contains(QDir::toNativeSeparators(at(c.path))))
                << checked.error().detail.toStdString();
        }
    }
}

TEST(OutputTargetPlaces, AreTheConfigurationItsAliasesAndTheRegisteredCompanies) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    const db::ProtectedPlaces places = db::protectedPlaces();
    EXPECT_TRUE(places.files.contains(fx.installation().engineConfig()));
    QStringList expected{fx.systemDir(), fx.workDir()};
    if (!testing_support::onServer())
        expected << fx.companyDir();
    for (const QString& folder : expected) {
        const QString inside = QDir(folder).filePath(QStringLiteral("r.pdf"));
        EXPECT_FALSE(db::checkOutputTarget(inside)) << inside.toStdString();
    }
    EXPECT_FALSE(db::checkOutputTarget(fx.installation().engineConfig()));
    EXPECT_TRUE(db::checkOutputTarget(fx.installation().path(QStringLiteral("r.pdf"))));
}

} // namespace
