// tzfreprocess_test.cpp: the rebuild window over a temporary installation: the company list
// and its path, a check's rows in the grid, a path without a company database.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "tools/reprocess/ui/tzfreprocess.h"

namespace {

// Drives the rebuild window over a temporary company installation dated 2024-01-02, finding its
// widgets by object name and answering its messages through a scripted prompter. It loads the
// company list, runs the check over March on an inserted voucher header, then points the path at a
// missing folder.
class TzfReprocessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    // A missing widget records a non-fatal failure naming it, and the pointer comes back as found.
    template <class T> T* child(const char* name) {
        T* w = window.findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
    testing_support::ScriptedPrompter prompter;
    // Members are built in declaration order, so the prompter exists when the window takes its
    // address, and the window is destroyed before it.
    reprocess_ui::TzfReprocess window{&prompter};
};

TEST_F(TzfReprocessTest, ShowsTheRowsACheckFoundAndWantsAnExistingPath) {
    window.loadCompanies();
    auto* company = child<QComboBox>("edCompany");
    auto* path = child<QLineEdit>("edPath");
    ASSERT_EQ(company->count(), 1);
    EXPECT_TRUE(company->itemText(0).startsWith("01 AC001 "));
    EXPECT_EQ(path->text(), fx.company().directory());

    // The date 20240325 lies inside the 1–31 March range set below, so this voucher number shows
    // in column 1 of the grid.
    ASSERT_TRUE(fx.company().insert(
        "AcNOTH", {{"notedef", "T"}, {"noteno", "403250009"}, {"notedate", "20240325"}}));
    child<QDateEdit>("edDay1")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>("edDay2")->setDate(QDate(2024, 3, 31));
    prompter.expectMessage("發現以下傳票缺明細資料!");
    child<QPushButton>("bnGo")->click();
    auto* grid = child<QTableWidget>("edGrid");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "403250009");
    EXPECT_TRUE(child<QPushButton>("bnGo")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("bnStop")->isEnabled());

    path->setText(fx.company().directory() + "/nowhere");
    prompter.expectMessage("請先指定正確的資料庫路徑");
    child<QPushButton>("bnGo")->click();
    EXPECT_TRUE(prompter.messages().size() == 2);
}

} // namespace
