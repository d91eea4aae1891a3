#pragma once
// shortcutbar.h: the side bar of the main window: one sheet per function sheet of the entry
// table (shell/dispatcher.h), each a list of large-icon entries. A click on an entry emits
// entryClicked(number); the main window sends it to the dispatcher.
// The entries of the help sheet ("輔助說明") may be moved up and down (context menu); helpOrder()
// and setHelpOrder() let the main window keep that order between runs.

#include <QList>
#include <QToolBox>

class QListWidget;
class QListWidgetItem;

namespace shell {

class ShortcutBar : public QToolBox {
    Q_OBJECT
public:
    explicit ShortcutBar(QWidget* parent = nullptr);

    // The list of a sheet (index as in functionSheets()).
    QListWidget* sheetList(int sheet) const;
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
    QList<QListWidget*> m_lists;
    int m_helpSheet = -1;
};

} // namespace shell
