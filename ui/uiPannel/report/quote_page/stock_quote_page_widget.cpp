/*
 * Builds the stock page: a header over a quote tab and a news tab, where the quote tab stacks a
 * detail grid, the order book with ticks, related stocks and an analysis web view. The base class
 * stores each record and the matching slot here hands it to the widgets; the book, tick and broker
 * views take records only while visible. Server requests go through subscribeQuote, steered by the
 * flags m_bSubDone and m_bSubscribe, which callers set first. The US session from the trade-status
 * client decides which extra session is requested. The web view lives from a show until ten
 * seconds after a hide.
 */
#include "ui/uiPannel/report/quote_page/stock_quote_page_widget.h"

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

// Request codes handed to SubscribeBrokerData by subscribeQuote, one for each direction of
// m_bSubscribe.
constexpr int kBrokerSubscribe = 73;
constexpr int kBrokerUnsubscribe = 76;
constexpr int kNyse = 35;
// Index of CQuoteDetailInfoHKStockIndexWidget in m_vecDetailInfos, counted from 0. Reordering that
// list without changing this number would give the related-stock layout to another grid.
constexpr int kIndexMode = 4;
// Lower bound of the web view's height in pixels, used when the view is made and again as the
// floor in adjustLayout.
constexpr int kWebMinHeight = 500;
// The w value of a MsgCommand whose l carries the tick session chosen by the user; handleMsg
// stores it for the filter in slotUpdateTradeData.
constexpr std::uint32_t kTickSessionChosen = 5000043;

}  // namespace

// initUi has to run first, since the session is written to the header it creates. The session is
// taken from one fixed instrument, DIA, and applied to every US stock shown, so it does not depend
// on the page's own instrument.
CStockQuotePageWidget::CStockQuotePageWidget(QWidget* parent) : CBookQuotePageWidget("stock", true, parent)
{
    setObjectName(QStringLiteral("CStockQuotePageWidget"));
    initUi();
    // Without a proxy the subscriber id keeps its initial -1.
    if (const auto proxy = reportQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CStockQuotePageWidget", true);
    }
    m_pTradeStatusClient = std::make_shared<trade::CTradeStatusClient>(reportDataCenter());
    // Connected ahead of the query so that a session change caused by the reply reaches the slot;
    // the value read below is only what the client holds at that moment.
    connect(m_pTradeStatusClient.get(), &trade::CTradeStatusClient::sigUsStockSessionType, this,
            &CStockQuotePageWidget::slotUsStockSessionType);
    m_pTradeStatusClient->QueryTradeStatus("DIA", kNyse);
    m_nUsSessionType = m_pTradeStatusClient->GetTradeStatusData("DIA", kNyse);
    m_pQuoteDetail->setUsSessionType(m_nUsSessionType);
}

// Inside a destructor the virtual call resolves to this class's subscribeQuote. The child widgets
// it touches still exist, because Qt deletes children later, in the QWidget destructor.
CStockQuotePageWidget::~CStockQuotePageWidget()
{
    // A closed panel leaves the proxy counting no gone page.
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
}

void CStockQuotePageWidget::initUi()
{
    createHeaderAndTab(tr("报价"), 5);
    m_pQuoteDetail->setFixedHeight(150);
    m_pNewsPage = new CQuoteNewsInfoPage(35, this);
    m_pNewsTabPage = addQuoteTab(m_pTabControl, tr("资讯"), m_pNewsPage, false);

    // The grids in detail-mode order, made in the tab they stay in: a built grid moved there would
    // be polished anew. Only the shown grid gets its items now, each other one when first shown:
    // of the eight only one or two are ever seen, and each item costs its widgets and their style.
    QWidget* tab = m_pQuoteTab;
    // The position is the mode passed to setDetailMode: 0 is the HK fund grid, 4 the HK stock
    // index grid, 7 the US stock grid. A new grid has to go where its mode number expects it.
    m_vecDetailInfos = {new CQuoteDetailInfoHKFundWidget(tab),    new CQuoteDetailInfoHKWarrantWidget(tab),
                        new CQuoteDetailInfoHKBullBearWidget(tab), new CQuoteDetailInfoHKInsideCertificateWidget(tab),
                        new CQuoteDetailInfoHKStockIndexWidget(tab), new CQuoteDetailInfoHKStockWidget(tab),
                        new CQuoteDetailInfoUSFundWidget(tab),     new CQuoteDetailInfoUSStockWidget(tab)};
    auto* tabLayout = new QVBoxLayout(m_pQuoteTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->hide();
        tabLayout->addWidget(grid);
    }
    m_pCurDetailInfo = m_vecDetailInfos.front();
    // An empty instrument is enough to make the grid create its items before a real one is known;
    // slotUpdateInstInfo passes the real one later.
    m_pCurDetailInfo->updateInstInfo(std::make_shared<norva::common::InstrumentInfo>());
    m_pCurDetailInfo->setFold(m_bDetailFold);
    m_pCurDetailInfo->show();
    addFoldButton(tabLayout, QStringLiteral("detail_fold_button"));
    createScrollArea(Qt::ScrollBarAsNeeded, QStringLiteral("*{background-color:transparent;}"
                                                           "QScrollBar::handle:horizontal{background-color:rgb(48, 59, 73);}"
                                                           "QScrollBar::handle:horizontal:hover{background-color:rgb(67, 78, 92);}"));
    // The stretch of 1 gives the scroll area all height the grid and the fold button leave over.
    tabLayout->addWidget(m_pScrollArea, 1);

    createBookTicks(CPositionWidget::kStockPage);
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
    m_pAnalysisLayout->addWidget(createLine(m_pAnalysisBox));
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
    // The stretch at the end takes surplus height, so the parts stay at the top when some of them
    // are hidden.
    contentLayout->addStretch(1);
    // The web view comes with the first show: made here it brought the web engine's GL context and
    // its threads from the login on, with the page still hidden in the report panel.

    m_pReleaseTimer = new QTimer(this);
    m_pReleaseTimer->setSingleShot(true);
    // A coarse timer may fire 5 % early: the view stays for the whole 10 s.
    m_pReleaseTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pReleaseTimer, &QTimer::timeout, this, &CStockQuotePageWidget::slotTimerOut);
    connectBook();
    m_pRelatedStock->hide();
}

// Expects m_pWebView to be null, as an existing view would be overwritten and stay in the layout.
// The new view has no content yet; restoreWebView loads the address right after.
void CStockQuotePageWidget::createWebView()
{
    uicore::prepareWebEngineContext();
    m_pWebView = new QWebEngineView(m_pAnalysisBox);
    m_pWebView->setObjectName(QStringLiteral("stock_diagnosis_view"));
    m_pWebView->setMinimumHeight(kWebMinHeight);
    m_pAnalysisLayout->addWidget(m_pWebView);
}

// Sends a request only while m_bSubDone is false, in the direction given by m_bSubscribe, then
// sets both flags back to true. A further call therefore sends nothing for this instrument until a
// caller clears m_bSubDone again; it only refreshes a visible related-stock list.
void CStockQuotePageWidget::subscribeQuote()
{
    if (!m_msgInstrumentInfo) {
        return;
    }
    if (!m_bSubDone) {
        if (const auto proxy = reportQuoteProxy()) {
            const auto list = requestInstruments();
            subscribeChildren(list, m_bSubscribe, 0);
            // Session 0 is requested for every stock just above; a US stock outside session 0
            // needs its current session as well. With session 2, for example, the children are
            // requested for 0 and for 2. Releasing can use the current session here because
            // slotUsStockSessionType moves these children on each switch.
            if (tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange()) && m_nUsSessionType != 0) {
                subscribeChildren(list, m_bSubscribe, m_nUsSessionType);
            }
            // Ticks are released in the session they were asked for: a session switch in between
            // does not move them at the server.
            subscribeTicks(list, m_bSubscribe, m_bSubscribe ? m_nUsSessionType : m_nTickServerSession);
            // Remembered for the release. If ticks were requested in session 1 and the session has
            // since become 2, the release still names 1, while the next request names 2.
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

// Only m_bSubDone is cleared: m_bSubscribe is back at true after every completed pass, so the
// request goes out as a subscription. ticksResumed is the counterpart of ticksMissed in
// unsubscribeQuote.
void CStockQuotePageWidget::resubscribeQuote()
{
    m_bSubDone = false;
    subscribeQuote();
    ticksResumed();
    if (m_pRelatedStock->isVisible()) {
        m_pRelatedStock->refreshSubscription();
    }
    adjustLayout();
}

// Both flags are needed: the first makes subscribeQuote act at all, the second turns the request
// into a release.
void CStockQuotePageWidget::unsubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
    ticksMissed();
    // Called without the visibility test, since subscribeQuote skips a hidden list and its
    // subscription has to be brought up to date too.
    m_pRelatedStock->refreshSubscription();
}

void CStockQuotePageWidget::subscribeSession(int session, bool subscribe)
{
    // The same child map the instrument's own request uses: basic, snapshot and book.
    if (session != 0) {
        subscribeChildren(requestInstruments(), subscribe, session);
    }
}

// Moves the page from one US session to another. An unchanged session is ignored, which avoids
// releasing and requesting the same data.
void CStockQuotePageWidget::slotUsStockSessionType(pbq::SessionType sessType)
{
    const int session = static_cast<int>(sessType);
    if (session == m_nUsSessionType) {
        return;
    }
    const int old = m_nUsSessionType;
    // Stored before the exchange test, so that a US stock set later on a page now showing another
    // market starts with the right session.
    m_nUsSessionType = session;
    m_pQuoteDetail->setUsSessionType(session);
    if (!m_msgInstrumentInfo || !tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange())) {
        return;
    }
    // The old extended session released whole, the new one subscribed; the intraday session is
    // always held and never asked twice.
    subscribeSession(old, false);
    subscribeSession(session, true);
    // The store's trade-tick entry follows the session as well: the old one is dropped before the
    // new one is added. A switch from 1 to 2 drops 1 and adds 2.
    subscribeTradeData(false, old);
    subscribeTradeData(true, session);
}

void CStockQuotePageWidget::setRiseFallMode(const int& mode)
{
    m_pQuoteDetail->setRiseFallMode(mode);
    // Hidden grids are included because setDetailMode does not pass the mode on when it shows them
    // later.
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->setRiseFallMode(mode);
    }
    m_pTickByTick->setRiseFallMode(mode);
    m_pPosition->setRiseFallMode(mode);
    m_pRelatedStock->setRiseFallMode(mode);
    // Any other mode keeps the previous preference text. The text is part of the analysis address,
    // hence the reload below.
    if (mode == 0) {
        m_strPreferences = QStringLiteral("redRiseGreenFall");
    } else if (mode == 1) {
        m_strPreferences = QStringLiteral("greenRiseRedFall");
    }
    LoadDiagnosisUrl();
}

// tr() answers from the translator installed at the time of the call, so the new one has to be in
// place before this runs. Languages other than 0 and 1 leave the web page's language as it was.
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

// Shows the grid for the mode and picks the widgets that belong under it. Quote records reach the
// current grid alone, so the mode should be set before the instrument's records are passed on.
void CStockQuotePageWidget::setDetailMode(int mode)
{
    m_nDetailMode = mode;
    // With eight grids, -1 and 8 both stop here: the number is kept, yet the grid shown stays the
    // same.
    if (mode < 0 || mode >= static_cast<int>(m_vecDetailInfos.size())) {
        return;
    }
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->hide();
    }
    m_pCurDetailInfo = m_vecDetailInfos[static_cast<std::size_t>(mode)];
    // No items means this grid has not been shown before; it is filled now, as initUi did for the
    // first one.
    if (m_pCurDetailInfo->itemCount() == 0) {
        m_pCurDetailInfo->updateInstInfo(std::make_shared<norva::common::InstrumentInfo>());
    }
    // The fold state is shared by the grids, so a newly shown one takes over what the user last
    // chose.
    m_pCurDetailInfo->setFold(m_bDetailFold);
    m_pCurDetailInfo->show();
    m_pRelatedStock->hide();
    m_pPosition->hide();
    m_pTickByTick->hide();
    // Hidden only for the switch: adjustLayout at the end shows it again in every mode except
    // kIndexMode.
    m_pAnalysisBox->hide();
    // An index gets its related stocks in place of the book and ticks. The visibility set here
    // also decides which views slotUpdateSnapShot and the other record slots feed.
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

void CStockQuotePageWidget::setDirection(int direction)
{
    m_pPosition->setDirection(direction);
}

void CStockQuotePageWidget::setLevelCount(int count)
{
    // In US stock mode the book keeps its own level count and the requested one is ignored.
    if (!m_pPosition->isUsStockMode()) {
        m_pPosition->setLevelCount(count);
    }
}

void CStockQuotePageWidget::startReleaseTimer()
{
    // Starting a running QTimer begins its interval anew. The flag prevents that, so repeated
    // calls do not extend the wait, which counts from the first.
    if (!m_bReleaseTimerRunning) {
        m_pReleaseTimer->start(kReleaseMs);
        m_bReleaseTimerRunning = true;
    }
}

// A show within the ten seconds finds the view still there and keeps its loaded page. After a
// release the view is made again and loaded here, because LoadDiagnosisUrl does nothing while
// there is no view.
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
        // LoadDiagnosisUrl, adjustLayout and restoreWebView all take null to mean that no view
        // exists. The page is a child of the view and is deleted with it.
        m_pWebView = nullptr;
    }
}

// Loads the analysis address built from the instrument, language and colour preference. Callers
// may use it at any time: with no configuration, instrument or web view it returns, and
// restoreWebView loads with the latest values once a view is made.
void CStockQuotePageWidget::LoadDiagnosisUrl()
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    if (system == nullptr || !m_msgInstrumentInfo || m_pWebView == nullptr) {
        return;
    }
    const QUrl url = diagnosisUrl(QString::fromStdString(system->getDiagnosisStock()), *m_msgInstrumentInfo, m_strLang,
                                  m_strPreferences, system->getAllowPlainHttp());
    // Exactly one of the note and the view is meant to be shown, so both are switched together.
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
    // Each load gets a fresh page, which leaves no history or running load of the previous
    // instrument behind.
    delete m_pWebView->page();
    auto* page = new QWebEnginePage(m_pWebView);
    // Set before loading, as a web page's default background is white and would show until the
    // content is painted.
    page->setBackgroundColor(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_table_background")));
    connect(page, &QWebEnginePage::loadFinished, this, [this, page, showNote](bool ok) {
        // A finished load counts only if its page is still the one in the view; otherwise a late
        // result of a replaced page could switch the note for the new one.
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

// Sizes the book and gives the web view the height left in the page. layoutItems comes first
// because the grid's height is read right after it.
void CStockQuotePageWidget::adjustLayout()
{
    m_pAnalysisBox->setVisible(m_nDetailMode != kIndexMode);
    if (m_pCurDetailInfo == nullptr) {
        return;
    }
    m_pCurDetailInfo->layoutItems();
    // Example: grid top 200, title 28, grid height 120 and the fixed 21 make 369. Beside the
    // ticks, a book of 300 brings it to 669; stacked over ticks of 250 it is 919.
    int used = m_pCurDetailInfo->mapTo(this, QPoint(0, 0)).y() + m_pAnalysisTitle->height() +
               m_pCurDetailInfo->height() + 21;
    // A direction other than 0 puts book and ticks side by side: the book takes half the width and
    // its height alone counts. In direction 0 they are stacked, so both heights count.
    if (m_pPosition->direction() != 0) {
        m_pPosition->setFixedWidth(width() / 2);
        used += m_pPosition->height();
    } else {
        m_pPosition->setFixedWidth(width());
        used += m_pPosition->height() + m_pTickByTick->height();
    }
    if (m_pWebView != nullptr) {
        // With 669 used, a page 1300 high gives the view 631, while one 1000 high would leave 331
        // and gets the minimum of 500. The content is then taller than the page and the scroll
        // area takes over.
        m_pWebView->setFixedHeight(std::max(kWebMinHeight, height() - used));
    }
}

void CStockQuotePageWidget::slotDirectionChanged(int nDirection)
{
    layBookTicks(nDirection, 1);
    m_pPosition->setFixedWidth(nDirection != 0 ? width() / 2 : width());
    adjustLayout();
    // Emitted last, so that receivers find the page already laid out for the new direction.
    emit sigDirectionChanged(nDirection);
}

void CStockQuotePageWidget::resizeEvent(QResizeEvent* event)
{
    // The book's width and the web view's height are fixed sizes, which Qt layouts do not change,
    // so they have to be computed again for each new page size.
    adjustLayout();
    CBookQuotePageWidget::resizeEvent(event);
}

void CStockQuotePageWidget::showEvent(QShowEvent* event)
{
    // Before adjustLayout, so that a view made here gets its height in the same pass.
    restoreWebView();
    adjustLayout();
    CBookQuotePageWidget::showEvent(event);
}

void CStockQuotePageWidget::hideEvent(QHideEvent* event)
{
    startReleaseTimer();
    CBookQuotePageWidget::hideEvent(event);
}

bool CStockQuotePageWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(kFoldButtonId)) {
        // toggleFold returns the new state, which is applied to the current grid; the others
        // receive it in setDetailMode. The grid's height changes with it, hence the new layout.
        m_pCurDetailInfo->setFold(toggleFold());
        adjustLayout();
    } else if (code == uicore::msg::MsgCommand && w == kTickSessionChosen) {
        m_nTickSessionType = static_cast<int>(l);
    }
    // Both commands handled above are still passed on, so the base class sees every message.
    return CBookQuotePageWidget::handleMsg(code, w, l, text, data);
}

// Concerns the tick view only and is ignored for other markets. The session used for server
// requests, m_nUsSessionType, is not changed here.
void CStockQuotePageWidget::setUsSessionType(int sessionType)
{
    if (m_msgInstrumentInfo && tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange())) {
        m_pTickByTick->setUsSessionType(sessionType);
    }
}

void CStockQuotePageWidget::clearQuoteData()
{
    clearBookData();
    m_pRelatedStock->clearData();
    m_msgBrokerSnapshot.reset();
}

// All grids are cleared, not just the current one, or a hidden grid would show the previous
// instrument's values when its mode returns.
void CStockQuotePageWidget::resetData()
{
    m_pQuoteDetail->clearValues();
    for (CQuoteDetailInfoBase* grid : m_vecDetailInfos) {
        grid->clearValues();
    }
    clearQuoteData();
}

// Passes a new instrument to the widgets, reloads the analysis and asks for its news. The layout
// comes last, as the grid's items may differ for the new instrument.
void CStockQuotePageWidget::slotUpdateInstInfo()
{
    m_pQuoteDetail->updateInstInfo(m_msgInstrumentInfo);
    m_pTickByTick->updateInstInfo(m_msgInstrumentInfo);
    m_pRelatedStock->setInstrument(m_msgInstrumentInfo);
    m_pPosition->updateInstInfo(m_msgInstrumentInfo);
    m_pCurDetailInfo->updateInstInfo(m_msgInstrumentInfo);
    LoadDiagnosisUrl();
    if (m_msgInstrumentInfo) {
        // The exchange's enum name and the code joined by an underscore: exchange name X with code
        // 700 gives X_700.
        const std::string key = norva::common::ExchangeType_Name(m_msgInstrumentInfo->base().exchange()) + "_" +
                                m_msgInstrumentInfo->base().instr_code();
        m_pNewsPage->setInstrumentKey(key);
        if (const auto client = reportProxyClient()) {
            CQuoteNewsInfoPage* page = m_pNewsPage;
            // Announced before the query so that queryDone cannot come first. The callback holds
            // its own copy of the key, which tells the news page which instrument a late reply
            // belongs to.
            page->queryStarted(key);
            client->QueryOptionalStockNews(std::make_shared<norva::common::InstrumentInfo>(*m_msgInstrumentInfo), page,
                                           [page, key](int result) { page->queryDone(key, result); });
        }
    }
    adjustLayout();
}

void CStockQuotePageWidget::slotUpdateQuoteBs()
{
    m_pCurDetailInfo->updateQuoteBs(m_msgQuoteBasicInfo);
    m_pQuoteDetail->updateQuoteBs(m_msgQuoteBasicInfo);
}

// The header and the grid are always updated; the tick and book views take the snapshot only while
// visible, which spares work for widgets the current mode hides.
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
    // The header takes the book even when the position view is hidden, as in index mode.
    m_pQuoteDetail->updateOrderBook(m_msgOrderBook);
}

// Filters ticks before they are queued. While the tick view is hidden they are reported as missed
// rather than queued, the same mark unsubscribeQuote sets.
void CStockQuotePageWidget::slotUpdateTradeData()
{
    if (!m_msgInstrumentInfo) {
        return;
    }
    if (!m_pTickByTick->isVisible()) {
        ticksMissed();
        return;
    }
    // A US tick of another session than the tick view shows is not its history.
    if (tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange()) && m_nUsSessionType != m_nTickSessionType) {
        return;
    }
    queueTradeTick();
}

void CStockQuotePageWidget::slotUpdateBrokerSnapShot()
{
    if (m_pPosition->isVisible()) {
        m_pPosition->updateBrokerSnapShot(m_msgBrokerSnapshot);
    }
}

}  // namespace norva::pylon::ui
