#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"

#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/tradestatusclient.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "ui/uiPannel/report/quote_detail_info_widgets.h"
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
constexpr int kFoldButtonId = 111;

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
    m_pQuoteTabPage = addQuoteTab(m_pTabControl, tr("报价"), m_pQuoteTab, true);
    m_pNewsTabPage = addQuoteTab(m_pTabControl, tr("资讯"), m_pNewsPage, false);

    // The grids in detail-mode order; each gets its items before any data arrives.
    m_vecDetailInfos = {new CQuoteDetailInfoHKFundWidget(this),    new CQuoteDetailInfoHKWarrantWidget(this),
                        new CQuoteDetailInfoHKBullBearWidget(this), new CQuoteDetailInfoHKInsideCertificateWidget(this),
                        new CQuoteDetailInfoHKStockIndexWidget(this), new CQuoteDetailInfoHKStockWidget(this),
                        new CQuoteDetailInfoUSFundWidget(this),     new CQuoteDetailInfoUSStockWidget(this)};
    auto* tabLayout = new QVBoxLayout(m_pQuoteTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->updateInstInfo(std::make_shared<norva::common::InstrumentInfo>());
        grid->hide();
        tabLayout->addWidget(grid);
    }
    m_pCurDetailInfo = m_vecDetailInfos.front();
    m_pCurDetailInfo->setFold(m_bDetailFold);
    m_pCurDetailInfo->show();
    tabLayout->addSpacing(3);
    m_pFoldButton = new uicore::CPushButton(QStringLiteral("norva_ico_an"), 4, kFoldButtonId, m_pQuoteTab);
    m_pFoldButton->setObjectName(QStringLiteral("detail_fold_button"));
    m_pFoldButton->setFixedSize(9, 6);
    m_pFoldButton->hide();
    tabLayout->addWidget(m_pFoldButton, 0, Qt::AlignHCenter);
    tabLayout->addSpacing(9);
    tabLayout->addWidget(makeLine(m_pQuoteTab));
    tabLayout->addStretch(1);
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
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->setRiseFallMode(mode);
    }
}

void CStockQuotePageWidget::setLanguage(const int& language)
{
    m_pQuoteDetail->retranslateUi();
    if (m_pQuoteTabPage != nullptr) {
        m_pQuoteTabPage->setText(tr("报价"));
    }
    if (m_pNewsTabPage != nullptr) {
        m_pNewsTabPage->setText(tr("资讯"));
    }
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->setLanguage(language);
    }
}

void CStockQuotePageWidget::setDetailMode(int mode)
{
    m_nDetailMode = mode;
    if (mode < 0 || mode >= static_cast<int>(m_vecDetailInfos.size())) {
        return;
    }
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->hide();
    }
    m_pCurDetailInfo = m_vecDetailInfos[static_cast<std::size_t>(mode)];
    m_pCurDetailInfo->setFold(m_bDetailFold);
    m_pCurDetailInfo->show();
    m_pFoldButton->setVisible(m_pCurDetailInfo->isFoldable());
    adjustLayout();
}

void CStockQuotePageWidget::adjustLayout()
{
    if (m_pCurDetailInfo != nullptr) {
        m_pCurDetailInfo->layoutItems();
    }
}

void CStockQuotePageWidget::resizeEvent(QResizeEvent* event)
{
    adjustLayout();
    CQuotePageBaseWidget::resizeEvent(event);
}

void CStockQuotePageWidget::showEvent(QShowEvent* event)
{
    adjustLayout();
    CQuotePageBaseWidget::showEvent(event);
}

bool CStockQuotePageWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == kFoldButtonId) {
        m_bDetailFold = !m_bDetailFold;
        m_pFoldButton->setImage(m_bDetailFold ? QStringLiteral("norva_ico_an") : QStringLiteral("norva_ico_pack_up"), 4);
        m_pCurDetailInfo->setFold(m_bDetailFold);
        adjustLayout();
    }
    return CQuotePageBaseWidget::handleMsg(code, w, l, text, data);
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
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->clearValues();
    }
    clearQuoteData();
}

void CStockQuotePageWidget::slotUpdateInstInfo()
{
    m_pQuoteDetail->updateInstInfo(m_msgInstrumentInfo);
    m_pCurDetailInfo->updateInstInfo(m_msgInstrumentInfo);
    adjustLayout();
}

void CStockQuotePageWidget::slotUpdateQuoteBs()
{
    m_pCurDetailInfo->updateQuoteBs(m_msgQuoteBasicInfo);
    m_pQuoteDetail->updateQuoteBs(m_msgQuoteBasicInfo);
}

void CStockQuotePageWidget::slotUpdateSnapShot()
{
    m_pQuoteDetail->updateSnapShot(m_msgSnapShot);
    m_pCurDetailInfo->updateSnapShot(m_msgSnapShot);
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
