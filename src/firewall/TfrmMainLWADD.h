#pragma once

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// ArvFirewall's one window: the explanation, the programs and ports of "PRGLIST.SET", confirm or cancel.
class TfrmMainLWADD : public QDialog
{
    Q_OBJECT
public:
    // `programDir`: the folder of the program, ending with a separator; "PRGLIST.SET" is read from it.
    explicit TfrmMainLWADD(const QString& programDir, QWidget* parent = nullptr);

    void cmdOKClick();

    const QStringList& workList() const { return m_lines; }

    QGroupBox* GroupBox1;
    QPlainTextEdit* MemoHint;
    QGroupBox* GroupBox2;
    QPlainTextEdit* MemoList;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_programDir;
    QStringList m_lines;
};
