#pragma once

#include <QUrl>

#include <memory>

#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"

class QTimer;
class QVBoxLayout;
class QWebEngineView;

namespace norva::pylon::ui {

class CH5Helper;
class CWebLoadGuard;

// The "news" panel: the broker's news page in a web view that exists only while the panel's
// navigation type is shown and 10 s after (then the page reached comes back in a new view). The
// page's quote requests become an instrument for the group. Page and PDF requests are served by
// the web popup's owner, once for the process. A page that cannot be opened says so, and is asked
// for again when the panel is shown again. GUI thread.
class CNewsInfoWidget : public ITradeDockableWidget
{
    Q_OBJECT

public:
    static constexpr int kReleaseMs = 10000;

    // The business center's page channel.
    explicit CNewsInfoWidget(int instanceNumber, QWidget* parent = nullptr);
    // That channel (none: the page loads at once, told the first port).
    CNewsInfoWidget(int instanceNumber, std::shared_ptr<CH5Helper> channel, QWidget* parent = nullptr);
    ~CNewsInfoWidget() override;

    // The configured news address with "port" of the web channel added to its query; empty when
    // the address is not http or https.
    static QUrl newsPageUrl(const QString& configured, quint16 port);

    // The layout's parameter text, kept as given.
    void setParam(const QString& param) override { m_strParam = param; }
    QString getParam() override { return m_strParam; }

    QWebEngineView* webView() const { return m_pWebView; }
    // What the view says when its page cannot be opened; null with the view.
    CWebLoadGuard* loadGuard() const { return m_pLoadGuard; }
    QUrl pageUrl() const { return m_pageUrl; }
    bool releaseTimerRunning() const { return m_bTimerRunning; }

signals:
    void sigTypeChange(int type);
    void sigDataChange(norva::pylon::data::IMessagePtr instrument);

public slots:
    void slotCreateWeb();
    void slotReleaseWeb();
    void slotEnterQuotation(QString qsExchange, QString qsProduct);
    void slotShowConnectStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);

    // The channel listens on that port: a view made before loads its page now, told that port
    // (before, the page would reach whatever listens on the port it was told, another program's
    // channel even); a page loaded with another port follows.
    void slotChannelPort(quint16 port);

private slots:
    void slotTimerOut();

private:
    QWebEngineView* m_pWebView = nullptr;
    CWebLoadGuard* m_pLoadGuard = nullptr;  // the view's child
    std::shared_ptr<CH5Helper> m_h5Helper;
    int m_nStatus = 0;
    int m_nPreStatus = 0;
    QVBoxLayout* m_pLayout;
    QUrl m_pageUrl;
    QTimer* m_pReleaseTimer;
    bool m_bTimerRunning = false;
    bool m_bPageAsked = false;  // the view was given its page
    QString m_strParam;
};

}  // namespace norva::pylon::ui
