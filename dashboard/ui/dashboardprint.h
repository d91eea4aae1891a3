#pragma once
// dashboardprint.h: the dashboard's charts drawn off screen, the same charts as the window
// (dashboardcharts.h) drawn by their own painter into
//   a PDF: A4 landscape, one chart a page under the heading "<company> 經營概況";
//   a PNG: one image, 1800 pixels wide: the heading, the income chart across the top, then the
//          other four two by two.
// Both go through the whole-or-nothing writer (db/outputfile.h): a refused target or a failed
// write leaves an earlier file as it was. Needs a QApplication (charts are graphics widgets).

#include <QString>

#include "core/result.h"

namespace shell {
struct CompanySettings;
}

namespace dashboard {
struct Dashboard;
}

namespace dashboard::ui {

core::Status writeDashboardPdf(const Dashboard& d, const shell::CompanySettings& settings,
                               const QString& heading, const QString& path);
core::Status writeDashboardPng(const Dashboard& d, const shell::CompanySettings& settings,
                               const QString& heading, const QString& path);

} // namespace dashboard::ui
