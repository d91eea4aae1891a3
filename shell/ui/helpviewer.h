#pragma once
// helpviewer.h: the help viewer: the program's HTML help pages (data/help/, compiled in as
// the resource prefix /help) in one window, with a contents page.
// Every "操作說明" button opens it with showHelp(topic) at the page of its topic; the help
// entry of the main window opens it at the contents (topic 0). A topic without a page of
// its own shows the contents. The window is created on first use, reused afterwards and
// freed when closed.

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace shell {

inline constexpr int kHelpContents = 0;

// The page of a topic ("qrc:/help/<topic>.html"; the contents "qrc:/help/index.html"), or the
// contents page when the topic has no page.
QUrl helpTopicUrl(int topic);

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void showTopic(int topic);
    QUrl currentPage() const;
    QString pageTitle() const;

private:
    QTextBrowser* m_browser;
};

// Opens (or brings forward) the help viewer at a topic and returns it.
HelpViewer* showHelp(int topic = kHelpContents);

} // namespace shell
