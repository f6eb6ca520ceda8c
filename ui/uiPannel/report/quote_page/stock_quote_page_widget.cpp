#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"

#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/tradestatusclient.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr int kSubWithData = 4;
constexpr int kTickSubscribe = 49;
constexpr int kTickUnsubscribe = 51;
constexpr int kBrokerSubscribe = 73;
constexpr int kBrokerUnsubscribe = 76;
constexpr int kNyse = 35;

uicore::CImageWidget* makeLine(QWidget* parent)
{
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, parent);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

CStockQuotePageWidget::CStockQuotePageWidget(QWidget* parent) : CQuotePageBaseWidget(parent)
{
    setObjectName(QStringLiteral("CStockQuotePageWidget"));
    initUi();
    if (const auto proxy = reportQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CStockQuotePageWidget", true);
    }
    m_pTradeStatusClient = std::make_shared<trade::CTradeStatusClient>(reportDataCenter());
    connect(m_pTradeStatusClient.get(), &trade::CTradeStatusClient::sigUsStockSessionType, this,
            &CStockQuotePageWidget::slotUsStockSessionType);
    m_pTradeStatusClient->QueryTradeStatus("DIA", kNyse);
    m_nUsSessionType = m_pTradeStatusClient->GetTradeStatusData("DIA", kNyse);
    m_pQuoteDetail->setUsSessionType(m_nUsSessionType);
}

CStockQuotePageWidget::~CStockQuotePageWidget()
{
    // A closed panel leaves the proxy counting no gone page.
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
}

void CStockQuotePageWidget::initUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pQuoteDetail = new CQuoteDetailWidget(this);
    m_pQuoteDetail->setMinimumHeight(83);
    m_pQuoteDetail->setFixedHeight(150);
    m_pTopLine = makeLine(this);
    m_pTabControl = new uicore::CStandardTabControl(this);
    m_pTabControl->setTabSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_trade_tab_header_space")));
    m_pQuoteTab = new uicore::CBaseWidget(this);
    m_pNewsPage = new uicore::CBaseWidget(this);
    m_pQuoteTabPage = addQuoteTab(m_pTabControl, tr("报价"), m_pQuoteTab);
    m_pNewsTabPage = addQuoteTab(m_pTabControl, tr("资讯"), m_pNewsPage);
    layout->addWidget(m_pQuoteDetail);
    layout->addSpacing(5);
    layout->addWidget(m_pTopLine);
    layout->addWidget(m_pTabControl, 1);
    subscribeCustomCode();
}

void CStockQuotePageWidget::subscribeQuote()
{
    if (!m_msgInstrumentInfo || m_bSubDone) {
        return;
    }
    const auto proxy = reportQuoteProxy();
    if (proxy) {
        const auto list = requestInstruments();
        proxy::CProxyQuoteClient::InstrumentList request;
        for (int type : m_vecSubChildType) {
            request[static_cast<pbq::SubChildMsgType>(type)] = list;
        }
        proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply, m_bSubscribe,
                         pbq::SessionType(0));
        if (tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange()) && m_nUsSessionType != 0) {
            proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply,
                             m_bSubscribe, static_cast<pbq::SessionType>(m_nUsSessionType));
        }
        proxy->SubscribeTradeData(m_nSubscriberId, m_bSubscribe ? kTickSubscribe : kTickUnsubscribe, list,
                                  onSubscribeReply, m_bSubscribe, static_cast<pbq::SessionType>(m_nUsSessionType));
        proxy->SubscribeBrokerData(m_nSubscriberId, m_bSubscribe ? kBrokerSubscribe : kBrokerUnsubscribe, list,
                                   onSubscribeReply, m_bSubscribe);
    }
    m_bSubDone = true;
    m_bSubscribe = true;
}

void CStockQuotePageWidget::resubscribeQuote()
{
    m_bSubDone = false;
    subscribeQuote();
}

void CStockQuotePageWidget::unsubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
}

void CStockQuotePageWidget::slotUsStockSessionType(pbq::SessionType sessType)
{
    const int session = static_cast<int>(sessType);
    if (session == m_nUsSessionType) {
        return;
    }
    const int old = m_nUsSessionType;
    m_nUsSessionType = session;
    m_pQuoteDetail->setUsSessionType(session);
    if (!m_msgInstrumentInfo || !tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange())) {
        return;
    }
    if (const auto proxy = reportQuoteProxy()) {
        proxy::CProxyQuoteClient::InstrumentList request;
        request[pbq::SubChildMsgType(2)] = requestInstruments();
        if (old != 0) {
            proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply, false,
                             static_cast<pbq::SessionType>(old));
        }
        proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply, true, sessType);
    }
    subscribeTradeData(false, old);
    subscribeTradeData(true, session);
}

void CStockQuotePageWidget::setRiseFallMode(const int& mode)
{
    m_pQuoteDetail->setRiseFallMode(mode);
}

void CStockQuotePageWidget::setLanguage(const int& language)
{
    Q_UNUSED(language);
    m_pQuoteDetail->retranslateUi();
    if (m_pQuoteTabPage != nullptr) {
        m_pQuoteTabPage->setText(tr("报价"));
    }
    if (m_pNewsTabPage != nullptr) {
        m_pNewsTabPage->setText(tr("资讯"));
    }
}

void CStockQuotePageWidget::setDetailMode(int mode)
{
    m_nDetailMode = mode;
}

void CStockQuotePageWidget::setUsSessionType(int sessionType)
{
    // The tick view takes it; the page's own session does not change.
    Q_UNUSED(sessionType);
}

void CStockQuotePageWidget::clearQuoteData()
{
    m_msgQuoteBasicInfo.reset();
    m_msgSnapShot.reset();
    m_msgSnapShotPre.reset();
    m_msgSnapShotPost.reset();
    m_msgOrderBook.reset();
    m_msgKLineMin.reset();
    m_msgBrokerSnapshot.reset();
}

void CStockQuotePageWidget::resetData()
{
    m_pQuoteDetail->clearValues();
    clearQuoteData();
}

void CStockQuotePageWidget::slotUpdateInstInfo()
{
    m_pQuoteDetail->updateInstInfo(m_msgInstrumentInfo);
}

void CStockQuotePageWidget::slotUpdateQuoteBs()
{
    m_pQuoteDetail->updateQuoteBs(m_msgQuoteBasicInfo);
}

void CStockQuotePageWidget::slotUpdateSnapShot()
{
    m_pQuoteDetail->updateSnapShot(m_msgSnapShot);
}

void CStockQuotePageWidget::slotUpdateSnapShotPre()
{
    if (m_msgSnapShotPre) {
        m_pQuoteDetail->updateSnapShotPre(m_msgSnapShotPre);
    }
}

void CStockQuotePageWidget::slotUpdateSnapShotPost()
{
    if (m_msgSnapShotPost) {
        m_pQuoteDetail->updateSnapShotPost(m_msgSnapShotPost);
    }
}

void CStockQuotePageWidget::slotUpdateOrderBook()
{
    m_pQuoteDetail->updateOrderBook(m_msgOrderBook);
}

void CStockQuotePageWidget::slotUpdateTradeStatus(pbq::TradeStatusData data)
{
    m_pQuoteDetail->slotUpdateTradeStatus(std::make_shared<pbq::TradeStatusData>(data));
}

void CStockQuotePageWidget::slotUpdateCustomCode()
{
    m_pQuoteDetail->updateCustomCode(m_msgCustomCode);
}

}  // namespace norva::pylon::ui
