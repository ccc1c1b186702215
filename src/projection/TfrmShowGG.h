#pragma once

#include "projection/TfrmShowGGFlash.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// "广告轮播设置": the advert pictures' folder, the interval, and the slide show on the big screen or
// on this one. The dialog stays open while slide shows run.
class TfrmShowGG : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmShowGG(QWidget* parent = nullptr);

    // Modal to the window that opens it only, so the slide show it starts still takes its click.
    static void Execute(QWidget* parent);

    void cmdSelectPathClick();
    void cmdPlayBigClick();
    void cmdPlayHereClick();

    // The slide show opened last, while it runs.
    TfrmShowGGFlash* lastShow() const { return m_lastShow; }

    QLineEdit* EditPath;
    QPushButton* cmdSelectPath;
    QListWidget* lstFiles;
    QSpinBox* EditInterval;
    QPushButton* cmdPlayBig;
    QPushButton* cmdPlayHere;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFolder(const QString& folder);
    void play(AdvertTarget target);

    QPointer<TfrmShowGGFlash> m_lastShow;
};
