// previewwindow_test.cpp: smoke test of the preview window and the paper dialogs offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "report/engine.h"
#include "report/ui/previewwindow.h"
#include "report/ui/tfrmpapersize.h"
#include "tests/support/scriptedprompter.h"

using namespace report;

namespace {

// Six rows in a 100 mm detail band fill three pages with the default page setup; the test asserts
// this count.
Document threePages() {
    Layout l;
    l.documentTitle = QStringLiteral("日記簿");
    l.detail.height = 100;
    l.detail.items << field(QStringLiteral("memo"), 0, 0, 80);
    QList<QVariantList> rows;
    for (int i = 0; i < 6; ++i)
        rows.append(QVariantList{QStringLiteral("摘要 %1").arg(i)});
    TableDataSource data({QStringLiteral("memo")}, rows);
    // Dereferences the Result without checking it, so a failing render would be undefined
    // behaviour here.
    return *render(l, data);
}

// Finds a toolbar action by its objectName. It returns null when no action has that name.
QAction* action(QWidget& w, const char* name) {
    return w.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

TEST(PreviewWindow, NavigatesPagesAndPaintsThem) {
    const Document doc = threePages();
    ASSERT_EQ(doc.pageCount(), 3);
    testing_support::ScriptedPrompter prompter;
    PreviewWindow w(doc, ZoomMode::PageWidth, prompter);
    w.show();
    auto* label = w.findChild<QLabel*>(QStringLiteral("lbPage"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("第 1 頁 / 共 3 頁"));
    // On the first page the previous-page action is disabled.
    EXPECT_FALSE(action(w, "tbPrior")->isEnabled());
    action(w, "tbLast")->trigger();
    EXPECT_EQ(label->text(), QStringLiteral("第 3 頁 / 共 3 頁"));
    EXPECT_FALSE(action(w, "tbNext")->isEnabled());
    EXPECT_TRUE(action(w, "tbFirst")->isEnabled());
    // Actual size becomes the zoom mode and the action shows as checked.
    action(w, "tbActual")->trigger();
    EXPECT_EQ(w.state().zoom(), ZoomMode::Actual);
    EXPECT_TRUE(action(w, "tbActual")->isChecked());
    // grab() paints the window offscreen, so a null pixmap would mean the page could not be drawn.
    EXPECT_FALSE(w.grab().isNull());
    action(w, "tbClose")->trigger();
    // Closing from the toolbar accepts the dialog rather than rejecting it.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(PaperDialogs, AnswerTheChosenPaperOrNothing) {
    struct Case {
        bool spreadsheet;
        const char* radio; // nullptr: cancel
        const char* answer;
    };
    // Only the spreadsheet variant TfrmPaperSize1 offers the rbExcel choice. A null radio means
    // the dialog is cancelled, which must give an empty answer.
    for (const Case c :
         {Case{false, "rbMid", "Mid"}, Case{false, "rbLetter", "Letter"},
          Case{true, "rbExcel", "Excel"}, Case{false, nullptr, ""}, Case{true, "rbA4", "A4"}}) {
        std::unique_ptr<TfrmPaperSize> d =
            c.spreadsheet ? std::make_unique<TfrmPaperSize1>() : std::make_unique<TfrmPaperSize>();
        EXPECT_EQ(d->findChild<QRadioButton*>(QStringLiteral("rbExcel")) != nullptr, c.spreadsheet);
        // A zero-delay timer fires once exec() has started its event loop. It then picks the radio
        // button and accepts, or rejects.
        QTimer::singleShot(0, d.get(), [&] {
            if (!c.radio)
                return d->reject();
            d->findChild<QRadioButton*>(QString::fromLatin1(c.radio))->setChecked(true);
            d->accept();
        });
        d->exec();
        EXPECT_EQ(d->answer(), QString::fromLatin1(c.answer)) << c.answer;
    }
}
