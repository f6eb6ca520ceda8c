#include "ui/uiPannel/report/quote_page_widget.h"

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "ui/uiPannel/report/quote_page/forex_quote_page_widget.h"
#include "ui/uiPannel/report/quote_page/future_quote_page_widget.h"
#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

constexpr int kStocks = 1;
constexpr int kFuture = 2;
constexpr int kForex = 3;
constexpr int kOption = 4;
constexpr int kIndex = 8;
constexpr int kSehk = 15;
constexpr int kIndexMode = 4;

}  // namespace

CQuotePageWidget::CQuotePageWidget(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("quote_page"));
    m_pFuturePage = new CFutureQuotePageWidget(this);
    m_pStockPage = new CStockQuotePageWidget(this);
    m_pForexPage = new CForexQuotePageWidget(this);
    m_pFuturePage->hide();
    m_pStockPage->hide();
    m_pForexPage->hide();
    for (CQuotePageBaseWidget* page : {static_cast<CQuotePageBaseWidget*>(m_pFuturePage),
                                       static_cast<CQuotePageBaseWidget*>(m_pStockPage)}) {
        connect(page, &CQuotePageBaseWidget::sigDirectionChanged, this, &CQuotePageWidget::slotDirectionChanged);
        connect(page, &CQuotePageBaseWidget::sigCountChanged, this, &CQuotePageWidget::slotCountChanged);
    }
    setFocusPolicy(Qt::StrongFocus);
    if (const auto client = reportProxyClient()) {
        if (const auto middle = client->getZhongTaiHttpClient()) {
            connect(middle.get(), &zhongtai::IZhongTaiHttpClient::ChangeQuoteDevicesignal, this,
                    &CQuotePageWidget::slotNewDeviceLogin);
        }
    }
}

CQuotePageWidget::~CQuotePageWidget() = default;

int CQuotePageWidget::detailModeOf(const norva::common::InstrumentInfo& instrument)
{
    const int type = instrument.has_stock() ? instrument.stock().producttype() : 0;
    const int exchange = instrument.base().exchange();
    const bool us = tradehelper::isUsExchange(exchange);
    if ((type >= 11 && type <= 14) || type == 16 || type == 28 || type == 29) {
        return exchange == kSehk ? 5 : us ? 7 : -1;
    }
    if (type >= 17 && type <= 19) {
        return 1;
    }
    if (type == 20) {
        return 2;
    }
    if (type >= 22 && type <= 25) {
        return exchange == kSehk ? 0 : -1;
    }
    if (type == 27) {
        return 3;
    }
    if (type >= 30 && type <= 45) {
        return instrument.has_stock() && instrument.stock().etf() == "Y" ? 6 : 7;
    }
    return -1;
}

void CQuotePageWidget::switchPage(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    double start = utils::GetTickCountMs();
    const int category = instrument->proc().category_type();
    CQuotePageBaseWidget* next = m_pCurPage;
    int mode = -1;
    if (category == kStocks) {
        next = m_pStockPage;
        mode = detailModeOf(*instrument);
    } else if (category == kIndex) {
        next = m_pStockPage;
        mode = kIndexMode;
    } else if (category == kFuture || category == kOption) {
        next = m_pFuturePage;
    } else if (category == kForex) {
        next = m_pForexPage;
    }
    if (mode >= 0) {
        m_pStockPage->setDetailMode(mode);
    }
    if (next != m_pCurPage) {
        for (QWidget* page : {static_cast<QWidget*>(m_pStockPage), static_cast<QWidget*>(m_pFuturePage),
                              static_cast<QWidget*>(m_pForexPage)}) {
            page->setVisible(page == next);
        }
        m_pCurPage = next;
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "switchPage") << " page op:" << utils::GetTickCountMs() - start;
    start = utils::GetTickCountMs();
    if (m_pCurPage != nullptr) {
        m_pCurPage->resize(size());
        m_pCurPage->SetCode(instrument);
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "switchPage") << " data op:" << utils::GetTickCountMs() - start;
}

bool CQuotePageWidget::SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument) {
        return true;
    }
    switchPage(instrument);
    m_pInstrument = instrument;
    return true;
}

void CQuotePageWidget::subscribeQuote()
{
    if (m_pCurPage != nullptr) {
        m_pCurPage->subscribeQuote();
    }
}

void CQuotePageWidget::resubscribeQuote()
{
    if (m_pCurPage != nullptr) {
        m_pCurPage->resubscribeQuote();
    }
}

void CQuotePageWidget::unsubscribeQuote()
{
    if (m_pCurPage != nullptr) {
        m_pCurPage->unsubscribeQuote();
    }
}

void CQuotePageWidget::restoreWebView()
{
    m_pStockPage->restoreWebView();
}

void CQuotePageWidget::startReleaseTimer()
{
    m_pStockPage->startReleaseTimer();
}

void CQuotePageWidget::setUsSessionType(int sessionType)
{
    m_pStockPage->setUsSessionType(sessionType);
}

void CQuotePageWidget::setRiseFallMode(const int& mode)
{
    m_pFuturePage->setRiseFallMode(mode);
    m_pStockPage->setRiseFallMode(mode);
    m_pForexPage->setRiseFallMode(mode);
}

void CQuotePageWidget::setLanguage(const int& language)
{
    m_pFuturePage->setLanguage(language);
    m_pStockPage->setLanguage(language);
    m_pForexPage->setLanguage(language);
}

void CQuotePageWidget::slotDirectionChanged(int nDirection)
{
    for (CQuotePageBaseWidget* page : {static_cast<CQuotePageBaseWidget*>(m_pFuturePage),
                                       static_cast<CQuotePageBaseWidget*>(m_pStockPage)}) {
        if (page->direction() != nDirection) {
            page->setDirection(nDirection);
        }
    }
}

void CQuotePageWidget::slotCountChanged(int nCount)
{
    for (CQuotePageBaseWidget* page : {static_cast<CQuotePageBaseWidget*>(m_pFuturePage),
                                       static_cast<CQuotePageBaseWidget*>(m_pStockPage)}) {
        if (page->levelCount() != nCount) {
            page->setLevelCount(nCount);
        }
    }
}

void CQuotePageWidget::slotNewDeviceLogin()
{
    // Nothing changes on a device change: the right level is read again with the next instrument.
}

void CQuotePageWidget::resizeEvent(QResizeEvent* event)
{
    if (m_pCurPage != nullptr) {
        m_pCurPage->resize(size());
    }
    CBaseWidget::resizeEvent(event);
}

}  // namespace norva::pylon::ui
