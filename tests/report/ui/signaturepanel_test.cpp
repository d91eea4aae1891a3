// signaturepanel_test.cpp: smoke test of the signature panel: loads on creation, saves the
// edits on "儲存".

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "report/ui/signaturepanel.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

using namespace report;

TEST(SignaturePanel, ShowsDefaultsAndSavesTheEdits) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    testing_support::ScriptedPrompter prompter;
    SignatureStore store(fx.company());
    // The options select the "Note" row of the signature store. With them, edText5 exists and
    // shows its default caption, but edName4 is not created.
    SignatureSettings settings(store, prompter, {QStringLiteral("Note"), 3, {}, false});
    SignaturePanel panel(settings);
    EXPECT_EQ(panel.findChild<QLineEdit*>(QStringLiteral("edText5"))->text(),
              QStringLiteral("製單"));
    EXPECT_EQ(panel.findChild<QLineEdit*>(QStringLiteral("edName4")), nullptr);
    panel.findChild<QLineEdit*>(QStringLiteral("edName1"))->setText(QStringLiteral("王大明"));
    // The success message is scripted before the click, because the prompter only allows messages
    // it expects.
    prompter.expectMessage(QStringLiteral("儲存成功!!"));
    panel.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    // read() returns a Result holding an optional row. Both must be set before the row is
    // dereferenced.
    const auto row = store.read(QStringLiteral("Note"));
    ASSERT_TRUE(row.ok() && row->has_value());
    EXPECT_EQ((*row)->names[0], QStringLiteral("王大明"));
    // The default caption 核准 is saved together with the typed name.
    EXPECT_EQ((*row)->captions[0], QStringLiteral("核准"));
}
