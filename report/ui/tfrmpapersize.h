#pragma once
// tfrmpapersize.h: the modal paper dialogs. TfrmPaperSize offers "A4", "Letter" and 中一刀
// ("Mid"); TfrmPaperSize1 adds the spreadsheet instead of printing ("Excel"). The answer is
// the chosen text, or empty when the dialog closes without a choice (answers:
// report/paperchoice.h).

#include <QDialog>
#include <QString>

class QButtonGroup;

namespace report {

class TfrmPaperSize : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPaperSize(QWidget* parent = nullptr) : TfrmPaperSize(false, parent) {}

    // Shows the dialog modally and returns its answer.
    static QString ask(QWidget* parent = nullptr);
    // The answer after the dialog closed: the chosen text when accepted, else empty.
    QString answer() const;

protected:
    TfrmPaperSize(bool offerSpreadsheet, QWidget* parent);

private:
    QButtonGroup* m_choices = nullptr;
};

class TfrmPaperSize1 : public TfrmPaperSize {
    Q_OBJECT
public:
    explicit TfrmPaperSize1(QWidget* parent = nullptr) : TfrmPaperSize(true, parent) {}
    static QString ask(QWidget* parent = nullptr);
};

} // namespace report
