// shortcutbar.cpp: builds the eleven sheets of the side bar from the entry table.
// Invariants:
//   (1) Every sheet and entry of functionSheets() appears once, in the documented order; an
//       entry item carries its number in Qt::UserRole.
//   (2) Only the help sheet lets the user move its entries; the other sheets are fixed.
//   (3) The bar starts on the sheet "會計作業".
//   (4) Enter or Space on the selected entry opens it, as a click does.
//   (5) Every sheet can be reached from the keyboard, and the chosen sheet's list has the focus
//       with an entry current, so the focus is always seen.
// Entry table: shell/dispatcher.h. The window holding the bar: tmainform.cpp.

#include "shell/ui/shortcutbar.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>

#include "shell/dispatcher.h"

namespace shell {

namespace {

constexpr int kIconSize = 40;
constexpr int kGridWidth = 104;
constexpr int kGridHeight = 76;
// What a sheet's header takes beside its text: the margins and the slanted end of the tab,
// which the style keeps clear of text.
constexpr int kHeaderDecoration = 52;

// A large icon for each entry, from the style's standard set.
QStyle::StandardPixmap iconOf(const FunctionEntry& entry) {
    switch (entry.number) {
    case 0:
        return QStyle::SP_ComputerIcon;
    case 1:
        return QStyle::SP_FileDialogDetailedView;
    case 4:
        return QStyle::SP_DialogResetButton;
    case 5:
        return QStyle::SP_DirHomeIcon;
    case 6:
        return QStyle::SP_FileDialogListView;
    case 8:
        return QStyle::SP_FileDialogNewFolder;
    case 9:
        return QStyle::SP_DialogApplyButton;
    case 10:
        return QStyle::SP_DialogCloseButton;
    case 11:
    case 12:
    case 35:
        return QStyle::SP_FileDialogContentsView;
    case 13:
        return QStyle::SP_FileIcon;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        return QStyle::SP_FileDialogInfoView;
    case 22:
        return QStyle::SP_BrowserReload;
    case 23:
        return QStyle::SP_DialogSaveButton;
    case 24:
        return QStyle::SP_DriveHDIcon;
    case 25:
        return QStyle::SP_DialogHelpButton;
    case 26:
        return QStyle::SP_DialogOpenButton;
    case 30:
        return QStyle::SP_TrashIcon;
    case 33:
        return QStyle::SP_MessageBoxInformation;
    case 37:
        return QStyle::SP_DesktopIcon;
    case 42:
        return QStyle::SP_DriveNetIcon;
    default:
        return QStyle::SP_DirIcon; // functions this system does not provide
    }
}

// The style's icon at the bar's size: a theme that holds only a small picture of it would
// otherwise leave that entry with a tiny icon.
QIcon barIcon(const QIcon& icon) {
    const QPixmap best = icon.pixmap(QSize(kIconSize, kIconSize));
    if (best.isNull() || std::max(best.width(), best.height()) >= kIconSize)
        return icon;
    return QIcon(best.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

ShortcutBar::ShortcutBar(QWidget* parent) : QToolBox(parent) {
    setObjectName(QStringLiteral("sbBar"));
    const auto& sheets = functionSheets();
    for (int i = 0; i < int(sheets.size()); ++i) {
        if (sheets[i].caption == QStringLiteral("輔助說明"))
            m_helpSheet = i;
        auto* list = makeList(i);
        m_lists << list;
        addItem(list, keyedCaption(sheets[i].caption, i));
    }
    setCurrentIndex(startSheetIndex()); // (3)
    sheetChosen(currentIndex());
    connect(this, &QToolBox::currentChanged, this, &ShortcutBar::sheetChosen);
    // (5) A header's click or Alt key on the sheet already open changes no sheet, yet the
    // keyboard must come back to its list (from a docked window, say).
    for (auto* header : findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
        connect(header, &QAbstractButton::clicked, this, [this] { sheetChosen(currentIndex()); });
}

QString ShortcutBar::keyedCaption(const QString& caption, int sheet) {
    // The sheets' captions hold no Latin letter of their own, so a digit (then H for help)
    // names each one; the keys of the docked windows are letters and never meet these.
    const QString key = sheet < 10 ? QString::number((sheet + 1) % 10) : QStringLiteral("H");
    return QStringLiteral("%1 (&%2)").arg(caption, key);
}

int ShortcutBar::captionsWidth() const {
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        QString shown = itemText(i);
        shown.remove(u'&');
        widest = std::max(widest, fontMetrics().horizontalAdvance(shown));
    }
    return widest + kHeaderDecoration;
}

void ShortcutBar::sheetChosen(int sheet) {
    QListWidget* list = sheetList(sheet);
    if (!list)
        return;
    if (!list->currentItem() && list->count() > 0)
        list->setCurrentRow(0); // (5)
    list->setFocus(Qt::OtherFocusReason);
}

bool ShortcutBar::movesBetweenSheets(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    int step = 0;
    if (mods == Qt::NoModifier && key.key() == Qt::Key_Left)
        step = -1;
    else if (mods == Qt::NoModifier && key.key() == Qt::Key_Right)
        step = 1;
    else if (mods == Qt::ControlModifier && key.key() == Qt::Key_PageUp)
        step = -1;
    else if (mods == Qt::ControlModifier && key.key() == Qt::Key_PageDown)
        step = 1;
    if (step == 0)
        return false;
    setCurrentIndex((currentIndex() + step + count()) % count()); // (5)
    return true;
}

QListWidget* ShortcutBar::makeList(int sheet) {
    auto* list = new QListWidget(this);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setIconSize(QSize(kIconSize, kIconSize));
    list->setGridSize(QSize(kGridWidth, kGridHeight));
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    list->setMovement(QListView::Static);
    if (sheet == m_helpSheet)
        addMoveActions(list); // (2)
    for (int number : functionSheets()[sheet].entries) {
        const FunctionEntry* entry = functionEntry(number);
        auto* item = new QListWidgetItem(barIcon(style()->standardIcon(iconOf(*entry))),
                                         entry->caption, list);
        item->setData(Qt::UserRole, number);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        item->setToolTip(entry->caption);
    }
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit entryClicked(item->data(Qt::UserRole).toInt()); });
    list->installEventFilter(this); // (4)
    return list;
}

void ShortcutBar::addMoveActions(QListWidget* list) {
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto move = [list](int step) {
        const int row = list->currentRow();
        const int target = row + step;
        if (row < 0 || target < 0 || target >= list->count())
            return;
        list->insertItem(target, list->takeItem(row));
        list->setCurrentRow(target);
    };
    auto* up = new QAction(QStringLiteral("上移"), list);
    auto* down = new QAction(QStringLiteral("下移"), list);
    connect(up, &QAction::triggered, list, [move] { move(-1); });
    connect(down, &QAction::triggered, list, [move] { move(1); });
    list->addActions({up, down});
}

bool ShortcutBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* list = qobject_cast<QListWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           key->key() == Qt::Key_Space;
        if (list && opens && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            list->currentItem()) {
            emit entryClicked(list->currentItem()->data(Qt::UserRole).toInt());
            return true;
        }
        if (list && movesBetweenSheets(*key))
            return true;
    }
    return QToolBox::eventFilter(watched, event);
}

QListWidget* ShortcutBar::sheetList(int sheet) const {
    return sheet >= 0 && sheet < m_lists.size() ? m_lists[sheet] : nullptr;
}

QListWidgetItem* ShortcutBar::entryItem(int number) const {
    for (auto* list : m_lists)
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == number)
                return list->item(row);
    return nullptr;
}

QList<int> ShortcutBar::helpOrder() const {
    QList<int> order;
    if (auto* list = sheetList(m_helpSheet))
        for (int row = 0; row < list->count(); ++row)
            order << list->item(row)->data(Qt::UserRole).toInt();
    return order;
}

void ShortcutBar::setHelpOrder(const QList<int>& order) {
    auto* list = sheetList(m_helpSheet);
    if (!list)
        return;
    int place = 0;
    for (int number : order) {
        for (int row = place; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() != number)
                continue;
            list->insertItem(place++, list->takeItem(row));
            break;
        }
    }
}

} // namespace shell
