#pragma once

#include <QImage>
#include <QWidget>

// The main window's background picture (ImageBack) behind the top bar. Shows IMG/MainBack.bmp
// scaled to cover the bar, or a built-in gradient when there is no picture. A left press on it
// drags the borderless window.
class BackPicture : public QWidget
{
    Q_OBJECT
public:
    explicit BackPicture(QWidget* parent = nullptr);

    // Loads the picture; returns false (and keeps the built-in look) when it cannot be read.
    bool loadPicture(const QString& path);
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void leftPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};
