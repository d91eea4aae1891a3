#pragma once
// noteprintpanel.h: the inputs both voucher print windows share: 直接套印 (edForm), the
// decimals edDigit, the paper choice edPaperSize, the margins edTop/edBottom/edLeft/edRight,
// the 中一刀 height edPaperHeight and the signature panel "簽名欄設定" (report "Note", three
// names), with their enabling rules, the checks made when an edit is left, the per-user
// settings (loaded when created, written back by saveSettings() when the window closes) and
// the run of one print (hourglass, progress window, the decimals stop, the preview).
// Invariants:
//   (1) With 直接套印 ticked the paper choice, the height and the margins are disabled;
//       without it they are enabled, the height only while 中一刀 is chosen.
//   (2) Leaving edDigit or a millimetre edit with a text its check refuses shows the message
//       and puts the focus back; one check at a time, so two bad edits never pass the focus
//       back and forth while a message shows.
//   (3) The paper choice and 直接套印 are never kept: each panel starts with 中一刀, unticked.
// The print flow itself: vouchers/noteprint.h; the settings: vouchers/noteprintsettings.h.

#include <functional>
#include <memory>

#include <QList>
#include <QStringList>
#include <QWidget>

#include "vouchers/noteprint.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace db {
class Database;
}

namespace report {
class SignaturePanel;
class SignatureSettings;
class SignatureStore;
} // namespace report

namespace vouchers {

// A radio group: one radio button per item inside `box` (ids 0, 1, ...), item `checked`
// chosen.
QButtonGroup* addRadioButtons(QGroupBox* box, const QStringList& items, int checked);

class NotePrintPanel : public QWidget {
    Q_OBJECT
public:
    // Shows a laid-out document; by default the preview, maximised at page width.
    using Previewer = std::function<void(const report::Document&, QWidget* parent)>;
    // One call of the print flow with the panel's inputs.
    using PrintCall = std::function<NotePrintOutcome(const NotePrintInputs&)>;

    // Paper choices in the order of the radio group.
    enum PaperItem { PaperA4, PaperLetter, PaperMid };

    NotePrintPanel(NoteWindow window, db::Database& company, shell::Prompter& prompter,
                   QWidget* parent = nullptr);
    ~NotePrintPanel() override;

    NotePrintInputs inputs() const;
    // Writes the six settings to the window's registry key (when the window closes; a panel
    // freed without it writes them then); texts that do not convert keep the stored value.
    void saveSettings();

    // Runs `print` under the hourglass and the progress window; the decimals stop sets
    // edDigit to "0" with the focus, a document goes to the previewer. The stop comes back
    // for the window's own handling.
    NotePrintStop print(const PrintCall& print);
    void setPreviewer(Previewer previewer) { m_preview = std::move(previewer); }

    QCheckBox* edForm() const { return m_form; }
    QLineEdit* edDigit() const { return m_digit; }
    QGroupBox* edPaperSize() const { return m_paperBox; }
    QLineEdit* edPaperHeight() const { return m_paperHeight; }
    // edTop, edBottom, edLeft, edRight in that order.
    QList<QLineEdit*> marginEdits() const { return m_margins; }
    report::SignaturePanel* signaturePanel() const { return m_signatures; }
    void choosePaper(PaperItem item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void loadSettings();
    void updateEnabled();
    // Invariant (2): false when the text was refused and the focus put back.
    bool checkOnLeaving(QLineEdit* edit);

    NoteWindow m_window;
    shell::Prompter& m_prompter;
    std::unique_ptr<report::SignatureStore> m_signatureStore;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    Previewer m_preview;
    bool m_checking = false;
    bool m_saved = false; // saveSettings() ran

    QCheckBox* m_form = nullptr;
    QLineEdit* m_digit = nullptr;
    QGroupBox* m_paperBox = nullptr;
    QButtonGroup* m_paper = nullptr;
    QLineEdit* m_paperHeight = nullptr;
    QList<QLineEdit*> m_margins;
    report::SignaturePanel* m_signatures = nullptr;
};

} // namespace vouchers
