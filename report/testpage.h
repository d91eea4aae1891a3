#pragma once
// testpage.h: a one-page layout for checking paper and margins on a printer (pre-printed
// voucher stationery is aligned with it): a frame on the margins, a millimetre ruler every
// 10 mm along the top and left margins, the paper and margin figures, and sample lines in
// the Ming and Kai faces.

#include "report/layout.h"

namespace report {

Layout testPageLayout(const PageSetup& page);

} // namespace report
