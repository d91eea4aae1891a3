#pragma once
// aboutbox.h: the about box (entry 33 of the side bar): the product's title, edition and
// version. The dispatcher creates it anew for each click and shows it modally.

#include <QDialog>

namespace shell {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace shell
