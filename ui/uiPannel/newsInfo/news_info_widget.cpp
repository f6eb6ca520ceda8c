/*
 * Shows a configured web page in a dock panel, with a view that is built on demand and deleted
 * some time after release. Releasing stores the address reached and starts the timer; creating
 * again in time keeps the live view, and later builds a new one at the stored address. The page
 * learns the channel's port from its own query, so a view built before the channel listens stays
 * blank until the port is announced. Quotation requests coming back through the channel are turned
 * into an instrument signal.
 */
#include "ui/uiPannel/newsInfo/news_info_widget.h"

#include <QAction>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"
#include "ui/common/h5helper.h"
#include "ui/common/logged_url.h"
#include "ui/common/web_load_guard.h"
#include "ui/uiDialog/web/nvWebDlg.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;

}  // namespace

QUrl CNewsInfoWidget::newsPageUrl(const QString& configured, quint16 port)
{
    QUrl url(configured);
    if (!isWebAddress(url)) {
        return QUrl();
    }
    QUrlQuery query(url);
    // An item already in the configured address is dropped first, so the page finds one port: the
    // query lang=en&port=1 with port 9000 becomes lang=en&port=9000.
    query.removeAllQueryItems(QStringLiteral("port"));
    query.addQueryItem(QStringLiteral("port"), QString::number(port));
    url.setQuery(query);
    return url;
}

// A helper of another type casts to null, and the panel then works without a channel.
CNewsInfoWidget::CNewsInfoWidget(int instanceNumber, QWidget* parent)
    : CNewsInfoWidget(instanceNumber,
                      std::dynamic_pointer_cast<CH5Helper>(bussiness::CBussinessCenter::getInstance()->getH5Helper()),
                      parent)
{
}

CNewsInfoWidget::CNewsInfoWidget(int instanceNumber, std::shared_ptr<CH5Helper> channel, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("news"), instanceNumber, kPanelFlags, parent),
      m_h5Helper(std::move(channel))
{
    setMinimumSize(1250, 500);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    const QString configured = system != nullptr ? QString::fromStdString(system->getNewsInfo()) : QString();
    m_pageUrl = newsPageUrl(configured, m_h5Helper ? m_h5Helper->getPort() : CH5Helper::kFirstPort);
    // Warns about an address that was given but refused; an address left empty in the
    // configuration is no error. The scheme alone is logged.
    if (m_pageUrl.isEmpty() && !configured.isEmpty()) {
        NLOG_WARN << " news address of scheme \"" << QUrl(configured).scheme() << "\" is not loaded";
    }
    NLOG_INFO << " news page " << loggedUrl(m_pageUrl) << " port "
              << QUrlQuery(m_pageUrl).queryItemValue(QStringLiteral("port"));
    m_pReleaseTimer = new QTimer(this);
    m_pReleaseTimer->setSingleShot(true);
    m_pReleaseTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pReleaseTimer, &QTimer::timeout, this, &CNewsInfoWidget::slotTimerOut);
    if (m_h5Helper) {
        connect(m_h5Helper.get(), &CH5Helper::sigListening, this, &CNewsInfoWidget::slotChannelPort);
        connect(m_h5Helper.get(), &CH5Helper::sigEnterQuotation, this,
                [this](QString exchange, QString product) { slotEnterQuotation(exchange, product); });
    }
    if (const auto facade = bussiness::CBussinessCenter::getInstance()->getProxyClient()) {
        connect(facade.get(), &proxy::CProxyClient::sigConnectStatus, this,
                &CNewsInfoWidget::slotShowConnectStatus);
    }
}

CNewsInfoWidget::~CNewsInfoWidget() = default;

void CNewsInfoWidget::slotCreateWeb()
{
    // Coming back within the delay cancels the deletion, so the page keeps its state.
    if (m_bTimerRunning) {
        m_pReleaseTimer->stop();
        m_bTimerRunning = false;
    }
    if (m_pWebView != nullptr) {
        // A live view is not loaded again unless its last load failed.
        m_pLoadGuard->retryIfFailed();
        return;
    }
    // The popup takes the downloads of the shared profile, the news page's among them.
    utils::CSingletonT<CNvWebPopup>::getInstance()->ensureWebView();
    m_pWebView = new QWebEngineView(this);
    m_pWebView->setObjectName(QStringLiteral("news_web_view"));
    QWebEngineSettings* settings = m_pWebView->page()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_pLoadGuard = new CWebLoadGuard(m_pWebView);
    // Until the channel listens the page waits (slotChannelPort loads it).
    if (!m_pageUrl.isEmpty() && (!m_h5Helper || m_h5Helper->isListening())) {
        m_pWebView->load(m_pageUrl);
        // Tells a view still waiting for its first address from one that is loading or loaded;
        // slotChannelPort() chooses between load and reload by it.
        m_bPageAsked = true;
    }
    m_pLayout->addWidget(m_pWebView);
}

void CNewsInfoWidget::slotReleaseWeb()
{
    // A second release does not extend the delay: called 4 s into the countdown, it still leaves 6
    // s.
    if (!m_bTimerRunning) {
        m_pReleaseTimer->start(kReleaseMs);
        m_bTimerRunning = true;
    }
    // Stored now because the view is gone after the timeout. A blank or other non-web address does
    // not overwrite the last usable one.
    if (m_pWebView != nullptr && isWebAddress(m_pWebView->url())) {
        m_pageUrl = m_pWebView->url();
    }
}

void CNewsInfoWidget::slotTimerOut()
{
    m_pReleaseTimer->stop();
    m_bTimerRunning = false;
    if (m_pWebView != nullptr) {
        m_pLayout->removeWidget(m_pWebView);
        delete m_pWebView;
        m_pWebView = nullptr;
        // The guard is the view's child and was deleted with it, so only the pointer needs
        // clearing.
        m_pLoadGuard = nullptr;
        m_bPageAsked = false;
    }
}

void CNewsInfoWidget::slotChannelPort(quint16 port)
{
    const auto withPort = [port](QUrl url) {
        QUrlQuery query(url);
        // An address without a port item comes back unchanged, so a page that has moved on to a
        // place that takes no port is not reloaded.
        if (!query.hasQueryItem(QStringLiteral("port"))) {
            return url;
        }
        query.removeAllQueryItems(QStringLiteral("port"));
        query.addQueryItem(QStringLiteral("port"), QString::number(port));
        url.setQuery(query);
        return url;
    };
    // Kept because the stored address takes the new port on the next line. Comparing a page still
    // loading with the new address would show no difference, and it would stay on the old port.
    const QUrl before = m_pageUrl;
    m_pageUrl = withPort(m_pageUrl);
    // The view was waiting for the channel: this is its first load, so there is nothing to
    // compare.
    if (m_pWebView != nullptr && !m_bPageAsked) {
        if (!m_pageUrl.isEmpty()) {
            m_pWebView->load(m_pageUrl);
            m_bPageAsked = true;
        }
        return;
    }
    if (m_pWebView != nullptr) {
        // A page still loading may not name its address yet.
        const QUrl current = m_pWebView->url().isEmpty() ? before : m_pWebView->url();
        const QUrl moved = withPort(current);
        // Announcing the same port again changes nothing and does not disturb the page.
        if (moved != current) {
            NLOG_INFO << " the page channel moved to port " << port << "; the page reloads";
            m_pWebView->load(moved);
        }
    }
}

void CNewsInfoWidget::slotEnterQuotation(QString qsExchange, QString qsProduct)
{
    // Sent before the lookup, so the type changes even when no instrument is found.
    emit sigTypeChange(norva::pylon::client::TRADE_TYPE);
    const auto center = bussiness::CBussinessCenter::getInstance()->getDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    if (!contracts || qsProduct.isEmpty()) {
        return;
    }
    bool numeric = false;
    // The page may send the exchange as a number or as a name: "3" is used as 3, other text goes
    // through the name table.
    int exchange = qsExchange.toInt(&numeric);
    if (!numeric) {
        exchange = utils::GetExchangeByName(qsExchange.toStdString());
    }
    const std::string code = qsProduct.toStdString();
    const auto instrument =
        exchange > 0 ? contracts->findInstrument(exchange, code) : contracts->findInstrumentByCode(code);
    NLOG_DEBUG << " qsExchange:" << qsExchange << " qsProduct:" << qsProduct
               << " found:" << (instrument != nullptr);
    if (instrument) {
        emit sigDataChange(instrument);
    }
}

void CNewsInfoWidget::slotShowConnectStatus(proxy::EProxyConnectionStatus eStatus, QString sDescription)
{
    Q_UNUSED(sDescription);
    // The old status must be saved before it is overwritten, as the reload depends on the change
    // and not on the new value.
    m_nPreStatus = m_nStatus;
    m_nStatus = static_cast<int>(eStatus);
    // Only a direct step from error to success reloads. If another status comes between them, the
    // page is left alone.
    if (m_nPreStatus == proxy::PCS_ERROR && m_nStatus == proxy::PCS_SUCCESS && m_pWebView != nullptr) {
        utils::CSingletonT<CNvWebPopup>::getInstance()->closeWeb();
        m_pWebView->page()->action(QWebEnginePage::Reload)->trigger();
    }
}

}  // namespace norva::pylon::ui
