#pragma once

#include <QDialog>
#include <QString>

#include <functional>

// What the mass mail and the text message windows share: one window open at a time, modeless and
// freed on close; the settings read when it is first shown and written back when it closes; closing
// (and Esc) refused while a run goes on, because the run reads the list and reports into the window.
class SendWindow : public QDialog
{
    Q_OBJECT
public:
    // Reads the settings into the boxes.
    virtual void ReadyData() = 0;
    // Writes them back; false when a file or a password could not be written.
    virtual bool SaveData() = 0;
    virtual bool isSending() const = 0;

protected:
    // `busyText` is shown when closing is refused, `saveFailedText` when the settings were not saved.
    SendWindow(QWidget* parent, const QString& busyText, const QString& saveFailedText);

    // Shows the open window of type W under `parent`, or a new one (after `placeNew`), and hands it back.
    template <class W> static W* openOne(QWidget* parent, const std::function<void(W*)>& placeNew = {})
    {
        // A closed window is hidden until its deletion comes round: it does not count.
        W* w = nullptr;
        if (parent)
            for (W* open : parent->template findChildren<W*>(QString(), Qt::FindDirectChildrenOnly))
                if (open->isVisible())
                    w = open;
        if (!w) {
            w = new W(parent);
            if (placeNew)
                placeNew(w);
        }
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }

    // True once the settings have been read.
    bool loaded() const { return m_loaded; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QString m_busyText;
    QString m_saveFailedText;
    bool m_loaded = false;
};
