#pragma once
// tfrmccomp.h: the company-selection window `TfrmCComp`, shown modally at start-up: ten
// company panels (`pnCompany01` .. `pnCompany10`), the user box, the password box and the
// buttons 確定 (`bnSure`) and 離開 (`bnClose`). It only translates: the checks, messages,
// failure count and what a successful sign-in sets live in shell/signin.h.
//
// Behaviour kept here:
//   - Shown: the registry is read (once, after the window is up); panel 1 offers the company,
//     the others stay empty and disabled. A failure there closes the window with result 2.
//   - A click on an enabled panel, or Alt+1..Alt+9 / Alt+0 (panel 10), selects it (the key
//     then puts the focus in the user box): 確定 is enabled, the panel turns light yellow (FF FF
//     C0) with lowered bevels and every other panel light grey (E0 E0 E0) with raised bevels. A
//     disabled panel ignores both.
//   - Enter in the user box moves to the password box, Enter in the password box to 確定;
//     Shift+Enter goes back (password -> user -> company panels). The boxes are yellow
//     (FF FF 80) while focused, light grey otherwise; the user box types capitals; the
//     password box shows '*'. Double-clicks fill in the template's demo user and password.
//   - A refused user or password empties the password box and focuses it.
//   - The window ends with result 1 (signed in; takeServices() hands the data services on)
//     or 2 (離開, closing it, the third failure, a version notice): exec() returns it.

#include <array>
#include <memory>

#include <QDialog>

#include "shell/signin.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class DataServices;
class Prompter;
struct SessionContext;

class TfrmCComp : public QDialog {
    Q_OBJECT
public:
    TfrmCComp(SessionContext& session, Prompter& prompter, QWidget* parent = nullptr);
    ~TfrmCComp() override;

    // Reads the registry and fills the panels (done once when the window is first shown).
    // False when the window closed with result 2.
    bool loadCompanies();
    // Selects panel 1..10 as a click would; false for a disabled panel.
    bool selectPanel(int panel);
    // The 確定 button.
    void signIn();

    SignIn& logic() { return m_signIn; }
    std::unique_ptr<DataServices> takeServices();

    QLabel* panel(int number) const; // 1..10
    QLineEdit* userBox() const { return m_user; }
    QLineEdit* passwordBox() const { return m_password; }
    QPushButton* sureButton() const { return m_sure; }
    QPushButton* closeButton() const { return m_close; }

    static QColor selectedPanelColor(); // FF FF C0
    static QColor panelColor();         // E0 E0 E0
    static QColor focusedBoxColor();    // FF FF 80
    static QColor boxColor();           // E0 E0 E0

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void paintPanel(QLabel* panel, bool selected);
    void paintBox(QLineEdit* box, bool focused);
    bool handleKey(QObject* watched, const class QKeyEvent& key);
    void focusPanels();
    void finish(int result);

    SignIn m_signIn;
    std::array<QLabel*, kCompanyPanels> m_panels{};
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_sure = nullptr;
    QPushButton* m_close = nullptr;
    QString m_demoUser;
    QString m_demoPassword;
    bool m_loaded = false;
};

} // namespace shell
