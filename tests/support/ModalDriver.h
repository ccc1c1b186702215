#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Drives the next modal dialog of type T that a click opens: the driver waits on the event loop
// until such a dialog is the active modal widget, runs `drive` on it once, and stops. Keep the
// object alive across the click; `ran()` tells whether the dialog appeared.
template <typename T> class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T*)> drive) : m_drive(std::move(drive))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
                m_timer.stop();
                m_ran = true;
                m_drive(dlg);
            }
        });
        m_timer.start();
    }
    bool ran() const { return m_ran; }

private:
    std::function<void(T*)> m_drive;
    QTimer m_timer;
    bool m_ran = false;
};
