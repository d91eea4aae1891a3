#pragma once
// dialogbuttons.h: the row of buttons that closes a small dialog: the confirming button and
// 取消, right-aligned under the form, as every dialog of the program shows them.
//   addConfirmRow: appends the row to `layout`; the confirming button (captioned `confirm`) is
//                  the dialog's default, so Enter in a field confirms; 取消 rejects the dialog.
//                  Returns the confirming button for the caller to connect.

class QDialog;
class QPushButton;
class QString;
class QVBoxLayout;

namespace shell {

QPushButton* addConfirmRow(QDialog* dialog, QVBoxLayout* layout, const QString& confirm);

} // namespace shell
