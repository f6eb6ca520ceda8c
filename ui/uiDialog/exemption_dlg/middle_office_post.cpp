/*
 * Carries a blocking call to the worker and brings its failure back. postToMiddleOffice() queues
 * the post, reads the client's error code right after it on the worker, and queues a nonzero code
 * to the application object, where showFailure() uses the sink or a warning box. The sink and the
 * center override are process-wide and unlocked, hence bound to the GUI thread.
 */
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <string>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Widgets/message_box.h"
#include "network/engine/asy_task.h"

namespace norva::pylon::ui {

namespace {

std::function<void(int, const QString&)>& failureSink()
{
    static std::function<void(int, const QString&)> s_sink;
    return s_sink;
}

void showFailure(int code, const QString& text)
{
    if (failureSink()) {
        failureSink()(code, text);
        return;
    }
    uicore::CMessageBox::warning(nullptr, QString(), QCoreApplication::translate("norva::pylon::ui::CDiligenceDlg", "提交失败"),
                                 text, uicore::CMessageBox::Ok);
}

bussiness::CBussinessCenter*& centerOverride()
{
    static bussiness::CBussinessCenter* s_center = nullptr;
    return s_center;
}

}  // namespace

bussiness::CBussinessCenter* dialogCenter()
{
    return centerOverride() != nullptr ? centerOverride() : bussiness::CBussinessCenter::getInstance();
}

void setDialogCenter(bussiness::CBussinessCenter* center)
{
    centerOverride() = center;
}

void setMiddleOfficeFailureSink(std::function<void(int code, const QString& text)> sink)
{
    failureSink() = std::move(sink);
}

void postToMiddleOffice(const char* name, std::function<void(proxy::CProxyClient&)> post)
{
    auto* center = dialogCenter();
    std::shared_ptr<proxy::CProxyClient> facade = center->getProxyClient();
    std::shared_ptr<utils::CAsyTask> worker = center->getAsyTask();
    if (!facade || !worker) {
        NLOG_ERR << name << ": no login facade; nothing sent";
        return;
    }
    QObject* app = QCoreApplication::instance();
    // The task shares ownership of the facade, so it lives until the post has run. The name is
    // kept as a bare pointer and must outlive the task, as a string literal does.
    worker->post([name, facade, post = std::move(post), app] {
        post(*facade);
        std::string message;
        const auto client = facade->getZhongTaiHttpClient();
        // A missing client counts as failure -1, which has no message and is therefore shown by
        // its number.
        const int code = client ? client->GetErrorInfo(message) : -1;
        NLOG_INFO << name << " result:" << code;
        if (code == 0 || app == nullptr) {
            return;
        }
        // Without a table text for the code, at least the code.
        const QString text = message.empty()
                                 ? QCoreApplication::translate("norva::pylon::ui::CDiligenceDlg", "错误码：%1").arg(code)
                                 : QString::fromStdString(message);
        // Queued, because a message box may only be opened on the GUI thread.
        QMetaObject::invokeMethod(app, [code, text] { showFailure(code, text); }, Qt::QueuedConnection);
    });
}

}  // namespace norva::pylon::ui
