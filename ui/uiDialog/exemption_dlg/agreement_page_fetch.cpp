/*
 * Downloads one HTML page and reports the text or a reason through a callback. The timer and the
 * size watch do not report themselves: they store a reason in the shared failure string and abort
 * the reply, which makes finished fire. The finished handler alone frees the objects and calls
 * done for a started request.
 */
#include "ui/uiDialog/exemption_dlg/agreement_page_fetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "ui/uiDialog/login_new/login_agree_widget.h"

namespace norva::pylon::ui {

namespace {

// Uses the dialog's translation context, so these texts are looked up among that class's strings.
QString tr(const char* text)
{
    return QCoreApplication::translate("norva::pylon::ui::CAgreementHtmlDlg", text);
}

int& timeoutOverride()
{
    static int s_ms = 0;
    return s_ms;
}

}  // namespace

void setAgreementPageTimeoutMs(int ms)
{
    timeoutOverride() = ms;
}

void fetchAgreementPage(const QUrl& url, QObject* context, AgreementPageDone done)
{
    QPointer<QObject> guard(context);
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    if (!agreementUrlAllowed(url, system != nullptr && system->getAllowPlainHttp())) {
        NLOG_ERR << "agreement page: the address is not https, nothing fetched";
        // Even a refusal is reported through the event loop, so done does not run before this
        // function returns.
        QTimer::singleShot(0, context, [done] { done(QString(), tr("地址不是 https")); });
        return;
    }
    auto* network = new QNetworkAccessManager;
    QNetworkRequest request(url);
    // A redirect from https to http is refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    QNetworkReply* reply = network->get(request);
    auto failure = std::make_shared<QString>();
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, failure] {
        NLOG_ERR << "agreement page: no whole answer in time";
        *failure = tr("页面超时");
        reply->abort();
    });
    timer->start(timeoutOverride() > 0 ? timeoutOverride() : kAgreementPageTimeoutMs);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, failure](qint64 received, qint64) {
        // The first reason stored wins; a reply already being aborted is not aborted again.
        if (received > kAgreementPageMaxBytes && failure->isEmpty()) {
            NLOG_ERR << "agreement page: more than " << kAgreementPageMaxBytes << " bytes";
            *failure = tr("页面过大");
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, network, failure, guard, done] {
        QString html;
        QString why = *failure;
        if (why.isEmpty() && reply->error() == QNetworkReply::NoError) {
            // Asks for one byte over the limit, so a body of 4194305 bytes or more is recognised
            // as too large instead of being cut to fit.
            const QByteArray body = reply->read(kAgreementPageMaxBytes + 1);
            if (body.size() <= kAgreementPageMaxBytes) {
                html = QString::fromUtf8(body);
            } else {
                why = tr("页面过大");
            }
        } else if (why.isEmpty()) {
            NLOG_ERR << "agreement page failed: " << static_cast<int>(reply->error());
            why = tr("页面未能下载");
        }
        reply->deleteLater();
        network->deleteLater();
        if (!guard.isNull()) {
            done(html, why);
        }
    });
}

}  // namespace norva::pylon::ui
