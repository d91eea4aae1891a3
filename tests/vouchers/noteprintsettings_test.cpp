// noteprintsettings_test.cpp: the per-user print settings of the voucher print windows in
// the registry layer: defaults written when missing, values read back, texts that do not
// convert left out, and a key that cannot be written.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/registry.h"
#include "vouchers/noteprintsettings.h"

namespace {

using namespace vouchers;

// Each test gets its own temporary directory, so the registry's ini file starts empty.
class NotePrintSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    platform::Registry m_registry{platform::RegistryRoot::CurrentUser,
                                  m_dir.filePath(QStringLiteral("cu.ini"))};
};

TEST_F(NotePrintSettingsTest, MissingValuesGetDefaultsEachWindowItsOwnKey) {
    const QString book = notePrintSettingsKey(NoteWindow::Book);
    // Only MarginTop exists before loading; the load keeps it and writes defaults for the missing
    // values, which gives six stored names under the Book key.
    ASSERT_TRUE(m_registry.writeFloat(book, QStringLiteral("MarginTop"), 12.5));
    const auto settings = loadNotePrintSettings(m_registry, NoteWindow::Book);
    ASSERT_TRUE(settings);
    EXPECT_DOUBLE_EQ(settings->MarginTop, 12.5); // kept
    EXPECT_DOUBLE_EQ(settings->MarginLeft, 6.35);
    EXPECT_EQ(m_registry.valueNames(book).size(), 6);
    // Texts drop trailing zeros: 10 reads "10", while 6.35 stays "6.35".
    const NotePrintSettingsTexts texts = settingsTexts(*settings);
    EXPECT_EQ(texts.Digit, QStringLiteral("0"));
    EXPECT_EQ(texts.MarginRight, QStringLiteral("6.35"));
    EXPECT_EQ(texts.MarginBottom, QStringLiteral("10"));
    EXPECT_EQ(texts.PaperHeight2, QStringLiteral("139.5"));
    // Each window has its own key, so loading Book leaves the Single key uncreated.
    EXPECT_FALSE(m_registry.keyExists(notePrintSettingsKey(NoteWindow::Single)));
}

TEST_F(NotePrintSettingsTest, SavedTextsAreReadBackAndBadTextsKeepTheStoredValue) {
    // Loading first stores the defaults, so texts that are left out on save fall back to them.
    ASSERT_TRUE(loadNotePrintSettings(m_registry, NoteWindow::Single));
    // Text order is Digit, MarginTop, MarginBottom, MarginLeft, MarginRight, PaperHeight2; " 2 "
    // is read after trimming, "abc" does not convert and "-1" is left out.
    NotePrintSettingsTexts texts{" 2 ", "0", "abc", "7.5", "-1", "150"};
    ASSERT_TRUE(saveNotePrintSettings(m_registry, NoteWindow::Single, texts));
    // A second Registry on the same file reads what was written to disk, not the first object's
    // state.
    platform::Registry reread(platform::RegistryRoot::CurrentUser,
                              m_dir.filePath(QStringLiteral("cu.ini")));
    const auto settings = loadNotePrintSettings(reread, NoteWindow::Single);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Digit, 2);
    EXPECT_DOUBLE_EQ(settings->MarginTop, 0);
    EXPECT_DOUBLE_EQ(settings->MarginBottom, 10); // "abc" left out
    EXPECT_DOUBLE_EQ(settings->MarginLeft, 7.5);
    EXPECT_DOUBLE_EQ(settings->MarginRight, 6.35); // "-1" left out
    EXPECT_DOUBLE_EQ(settings->PaperHeight2, 150);
}

TEST_F(NotePrintSettingsTest, KeyThatCannotBeWrittenGivesNothing) {
    const QString blocked = m_dir.filePath(QStringLiteral("file"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path under a plain file cannot be created, so writing the defaults fails and the load
    // returns no settings at all rather than defaults.
    platform::Registry registry(platform::RegistryRoot::CurrentUser,
                                blocked + QStringLiteral("/cu.ini")); // under a plain file
    EXPECT_FALSE(loadNotePrintSettings(registry, NoteWindow::Single));
}

} // namespace
