#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::test {

// The texts of the message boxes shown while act runs, each closed with its first button.
inline QStringList boxesWhile(const std::function<void()>& act)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&texts] {
        auto* box = qobject_cast<pylon::uicore::CMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            texts << box->textWidget()->text();
            box->buttons().at(0)->click();
        }
    });
    timer.start();
    act();
    timer.stop();
    return texts;
}

}  // namespace norva::test
