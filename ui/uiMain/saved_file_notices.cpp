#include "ui/uiMain/saved_file_notices.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "common/utils/encrypted_file.h"
#include "core/UiCore/Widgets/message_box.h"
#include "platform/durable_file.h"

namespace norva::pylon::ui {

namespace {

bool anyWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window->isVisible()) {
            return true;
        }
    }
    return false;
}

void tellUser(const QString& text)
{
    const auto show = [text] {
        uicore::CMessageBox::warning(nullptr, QString(), QObject::tr("提示"), text, uicore::CMessageBox::Ok);
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    // A failed save at the close is shown before the windows go; one at start-up or on another
    // thread once the event loop runs.
    if (QThread::currentThread() == app->thread() && anyWindowShown()) {
        show();
    } else {
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
    }
}

}  // namespace

void registerSavedFileNotices()
{
    platform::setSaveFailureNotifier([](const platform::SaveFailure& failure) {
        tellUser(failure.diskFull ? QObject::tr("磁盘空间不足，保存失败") : QObject::tr("保存失败：") + failure.cause);
    });
    utils::setSealedFilesNotifier([] {
        tellUser(QObject::tr("无法读取系统钥匙串：本次运行不读取已保存的用户和窗口布局，也不会保存它们"));
    });
}

}  // namespace norva::pylon::ui
