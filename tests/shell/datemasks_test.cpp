/*
 * Tests the date input masks for each date form, Fdate 1 to 6. SystemDateMasks gives the system's
 * date and month masks, ToQtInputMask turns them into Qt input masks, and ApplyDateMasks writes
 * those into the session's edit masks. The conversion drops a leading "!" and the middle field and
 * swaps 9 and 0, since in a Qt mask 9 is a required digit and 0 an optional one. So
 * "!999/99/99;0;_" becomes "000/00/00;_". FitDigitsToMask places typed digits into such a mask.
 */
#include "shell/datemasks.h"

#include <gtest/gtest.h>

#include "shell/sessioncontext.h"
#include "tests/support/printing.h"

namespace {

// The system's masks per form and the Qt masks they map to.
struct MaskCase {
    int fdate;
    const char* systemDate;
    const char* qtDate;
    const char* systemMonth;
    const char* qtMonth;
};
// Only the form number is printed to identify a failing case.
void PrintTo(const MaskCase& c, std::ostream* os) {
    testing_support::printFields(os, c.fdate);
}

class DateMaskTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DateMaskTable, MapsToQtMasksAndIsApplied) {
    const MaskCase& c = GetParam();
    const auto system = shell::SystemDateMasks(c.fdate);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->date, QLatin1String(c.systemDate));
    EXPECT_EQ(system->month, QLatin1String(c.systemMonth));
    EXPECT_EQ(shell::ToQtInputMask(system->date), QLatin1String(c.qtDate));
    EXPECT_EQ(shell::ToQtInputMask(system->month), QLatin1String(c.qtMonth));

    shell::SessionContext ctx;
    ctx.settings.Fdate = c.fdate;
    shell::ApplyDateMasks(ctx);
    EXPECT_EQ(ctx.DateEditMask, QLatin1String(c.qtDate));
    EXPECT_EQ(ctx.MonthEditMask, QLatin1String(c.qtMonth));
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, DateMaskTable,
    ::testing::Values(MaskCase{1, "!999/99/99;0;_", "000/00/00;_", "!999/99;0;_", "000/00;_"},
                      MaskCase{2, "!99/99/999;0;_", "00/00/000;_", "!99/999;0;_", "00/000;_"},
                      MaskCase{3, "!99/99/999;0;_", "00/00/000;_", "!99/999;0;_", "00/000;_"},
                      MaskCase{4, "9999/99/99;0;_", "0000/00/00;_", "!9999/99;0;_", "0000/00;_"},
                      MaskCase{5, "99/99/9999;0;_", "00/00/0000;_", "99/9999;0;_", "00/0000;_"},
                      MaskCase{6, "99/99/9999;0;_", "00/00/0000;_", "99/9999;0;_", "00/0000;_"}));

TEST(DateMasks, RequiredDigitsMapToQtRequiredDigits) {
    EXPECT_EQ(shell::ToQtInputMask(QStringLiteral("!00/99;1;*")), QStringLiteral("99/00;*"));
}

// Forms 0, 7 and −1 have no masks: the session keeps its previous masks, and QtDateMasks returns
// nothing.
TEST(DateMasks, AnUnknownFormLeavesTheMasksAsTheyWere) {
    shell::SessionContext ctx;
    ctx.DateEditMask = QStringLiteral("kept");
    ctx.MonthEditMask = QStringLiteral("kept too");
    for (int fdate : {0, 7, -1}) {
        ctx.settings.Fdate = fdate;
        shell::ApplyDateMasks(ctx);
        EXPECT_EQ(ctx.DateEditMask, QStringLiteral("kept"));
        EXPECT_EQ(ctx.MonthEditMask, QStringLiteral("kept too"));
        EXPECT_FALSE(shell::QtDateMasks(fdate));
    }
}

// A short year is padded from the front of its field with the blank character. Six digits in a
// three-digit-year mask give "_98/03/15", and with the year last they give "03/15/_98". Input that
// does not fit, such as no digits, two digits, nine digits or a letter, comes back unchanged.
TEST(FitDigitsToMask, RightAlignsTheYearAsTheSystemMaskDid) {
    struct Case {
        const char* digits;
        const char* mask;
        const char* text;
    } cases[] = {{"980315", "000/00/00;_", "_98/03/15"},
                 {"1000315", "000/00/00;_", "100/03/15"},
                 {"031598", "00/00/000;_", "03/15/_98"},
                 {"9803", "000/00;_", "_98/03"},
                 {"0398", "00/000;_", "03/_98"},
                 {"20090315", "0000/00/00;_", "2009/03/15"},
                 {"", "000/00/00;_", ""},
                 {"98", "000/00/00;_", "98"},
                 {"123456789", "000/00/00;_", "123456789"},
                 {"98a315", "000/00/00;_", "98a315"}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::FitDigitsToMask(QLatin1String(c.digits), QLatin1String(c.mask)),
                  QLatin1String(c.text))
            << c.digits << " in " << c.mask;
}

} // namespace
