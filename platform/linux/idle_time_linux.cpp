#include "platform/idle_time.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include "platform/linux/x_idle_linux.h"

namespace norva::platform {

namespace {

class CInputWatcher : public QObject
{
public:
    explicit CInputWatcher(QObject* parent) : QObject(parent) { m_lastInput.start(); }

    std::int64_t idleMs() const { return m_lastInput.elapsed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                m_lastInput.restart();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_lastInput;
};

QPointer<CInputWatcher>& inputWatcher()
{
    static QPointer<CInputWatcher> s_watcher;
    return s_watcher;
}

}  // namespace

std::int64_t userIdleMs()
{
    const std::int64_t fromServer = xServerIdleMs();
    if (fromServer >= 0) {
        return fromServer;
    }
    const QPointer<CInputWatcher>& watcher = inputWatcher();
    return watcher ? watcher->idleMs() : 0;
}

void watchInputEvents()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || inputWatcher()) {
        return;
    }
    inputWatcher() = new CInputWatcher(app);
    app->installEventFilter(inputWatcher());
}

}  // namespace norva::platform
