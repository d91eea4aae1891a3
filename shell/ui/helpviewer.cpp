// helpviewer.cpp: the help window over the compiled-in help pages.
// Invariants:
//   (1) One viewer window for the program; showHelp() reuses it while it is open.
//   (2) Links between pages stay inside the resources; outside links open in the desktop's
//       browser, never inside the viewer.
// Pages: data/help/ (resource file help.qrc).

#include "shell/ui/helpviewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// Resources of a static library must be registered by name from the global namespace.
static void registerHelpPages() {
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(done);
}

namespace shell {

namespace {

QUrl pageUrl(const QString& name) {
    return QUrl(QStringLiteral("qrc:/help/") + name + QStringLiteral(".html"));
}

} // namespace

QUrl helpTopicUrl(int topic) {
    registerHelpPages();
    if (topic != kHelpContents) {
        const QString name = QString::number(topic);
        if (QFile::exists(QStringLiteral(":/help/") + name + QStringLiteral(".html")))
            return pageUrl(name);
    }
    return pageUrl(QStringLiteral("index"));
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent), m_browser(new QTextBrowser(this)) {
    registerHelpPages();
    setWindowTitle(QStringLiteral("操作說明"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // closing the main window still ends the program
    resize(720, 560);

    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl url = m_browser->source().resolved(link);
        if (url.scheme() == QStringLiteral("qrc"))
            m_browser->setSource(url);
        else
            QDesktopServices::openUrl(url); // (2)
    });

    auto* contents = new QPushButton(QStringLiteral("目錄"), this);
    auto* back = new QPushButton(QStringLiteral("上一頁"), this);
    auto* close = new QPushButton(QStringLiteral("離開"), this);
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(kHelpContents); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    back->setEnabled(false);
    // From the keyboard too: Alt+X as in every other window, Escape as in a dialog.
    auto* leave = new QAction(this);
    leave->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::Key_Escape)});
    connect(leave, &QAction::triggered, this, &QWidget::close);
    addAction(leave);
    close->setToolTip(QStringLiteral("離開 (Alt+X)"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
}

void HelpViewer::showTopic(int topic) {
    m_browser->setSource(helpTopicUrl(topic));
}

QUrl HelpViewer::currentPage() const {
    return m_browser->source();
}

QString HelpViewer::pageTitle() const {
    return m_browser->documentTitle();
}

HelpViewer* showHelp(int topic) {
    static QPointer<HelpViewer> viewer; // (1)
    if (!viewer)
        viewer = new HelpViewer;
    viewer->showTopic(topic);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

} // namespace shell
