#pragma once
// bookwindow.h: what every book window shares. A book window is a page with inputs and a run:
// the tool bar 確定 / 取消 / 操作說明 / 離開 (or its own buttons), the dates filled in once when
// the window is first shown, the paper question, the print preview, and 離開 setting WorkDate
// back to today before closing.
//   setPaperChooser / setPreviewer: tests replace the modal paper dialog and the preview (a
//                      previewer of documents gets a book laid out on demand laid out whole).
//   layoutWithToolBar: the window's layout with the tool bar on top, its buttons connected to
//                      run, cancel (when the window has one) and exit, with their keys
//                      (shell/ui/runkeys.h).
//   runOnEnterIn:      Enter in the window's last field runs 確定 (called after the field's
//                      other filters, which it goes before).
//   firstShown:        called once, on the first show (later shows keep what was typed).
//   showDocument:      the laid-out book in the preview, or the failure's text.
//   showPages:         a book laid out as its pages are viewed, likewise.
//   stopAtDecimals:    a refused decimals box is set back to "0" and takes the focus.

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "core/result.h"
#include "report/previewstate.h"

class QAction;
class QLineEdit;
class QShowEvent;
class QVBoxLayout;

namespace report {
struct Document;
class PagedReport;
} // namespace report

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books::ui {

class BookWindow : public QWidget {
    Q_OBJECT
public:
    using PaperChooser = std::function<QString(QWidget* parent)>;
    using Previewer = std::function<void(report::PagedReport&, QWidget* parent)>;
    using DocumentPreviewer = std::function<void(const report::Document&, QWidget* parent)>;

    // How the window presents itself.
    struct Frame {
        const char* objectName;
        QString caption;
        report::ZoomMode zoom = report::ZoomMode::PageWidth;
        PaperChooser choosePaper = {}; // none for windows that choose the paper in the window
    };

    void setPaperChooser(PaperChooser chooser) { m_choosePaper = std::move(chooser); }
    void setPreviewer(Previewer previewer) { m_preview = std::move(previewer); }
    void setPreviewer(DocumentPreviewer previewer);

    virtual void run() = 0; // 確定
    virtual void cancel() {}
    virtual void exit(); // 離開

protected:
    BookWindow(const Frame& frame, shell::SessionContext& session, shell::Prompter& prompter,
               QWidget* parent);

    QVBoxLayout* layoutWithToolBar(int helpTopic, bool withCancel = true);
    void runOnEnterIn(QWidget* lastField);
    virtual void firstShown() = 0;
    void showEvent(QShowEvent* event) final;

    QString choosePaper() { return m_choosePaper(this); }
    void preview(const report::Document& doc);
    void showDocument(const core::Result<report::Document>& doc);
    void showPages(const core::Result<std::unique_ptr<report::PagedReport>>& pages);
    static void stopAtDecimals(QLineEdit* decimals);

    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;

private:
    PaperChooser m_choosePaper;
    Previewer m_preview;
    QAction* m_run = nullptr;
    bool m_shownOnce = false;
};

} // namespace books::ui
