#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/tradestatusclient.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "ui/uiPannel/report/position_widget.h"
#include "ui/uiPannel/report/quote_detail_info_widgets.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/quote_news_info_page.h"
#include "ui/uiPannel/report/quote_page_urls.h"
#include "ui/uiPannel/report/related_stock_widget.h"
#include "ui/uiPannel/report/report_services.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr int kSubWithData = 4;
constexpr int kTickSubscribe = 49;
constexpr int kTickUnsubscribe = 51;
constexpr int kBrokerSubscribe = 73;
constexpr int kBrokerUnsubscribe = 76;
constexpr int kNyse = 35;
constexpr int kIndexMode = 4;
constexpr int kWebMinHeight = 500;
constexpr std::uint32_t kTickSessionChosen = 5000043;
constexpr int kTickFlushMs = 16;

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
    m_pTickTimer = new QTimer(this);
    m_pTickTimer->setSingleShot(true);
    m_pTickTimer->setTimerType(Qt::PreciseTimer);
    m_tickClock.start();
    connect(m_pTickTimer, &QTimer::timeout, this, &CStockQuotePageWidget::flushTicks);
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
    m_pNewsPage = new CQuoteNewsInfoPage(35, this);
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

    m_pScrollArea = new QScrollArea(m_pQuoteTab);
    m_pScrollArea->setObjectName(QStringLiteral("stock_scroll_area"));
    m_pScrollContent = new uicore::CBaseWidget(m_pScrollArea);
    m_pScrollContent->setObjectName(QStringLiteral("stock_scroll_content"));
    m_pScrollArea->setWidget(m_pScrollContent);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "*{background-color:transparent;}"
        "QScrollBar::handle:horizontal{background-color:rgb(48, 59, 73);}"
        "QScrollBar::handle:horizontal:hover{background-color:rgb(67, 78, 92);}"));
    tabLayout->addWidget(m_pScrollArea, 1);

    m_pBookTicksBox = new uicore::CBaseWidget(m_pScrollContent);
    m_pBookTicksBox->setObjectName(QStringLiteral("stock_book_ticks"));
    m_pPosition = new CPositionWidget(CPositionWidget::kStockPage, m_pBookTicksBox);
    m_pTickByTick = new CTickByTickWidget(m_pBookTicksBox);
    m_pVerLine = new uicore::CImageWidget(QStringLiteral("norva_line_ver"), 0, 2, 1, 2, m_pBookTicksBox);
    m_pVerLine->setFixedWidth(1);
    m_pVerLine->hide();
    auto* boxLayout = new QVBoxLayout(m_pBookTicksBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addWidget(m_pPosition);
    boxLayout->addWidget(m_pTickByTick);
    m_pRelatedStock = new CRelatedStockWidget(m_pScrollContent);
    m_pRelatedStock->setFixedHeight(815);
    m_pAnalysisBox = new uicore::CBaseWidget(m_pScrollContent);
    m_pAnalysisBox->setObjectName(QStringLiteral("stock_analysis"));
    m_pAnalysisLayout = new QVBoxLayout(m_pAnalysisBox);
    m_pAnalysisLayout->setContentsMargins(0, 0, 0, 0);
    m_pAnalysisLayout->setSpacing(0);
    m_pAnalysisTitle = new uicore::CLabel(tr("分析"), m_pAnalysisBox);
    m_pAnalysisTitle->setObjectName(QStringLiteral("stock_analysis_title"));
    m_pAnalysisTitle->setTextFormat(Qt::PlainText);
    m_pAnalysisTitle->setContentsMargins(10, 0, 0, 0);
    m_pAnalysisTitle->setColorKey("clr_text");
    m_pAnalysisTitle->setFontKey("fnt_14");
    m_pAnalysisTitle->setFixedHeight(28);
    m_pAnalysisLayout->addWidget(m_pAnalysisTitle);
    m_pAnalysisLayout->addWidget(makeLine(m_pAnalysisBox));
    m_pDiagnosisNote = new uicore::CLabel(tr("分析页面暂时无法打开"), m_pAnalysisBox);
    m_pDiagnosisNote->setObjectName(QStringLiteral("stock_diagnosis_note"));
    m_pDiagnosisNote->setTextFormat(Qt::PlainText);
    m_pDiagnosisNote->setAlignment(Qt::AlignCenter);
    m_pDiagnosisNote->setColorKey("clr_text_info_login");
    m_pDiagnosisNote->setFontKey("fnt_14");
    m_pDiagnosisNote->setFixedHeight(60);
    m_pDiagnosisNote->hide();
    m_pAnalysisLayout->addWidget(m_pDiagnosisNote);
    auto* contentLayout = new QVBoxLayout(m_pScrollContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_pBookTicksBox);
    contentLayout->addWidget(m_pRelatedStock);
    contentLayout->addWidget(m_pAnalysisBox);
    contentLayout->addStretch(1);
    // The web view comes with the first show: made here it brought the web engine's GL context and
    // its threads from the login on, with the page still hidden in the report panel.

    layout->addWidget(m_pQuoteDetail);
    layout->addSpacing(5);
    layout->addWidget(m_pTopLine);
    layout->addWidget(m_pTabControl, 1);

    m_pReleaseTimer = new QTimer(this);
    m_pReleaseTimer->setSingleShot(true);
    // A coarse timer may fire 5 % early: the view stays for the whole 10 s.
    m_pReleaseTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pReleaseTimer, &QTimer::timeout, this, &CStockQuotePageWidget::slotTimerOut);
    connect(m_pPosition, &CPositionWidget::sigDirectionChanged, this, &CStockQuotePageWidget::slotDirectionChanged);
    connect(m_pPosition, &CPositionWidget::sigCountChanged, this, &CQuotePageBaseWidget::sigCountChanged);
    subscribeCustomCode();
    m_pTickByTick->setDirection(m_pPosition->direction());
    m_pRelatedStock->hide();
}

void CStockQuotePageWidget::createWebView()
{
    uicore::prepareWebEngineContext();
    m_pWebView = new QWebEngineView(m_pAnalysisBox);
    m_pWebView->setObjectName(QStringLiteral("stock_diagnosis_view"));
    m_pWebView->setMinimumHeight(kWebMinHeight);
    m_pAnalysisLayout->addWidget(m_pWebView);
}

bool CStockQuotePageWidget::setActive(bool on, bool force)
{
    m_pScrollContent->setActive(on, force);
    return CQuotePageBaseWidget::setActive(on, force);
}

void CStockQuotePageWidget::subscribeQuote()
{
    if (!m_msgInstrumentInfo) {
        return;
    }
    if (!m_bSubDone) {
        if (const auto proxy = reportQuoteProxy()) {
            const auto list = requestInstruments();
            proxy::CProxyQuoteClient::InstrumentList request;
            for (int type : m_vecSubChildType) {
                request[static_cast<pbq::SubChildMsgType>(type)] = list;
            }
            proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply,
                             m_bSubscribe, pbq::SessionType(0));
            if (tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange()) && m_nUsSessionType != 0) {
                proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply,
                                 m_bSubscribe, static_cast<pbq::SessionType>(m_nUsSessionType));
            }
            // Ticks are released in the session they were asked for: a session switch in between
            // does not move them at the server.
            const int tickSession = m_bSubscribe ? m_nUsSessionType : m_nTickServerSession;
            proxy->SubscribeTradeData(m_nSubscriberId, m_bSubscribe ? kTickSubscribe : kTickUnsubscribe, list,
                                      onSubscribeReply, m_bSubscribe, static_cast<pbq::SessionType>(tickSession));
            m_nTickServerSession = m_nUsSessionType;
            proxy->SubscribeBrokerData(m_nSubscriberId, m_bSubscribe ? kBrokerSubscribe : kBrokerUnsubscribe, list,
                                       onSubscribeReply, m_bSubscribe);
        }
        m_bSubDone = true;
        m_bSubscribe = true;
    }
    if (m_pRelatedStock->isVisible()) {
        m_pRelatedStock->refreshSubscription();
    }
}

void CStockQuotePageWidget::resubscribeQuote()
{
    m_bSubDone = false;
    subscribeQuote();
    if (m_pRelatedStock->isVisible()) {
        m_pRelatedStock->refreshSubscription();
    }
    adjustLayout();
}

void CStockQuotePageWidget::unsubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
    m_pRelatedStock->refreshSubscription();
}

void CStockQuotePageWidget::subscribeSession(int session, bool subscribe)
{
    const auto proxy = reportQuoteProxy();
    if (!proxy || session == 0) {
        return;
    }
    // The same child map the instrument's own request uses: basic, snapshot and book.
    proxy::CProxyQuoteClient::InstrumentList request;
    const auto list = requestInstruments();
    for (int type : m_vecSubChildType) {
        request[static_cast<pbq::SubChildMsgType>(type)] = list;
    }
    proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply, subscribe,
                     static_cast<pbq::SessionType>(session));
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
    // The old extended session released whole, the new one subscribed; the intraday session is
    // always held and never asked twice.
    subscribeSession(old, false);
    subscribeSession(session, true);
    subscribeTradeData(false, old);
    subscribeTradeData(true, session);
}

void CStockQuotePageWidget::setRiseFallMode(const int& mode)
{
    m_pQuoteDetail->setRiseFallMode(mode);
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->setRiseFallMode(mode);
    }
    m_pTickByTick->setRiseFallMode(mode);
    m_pPosition->setRiseFallMode(mode);
    m_pRelatedStock->setRiseFallMode(mode);
    if (mode == 0) {
        m_strPreferences = QStringLiteral("redRiseGreenFall");
    } else if (mode == 1) {
        m_strPreferences = QStringLiteral("greenRiseRedFall");
    }
    LoadDiagnosisUrl();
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
    m_pPosition->retranslateUi();
    m_pTickByTick->retranslateUi();
    m_pRelatedStock->retranslateUi();
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->setLanguage(language);
    }
    m_pAnalysisTitle->setText(tr("分析"));
    m_pDiagnosisNote->setText(tr("分析页面暂时无法打开"));
    if (language == 0) {
        m_strLang = QStringLiteral("zh-hans");
    } else if (language == 1) {
        m_strLang = QStringLiteral("zh-hant");
    }
    LoadDiagnosisUrl();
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
    m_pRelatedStock->hide();
    m_pPosition->hide();
    m_pTickByTick->hide();
    m_pAnalysisBox->hide();
    if (mode == kIndexMode) {
        m_pRelatedStock->show();
    } else {
        m_pTickByTick->show();
        m_pPosition->show();
    }
    m_pBookTicksBox->setVisible(mode != kIndexMode);
    m_pFoldButton->setVisible(m_pCurDetailInfo->isFoldable());
    adjustLayout();
}

int CStockQuotePageWidget::direction()
{
    return m_pPosition->direction();
}

void CStockQuotePageWidget::setDirection(int direction)
{
    m_pPosition->setDirection(direction);
}

int CStockQuotePageWidget::levelCount()
{
    return m_pPosition->levelCount();
}

void CStockQuotePageWidget::setLevelCount(int count)
{
    if (!m_pPosition->isUsStockMode()) {
        m_pPosition->setLevelCount(count);
    }
}

void CStockQuotePageWidget::startReleaseTimer()
{
    if (!m_bReleaseTimerRunning) {
        m_pReleaseTimer->start(kReleaseMs);
        m_bReleaseTimerRunning = true;
    }
}

void CStockQuotePageWidget::restoreWebView()
{
    m_pReleaseTimer->stop();
    m_bReleaseTimerRunning = false;
    if (m_pWebView == nullptr) {
        createWebView();
        LoadDiagnosisUrl();
    }
}

void CStockQuotePageWidget::slotTimerOut()
{
    m_pReleaseTimer->stop();
    m_bReleaseTimerRunning = false;
    if (m_pWebView != nullptr) {
        m_pAnalysisLayout->removeWidget(m_pWebView);
        delete m_pWebView;
        m_pWebView = nullptr;
    }
}

void CStockQuotePageWidget::LoadDiagnosisUrl()
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    if (system == nullptr || !m_msgInstrumentInfo || m_pWebView == nullptr) {
        return;
    }
    const QUrl url = diagnosisUrl(QString::fromStdString(system->getDiagnosisStock()), *m_msgInstrumentInfo, m_strLang,
                                  m_strPreferences, system->getAllowPlainHttp());
    const auto showNote = [this](bool shown) {
        m_pDiagnosisNote->setVisible(shown);
        m_pWebView->setVisible(!shown);
    };
    if (url.isEmpty()) {
        NLOG_ERR << " diagnosis address refused: not https";
        showNote(true);
        return;
    }
    NLOG_INFO << " dialognosis url:" << url.toString(QUrl::FullyEncoded).toStdString();
    m_lastDiagnosisUrl = url;
    showNote(false);
    delete m_pWebView->page();
    auto* page = new QWebEnginePage(m_pWebView);
    page->setBackgroundColor(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_table_background")));
    connect(page, &QWebEnginePage::loadFinished, this, [this, page, showNote](bool ok) {
        if (m_pWebView == nullptr || m_pWebView->page() != page) {
            return;
        }
        if (!ok) {
            NLOG_WARN << " diagnosis page not loaded: " << page->requestedUrl().toString(QUrl::RemoveQuery).toStdString();
        }
        showNote(!ok);
    });
    m_pWebView->setPage(page);
    page->load(url);
    page->triggerAction(QWebEnginePage::Reload);
}

void CStockQuotePageWidget::adjustLayout()
{
    m_pAnalysisBox->setVisible(m_nDetailMode != kIndexMode);
    if (m_pCurDetailInfo == nullptr) {
        return;
    }
    m_pCurDetailInfo->layoutItems();
    int used = m_pCurDetailInfo->mapTo(this, QPoint(0, 0)).y() + m_pAnalysisTitle->height() +
               m_pCurDetailInfo->height() + 21;
    if (m_pPosition->direction() != 0) {
        m_pPosition->setFixedWidth(width() / 2);
        used += m_pPosition->height();
    } else {
        m_pPosition->setFixedWidth(width());
        used += m_pPosition->height() + m_pTickByTick->height();
    }
    if (m_pWebView != nullptr) {
        m_pWebView->setFixedHeight(std::max(kWebMinHeight, height() - used));
    }
}

void CStockQuotePageWidget::slotDirectionChanged(int nDirection)
{
    m_pTickByTick->setDirection(nDirection);
    delete m_pBookTicksBox->layout();
    if (nDirection != 0) {
        m_pVerLine->show();
        auto* layout = new QHBoxLayout(m_pBookTicksBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_pPosition, 1);
        layout->addWidget(m_pVerLine, 1);
        layout->addWidget(m_pTickByTick, 1);
        m_pPosition->setFixedWidth(width() / 2);
        m_pTickByTick->setFixedHeight(m_pPosition->height());
    } else {
        m_pVerLine->hide();
        auto* layout = new QVBoxLayout(m_pBookTicksBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_pPosition);
        layout->addWidget(m_pTickByTick);
        m_pPosition->setFixedWidth(width());
    }
    adjustLayout();
    emit sigDirectionChanged(nDirection);
}

void CStockQuotePageWidget::resizeEvent(QResizeEvent* event)
{
    adjustLayout();
    CQuotePageBaseWidget::resizeEvent(event);
}

void CStockQuotePageWidget::showEvent(QShowEvent* event)
{
    restoreWebView();
    adjustLayout();
    CQuotePageBaseWidget::showEvent(event);
}

void CStockQuotePageWidget::hideEvent(QHideEvent* event)
{
    startReleaseTimer();
    CQuotePageBaseWidget::hideEvent(event);
}

void CStockQuotePageWidget::updateSkin()
{
    CQuotePageBaseWidget::updateSkin();
    m_pScrollContent->updateSkin();
}

bool CStockQuotePageWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(kFoldButtonId)) {
        m_bDetailFold = !m_bDetailFold;
        m_pFoldButton->setImage(m_bDetailFold ? QStringLiteral("norva_ico_an") : QStringLiteral("norva_ico_pack_up"), 4);
        m_pCurDetailInfo->setFold(m_bDetailFold);
        adjustLayout();
    } else if (code == uicore::msg::MsgCommand && w == kTickSessionChosen) {
        m_nTickSessionType = static_cast<int>(l);
    }
    return CQuotePageBaseWidget::handleMsg(code, w, l, text, data);
}

void CStockQuotePageWidget::setUsSessionType(int sessionType)
{
    if (m_msgInstrumentInfo && tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange())) {
        m_pTickByTick->setUsSessionType(sessionType);
    }
}

void CStockQuotePageWidget::clearQuoteData()
{
    // Ticks still waiting are the previous instrument's.
    m_pendingTicks.clear();
    m_pTickByTick->clearValues();
    m_pRelatedStock->clearData();
    m_pPosition->clearValues();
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
    m_pTickByTick->updateInstInfo(m_msgInstrumentInfo);
    m_pRelatedStock->setInstrument(m_msgInstrumentInfo);
    m_pPosition->updateInstInfo(m_msgInstrumentInfo);
    m_pCurDetailInfo->updateInstInfo(m_msgInstrumentInfo);
    LoadDiagnosisUrl();
    if (m_msgInstrumentInfo) {
        m_pNewsPage->setInstrumentKey(
            norva::common::ExchangeType_Name(m_msgInstrumentInfo->base().exchange()) + "_" +
            m_msgInstrumentInfo->base().instr_code());
        if (const auto client = reportProxyClient()) {
            client->QueryOptionalStockNews(std::make_shared<norva::common::InstrumentInfo>(*m_msgInstrumentInfo));
        }
    }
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
    if (m_pTickByTick->isVisible()) {
        m_pTickByTick->updateSnapShot(m_msgSnapShot);
    }
    if (m_pPosition->isVisible()) {
        m_pPosition->updateSnapShot(m_msgSnapShot);
    }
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
    if (m_pPosition->isVisible()) {
        m_pPosition->updateOrderBook(m_msgOrderBook);
    }
    m_pQuoteDetail->updateOrderBook(m_msgOrderBook);
}

void CStockQuotePageWidget::slotUpdateTradeData()
{
    if (!m_pTickByTick->isVisible() || !m_msgInstrumentInfo) {
        return;
    }
    // A US tick of another session than the tick view shows is not its history.
    if (tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange()) && m_nUsSessionType != m_nTickSessionType) {
        return;
    }
    if (!m_msgTradeTick) {
        return;
    }
    m_pendingTicks.push_back(m_msgTradeTick);
    scheduleTickFlush();
}

void CStockQuotePageWidget::scheduleTickFlush()
{
    if (m_pTickTimer->isActive()) {
        return;
    }
    // The first tick after a quiet spell goes at the next turn, the rest on the 16 ms grid.
    const qint64 now = m_tickClock.elapsed();
    const qint64 slot = now / kTickFlushMs;
    m_pTickTimer->start(slot > m_nTickSlot ? 0 : static_cast<int>((slot + 1) * kTickFlushMs - now));
}

void CStockQuotePageWidget::flushTicks()
{
    m_nTickSlot = m_tickClock.elapsed() / kTickFlushMs;
    if (m_pendingTicks.empty()) {
        return;
    }
    const auto ticks = std::move(m_pendingTicks);
    m_pendingTicks.clear();
    // Dropped, not queued, when the view was hidden meanwhile.
    if (m_pTickByTick->isVisible()) {
        m_pTickByTick->UpdateTradeTicks(ticks, false);
    }
}

void CStockQuotePageWidget::slotUpdateTradeStatus(pbq::TradeStatusData data)
{
    m_pQuoteDetail->slotUpdateTradeStatus(std::make_shared<pbq::TradeStatusData>(data));
}

void CStockQuotePageWidget::slotUpdateCustomCode()
{
    m_pQuoteDetail->updateCustomCode(m_msgCustomCode);
}

void CStockQuotePageWidget::slotUpdateBrokerSnapShot()
{
    if (m_pPosition->isVisible()) {
        m_pPosition->updateBrokerSnapShot(m_msgBrokerSnapshot);
    }
}

}  // namespace norva::pylon::ui
