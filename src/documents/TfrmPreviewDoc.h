#pragma once

#include "documents/DocumentPages.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QTextDocument;

// "文档打印预览": a rich-text document (letter, template, lot document) page by page at a chosen zoom,
// printed or saved as PDF from here. One window serves the whole run: start-up makes it, and between
// uses it stays hidden with the last document laid out.
class TfrmPreviewDoc : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPreviewDoc(QWidget* parent = nullptr);
    ~TfrmPreviewDoc() override;

    // The window start-up made; without one (a window opened on its own) one is made, owned by
    // `owner`'s window, and used until that window goes.
    static TfrmPreviewDoc* instance(QWidget* owner = nullptr);
    // Start-up: the window that serves the run (owned by the caller; unregistered when it goes).
    static void setInstance(TfrmPreviewDoc* window);

    // Lays `doc` out again and shows its first page modally; a document without pages shows nothing.
    static void PreviewDocument(QWidget* caller, const QTextDocument* doc);
    // Prints `doc` at once, one copy, without collation and with an empty job title; nothing happens
    // for a document without pages. False when it could not be printed.
    static bool PrintDocument(QWidget* caller, const QTextDocument* doc);

    // The steps of PreviewDocument before the window is shown; the number of pages.
    int prepare(QWidget* caller, const QTextDocument& doc);
    QWidget* caller() const { return m_caller; }

    // The zoom box's rule on its text (trimmed): "自适应页宽", "整页显示", or a whole number with an
    // optional "%" from 10 to 500; anything else shows "请输入数值 10 到 500" and keeps the zoom.
    void applyZoomText(const QString& text);
    // The zoom in percent, as the box shows it.
    int zoomPercent() const;
    int currentPage() const;
    int pageCount() const;

    // "打印": one copy, no collation, empty job title, on the window's printer (its page, its resolution).
    bool printShown();

    QPrinter* printer() const { return m_printer.get(); }
    QPrintPreviewWidget* rvpp;
    QComboBox* cmb;
    QPushButton* cmdFirst;
    QPushButton* cmdPrior;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QLabel* Label1;
    QPushButton* cmdPrint;
    QPushButton* cmdSavePdf;
    QPushButton* cmdClose;

private:
    void paintPreview(QPrinter* printer);
    void goToPage(int page);
    void showZoom();
    void updatePageLabel();
    void cmdPrintClick();
    void cmdSavePdfClick();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTextDocument> m_source; // the caller's document as it was handed in
    DocumentPages RVPrint1;
    QPointer<QWidget> m_caller;
};
