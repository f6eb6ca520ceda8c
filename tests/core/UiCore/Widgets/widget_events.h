#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <set>
#include <vector>

#include "support/recording_host.h"

namespace norva::test {

// Mouse and focus events sent straight to a widget, so tests do not depend on a window manager.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void click(QWidget* widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos);
    sendMouse(widget, QEvent::MouseButtonRelease, pos);
}

inline void sendFocus(QWidget* widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// The codes a host saw, in order, of the given set only.
inline std::vector<std::uint32_t> codesOf(const CRecordingHost& host, const std::set<std::uint32_t>& wanted)
{
    std::vector<std::uint32_t> codes;
    for (const RecordedMsg& message : host.messages()) {
        if (wanted.count(message.code) != 0) {
            codes.push_back(message.code);
        }
    }
    return codes;
}

// The number of an image in the probe skin's sorted image list.
inline int probeImageIndex(const QString& key)
{
    QFile file(QStringLiteral(NORVA_SOURCE_DIR "/assets/skin/skin.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("images")).toObject().keys().indexOf(key);
}

}  // namespace norva::test
