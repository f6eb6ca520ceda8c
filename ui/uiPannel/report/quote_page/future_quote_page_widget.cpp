#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"

#include <QVBoxLayout>

#include "bussiness/proxy/proxy_quote_client.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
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

}  // namespace

CFutureQuotePageWidget::CFutureQuotePageWidget(QWidget* parent) : CQuotePageBaseWidget(parent)
{
    setObjectName(QStringLiteral("CFutureQuotePageWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pQuoteDetail = new CQuoteDetailWidget(this);
    m_pQuoteDetail->setMinimumHeight(83);
    m_pTopLine = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    m_pTopLine->setFixedHeight(1);
    m_pTabControl = new uicore::CStandardTabControl(this);
    m_pTabControl->setTabSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_trade_tab_header_space")));
    m_pQuoteTab = new uicore::CBaseWidget(this);
    m_pQuoteTabPage = addQuoteTab(m_pTabControl, tr("报价"), m_pQuoteTab, true);
    m_pQuoteDetailInfo = new CQuoteDetailInfoFutureWidget(this);
    auto* tabLayout = new QVBoxLayout(m_pQuoteTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    tabLayout->addWidget(m_pQuoteDetailInfo);
    tabLayout->addStretch(1);
    layout->addWidget(m_pQuoteDetail);
    layout->addSpacing(12);
    layout->addWidget(m_pTopLine);
    layout->addWidget(m_pTabControl, 1);
    subscribeCustomCode();
    if (const auto proxy = reportQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CFutureQuotePageWidget", false);
    }
}

CFutureQuotePageWidget::~CFutureQuotePageWidget()
{
    // A closed panel leaves the proxy counting no gone page.
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
}

void CFutureQuotePageWidget::subscribeQuote()
{
    if (!m_msgInstrumentInfo || m_bSubDone) {
        return;
    }
    if (const auto proxy = reportQuoteProxy()) {
        const auto list = requestInstruments();
        proxy::CProxyQuoteClient::InstrumentList request;
        for (int type : m_vecSubChildType) {
            request[static_cast<pbq::SubChildMsgType>(type)] = list;
        }
        proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply, m_bSubscribe,
                         pbq::SessionType(0));
        proxy->SubscribeTradeData(m_nSubscriberId, m_bSubscribe ? kTickSubscribe : kTickUnsubscribe, list,
                                  onSubscribeReply, m_bSubscribe, pbq::SessionType(0));
    }
    m_bSubDone = true;
    m_bSubscribe = true;
}

void CFutureQuotePageWidget::resubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = true;
    subscribeQuote();
}

void CFutureQuotePageWidget::unsubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
}

void CFutureQuotePageWidget::setRiseFallMode(const int& mode)
{
    m_pQuoteDetail->setRiseFallMode(mode);
    m_pQuoteDetailInfo->setRiseFallMode(mode);
}

void CFutureQuotePageWidget::setLanguage(const int& language)
{
    if (m_pQuoteTabPage != nullptr) {
        m_pQuoteTabPage->setText(tr("报价"));
    }
    m_pQuoteDetail->retranslateUi();
    m_pQuoteDetailInfo->setLanguage(language);
}

void CFutureQuotePageWidget::clearQuoteData()
{
    m_msgQuoteBasicInfo.reset();
    m_msgSnapShot.reset();
    m_msgOrderBook.reset();
    m_msgKLineMin.reset();
    m_msgSnapShotPre.reset();
    m_msgSnapShotPost.reset();
}

void CFutureQuotePageWidget::resetData()
{
    m_pQuoteDetail->clearValues();
    m_pQuoteDetailInfo->clearValues();
    clearQuoteData();
}

void CFutureQuotePageWidget::slotUpdateInstInfo()
{
    m_pQuoteDetail->updateInstInfo(m_msgInstrumentInfo);
    m_pQuoteDetailInfo->updateInstInfo(m_msgInstrumentInfo);
}

void CFutureQuotePageWidget::slotUpdateQuoteBs()
{
    m_pQuoteDetail->updateQuoteBs(m_msgQuoteBasicInfo);
    m_pQuoteDetailInfo->updateQuoteBs(m_msgQuoteBasicInfo);
}

void CFutureQuotePageWidget::slotUpdateSnapShot()
{
    m_pQuoteDetail->updateSnapShot(m_msgSnapShot);
    m_pQuoteDetailInfo->updateSnapShot(m_msgSnapShot);
}

void CFutureQuotePageWidget::slotUpdateKLineMinData()
{
    m_pQuoteDetailInfo->updateKLineMinData(m_msgKLineMin);
}

void CFutureQuotePageWidget::slotUpdateOrderBook()
{
    m_pQuoteDetail->updateOrderBook(m_msgOrderBook);
}

void CFutureQuotePageWidget::slotUpdateTradeStatus(pbq::TradeStatusData data)
{
    m_pQuoteDetail->slotUpdateTradeStatus(std::make_shared<pbq::TradeStatusData>(data));
}

void CFutureQuotePageWidget::slotUpdateCustomCode()
{
    m_pQuoteDetail->updateCustomCode(m_msgCustomCode);
}

}  // namespace norva::pylon::ui
