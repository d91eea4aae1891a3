#pragma once
// shortcutbar.h: the side bar of the main window: one sheet per function sheet of the entry
// table (shell/dispatcher.h), each a list of large-icon entries. A click on an entry emits
// entryClicked(number); the main window sends it to the dispatcher.
// From the keyboard: Alt with the digit in a sheet's caption opens that sheet (Alt+1 … Alt+0,
// then Alt+H for the help sheet); in a sheet's list Left / Right and Ctrl+PgUp / Ctrl+PgDn go
// to the previous / next sheet; the chosen sheet's list takes the focus with an entry current.
// The entries of the help sheet ("輔助說明") may be moved up and down (context menu); helpOrder()
// and setHelpOrder() let the main window keep that order between runs.

#include <QList>
#include <QToolBox>

class QListWidget;
class QKeyEvent;
class QListWidgetItem;

namespace shell {

class ShortcutBar : public QToolBox {
    Q_OBJECT
public:
    explicit ShortcutBar(QWidget* parent = nullptr);

    // The list of a sheet (index as in functionSheets()).
    QListWidget* sheetList(int sheet) const;
    QListWidget* currentList() const { return sheetList(currentIndex()); }
    // A sheet's caption with its key: "會計作業 (&3)".
    static QString keyedCaption(const QString& caption, int sheet);
    // The narrowest width at which every sheet's caption shows whole, its key included.
    int captionsWidth() const;
    // The item of an entry, or nullptr.
    QListWidgetItem* entryItem(int number) const;

    QList<int> helpOrder() const;
    // Puts the help sheet's entries in this order; unknown numbers are ignored and entries
    // missing from `order` keep their place after the listed ones.
    void setHelpOrder(const QList<int>& order);

signals:
    // A click, or Enter / Space on the selected entry.
    void entryClicked(int number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* makeList(int sheet);
    void addMoveActions(QListWidget* list);
    bool movesBetweenSheets(const QKeyEvent& key);
    void sheetChosen(int sheet);
    QList<QListWidget*> m_lists;
    int m_helpSheet = -1;
};

} // namespace shell
