/*
 * Shows one instrument in up to four web chart pages and keeps those pages, the quote
 * subscriptions and the order pad in step. SetCode drops the old instrument's subscriptions and
 * stores the new one. Once a page has reported ready through the chart data server, subData
 * subscribes and DoSetSymbol sends the symbol to the ready pages. The ready map is the shared
 * state: a page enters it as false when its view is made, turns true on its report and goes back
 * to false when a language is pushed. Views are made on demand by the layout code and deleted by
 * two delay timers, so a quick switch back finds them still open.
 */
#include "ui/uiPannel/tradingView/chart_panel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWindow>

#include <limits>

#include "bussiness/cache_services_provider.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/localData/cache_strategies.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/number_utils.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/common/gear_selector_widget.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"
#include "ui/uiPannel/tradingView/quote_http_server.h"
#include "ui/uiPannel/tradingView/trading_view_interface.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

// One set of services for the process, made on first use. A panel reads it while it is being
// built, so a later change reaches only panels built after it.
ChartPanelServices& panelServices()
{
    static ChartPanelServices s_services;
    return s_services;
}

// The seven periods a chart shows, in the order they are subscribed.
constexpr pbq::KLinePeriodType kPeriods[] = {pbq::MINUTE,     pbq::FIVE_MIN, pbq::FIFTEEN_MIN, pbq::THIRTY_MIN,
                                             pbq::HOUR,       pbq::DAY,      pbq::WEEK};

// Returns 0 for an interval that is not in the table, the empty text included. setIntervalByKey
// takes that 0 to mean that there is no period to remember.
int periodOfInterval(const QString& interval)
{
    static const QMap<QString, int> s_periods{{QStringLiteral("1"), pbq::MINUTE},       {QStringLiteral("5"), pbq::FIVE_MIN},
                                              {QStringLiteral("15"), pbq::FIFTEEN_MIN}, {QStringLiteral("30"), pbq::THIRTY_MIN},
                                              {QStringLiteral("60"), pbq::HOUR},        {QStringLiteral("1D"), pbq::DAY},
                                              {QStringLiteral("1W"), pbq::WEEK}};
    return s_periods.value(interval, 0);
}

// The interval a chart starts with when none is recorded for it. Chart 1 falls under the default
// branch and gets "1".
QString defaultInterval(int chart)
{
    switch (chart) {
    case 2:
        return QStringLiteral("15");
    case 3:
        return QStringLiteral("30");
    case 4:
        return QStringLiteral("1D");
    default:
        return QStringLiteral("1");
    }
}

// Builds exchange name, bar, code, as in "SEHK|00700". The pages' log lines and the helper's
// precision table use this same text, so a change here changes the key of that table too.
QString symbolOf(const norva::common::InstrumentInfo& instrument)
{
    return QString::fromStdString(utils::GetExchangeName(instrument.base())) + QLatin1Char('|') +
           QString::fromStdString(instrument.base().instr_code());
}

// The application folder without a trailing separator: the pages and their theme folder lie there.
QString applicationFolder()
{
    QString folder = QDir::fromNativeSeparators(uicore::applicationFolderPath());
    // The size test keeps a lone "/" whole. "C:/app//" becomes "C:/app", so pageUrl can append its
    // own slash without doubling it.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return folder;
}

}  // namespace

// A chart page may read local files (its own scripts) and speak to the chart data server's two
// loopback ports; every other request is refused. The pages need remote access switched on (a
// file page's fetch is refused outright otherwise), so this is what keeps them to their server.
class CChartPageGuard : public QWebEngineUrlRequestInterceptor
{
public:
    // The server is borrowed, not owned, and is asked on each request, so it must outlive the
    // guard.
    CChartPageGuard(CQuoteHttpServer* server, QObject* parent) : QWebEngineUrlRequestInterceptor(parent), m_pServer(server) {}

    // Refuses by default: a URL passes only through one of the branches below. It is static and
    // takes the ports as numbers, so chartPageMayRequest can use the same rule without a server or
    // a view.
    static bool allowed(const QUrl& url, int httpPort, int webSocketPort)
    {
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("blob")) {
            return scheme != QLatin1String("file") || url.host().isEmpty();
        }
        // The host is compared as text, so "localhost" is refused although it usually means the
        // same machine. pageUrl hands out the numeric form for this reason.
        if (url.host() != QLatin1String("127.0.0.1")) {
            return false;
        }
        if (scheme == QLatin1String("http")) {
            return httpPort != 0 && url.port() == httpPort;
        }
        if (scheme == QLatin1String("ws")) {
            return webSocketPort != 0 && url.port() == webSocketPort;
        }
        // Reached by the remaining schemes, such as https and wss, even on the loopback address.
        return false;
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        // The ports are read at the time of the request, so a page made before the server got its
        // ports is judged by the current ones.
        if (!allowed(url, m_pServer->httpPort(), m_pServer->webSocketPort())) {
            // Logs scheme, host and port only. The rest of the URL may hold data that does not
            // belong in a log.
            NLOG_WARN << " chart page request refused: " << url.scheme().toStdString() << "://"
                      << url.host().toStdString() << ":" << url.port();
            info.block(true);
        }
    }

private:
    CQuoteHttpServer* m_pServer;
};

// Opens the guard's rule to callers outside this file, where the class itself is not visible.
bool chartPageMayRequest(const QUrl& url, int httpPort, int webSocketPort)
{
    return CChartPageGuard::allowed(url, httpPort, webSocketPort);
}

// Call this before a panel is constructed: the constructor copies the server and helper pointers
// and does not look here again.
void setChartPanelServices(const ChartPanelServices& services)
{
    panelServices() = services;
}

// The server and the helper are chosen before buildPanel runs, because buildPanel connects to
// both. A null entry in the services selects the process-wide instance.
CChartPanel::CChartPanel(int tradeType, const QString& baseName, int unused, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("chart"), 0, kPanelFlags, parent), m_strBaseName(baseName)
{
    Q_UNUSED(unused);
    setTradeType(static_cast<MianNavTreeType>(tradeType));
    setObjectName(QStringLiteral("xub_chart_panel"));
    const ChartPanelServices& services = panelServices();
    m_pServer = services.server ? services.server : CQuoteHttpServer::instance();
    m_pHelper = services.helper ? services.helper : CChartDataHelper::instance();
    buildPanel();
}

// Releases what the panel holds outside itself: first the web views, then the subscriptions of the
// current instrument. The request guard is a child of the panel, so it is deleted later than the
// views that use it.
CChartPanel::~CChartPanel()
{
    // The views go first: a page closing must not find its panel half gone.
    for (int chart : m_mapView.keys()) {
        // The loop runs over a copy of the keys, since releaseChartView removes the entry from the
        // map being walked.
        releaseChartView(chart);
    }
    // m_bSubscribed is true only after subData has made both kinds of subscription, so this pair
    // undoes exactly what was done.
    if (m_pInstrument && m_bSubscribed) {
        subscribeKlines(false);
        subscribeMinutes(m_nSessionType, false);
    }
}

// Builds the widgets once, from the constructor. The chart items must be in m_mapItem before
// selectChart runs at the end, because it sets the frame of each item.
void CChartPanel::buildPanel()
{
    auto* tvInterface = new TradingViewInterface();
    if (panelServices().helper) {
        tvInterface->setHelper(m_pHelper);
    }
    // A negative wait leaves the interface's own value in place. Helper and wait are both set
    // before the server receives the interface.
    if (panelServices().historyRetryWaitMs >= 0) {
        tvInterface->setRetryWaitMs(panelServices().historyRetryWaitMs);
    }
    m_pServer->setTvInterface(tvInterface);

    m_pBackground = new uicore::CImageWidget(QStringLiteral("norva_panel_bg_white"), 2, 5, 2, 5, this);
    m_pBackground->setGeometry(rect());
    m_pBackground->lower();

    auto* grid = new QVBoxLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(3);
    for (int row = 0; row < 2; ++row) {
        auto* line = new QHBoxLayout();
        line->setSpacing(1);
        line->setContentsMargins(0, 0, 0, 0);
        for (int column = 0; column < 2; ++column) {
            // Charts are numbered from 1, row by row: row 1, column 0 gives 1 * 2 + 0 + 1 = 3, the
            // lower left chart.
            const int chart = row * 2 + column + 1;
            auto* item = new QWidget(this);
            item->setObjectName(QStringLiteral("xub_tv_item%1").arg(chart));
            // A plain QWidget needs this attribute to paint the style sheet border by which
            // selectChart marks the picked chart.
            item->setAttribute(Qt::WA_StyledBackground);
            line->addWidget(item);
            m_mapItem.insert(chart, item);
        }
        grid->addLayout(line);
    }

    connect(m_pServer, &CQuoteHttpServer::recvMessage, this, &CChartPanel::onTVCommunicateMsg);
    connect(m_pServer, &CQuoteHttpServer::sigReady, this, &CChartPanel::slotChartViewReady);
    connect(m_pServer, &CQuoteHttpServer::sigListening, this, [this] { slotServerListening(); });
    // When the helper signals an update, the current symbol is sent again to the pages that are
    // ready.
    connect(m_pHelper, &CChartDataHelper::sigUpdateView, this, &CChartPanel::DoSetSymbol);
    // The filter sits on the application because a press on a chart goes to the web view's inner
    // widgets and would not reach a handler of this panel.
    qApp->installEventFilter(this);

    m_pTopBtn = makeButton(QStringLiteral("ico_do_hide_top"), kTopButtonId);
    m_pLeftBtn = makeButton(QStringLiteral("norva_icon_left"), kLeftButtonId);
    m_pRightBtn = makeButton(QStringLiteral("norva_icon_right"), kRightButtonId);
    m_pLayoutBtn = makeButton(QStringLiteral("norva_tu_one"), kLayoutButtonId);
    m_pLayoutArrow = makeButton(QStringLiteral("norva_jt"), kLayoutArrowId);
    m_pShowPadBtn = makeButton(QStringLiteral("norva_show_bs"), kShowPadId);
    // The pad starts out visible, so its hide button shows and its show button does not. The two
    // share one place in resizeEvent.
    m_pShowPadBtn->hide();
    m_pHidePadBtn = makeButton(QStringLiteral("norva_hide_bs"), kHidePadId);

    m_pLayoutSelector = new CGearSelectorWidget(this);
    m_pLayoutSelector->setObjectName(QStringLiteral("xub_tv_layout_selector"));
    // The item ids are the layout numbers 1, 2 and 4, that is, the number of charts shown.
    // slotSplitTvItemClicked receives them unchanged.
    m_pLayoutSelector->addItem(1, QStringLiteral("norva_tu_one"), tr("一图组合"), 4);
    m_pLayoutSelector->addItem(2, QStringLiteral("norva_tu_two"), tr("二图组合"), 4);
    m_pLayoutSelector->addItem(4, QStringLiteral("norva_tu_four"), tr("四图组合"), 4);
    m_pLayoutSelector->setCurrentItem(1, false);
    m_pLayoutSelector->setFixedSize(90, 90);
    m_pLayoutSelector->hide();
    connect(m_pLayoutSelector, &CGearSelectorWidget::sigSelected, this, &CChartPanel::slotSplitTvItemClicked);

    m_pOrderSide = new uicore::CCustomSellOrBuyWidget(this);

    // Both timers repeat by default, so their handlers stop them first. A flag beside each timer
    // tells whether it is running.
    m_pHideTimer = new QTimer(this);
    connect(m_pHideTimer, &QTimer::timeout, this, &CChartPanel::onTimeOut);
    m_pReleaseAllTimer = new QTimer(this);
    connect(m_pReleaseAllTimer, &QTimer::timeout, this, &CChartPanel::onTimeOutAll);

    selectChart(1);
}

// The id serves three ends: it arrives as w in handleMsg when the button is clicked, it is what
// button() searches for, and it completes the object name.
uicore::CPushButton* CChartPanel::makeButton(const QString& image, int id)
{
    auto* button = new uicore::CPushButton(image, 4, id, this);
    button->setFixedWidth(16);
    button->setFixedHeight(16);
    button->setObjectName(QStringLiteral("xub_tv_button_%1").arg(id));
    return button;
}

uicore::CPushButton* CChartPanel::button(int id) const
{
    for (uicore::CPushButton* button :
         {m_pTopBtn, m_pRightBtn, m_pLeftBtn, m_pLayoutBtn, m_pLayoutArrow, m_pShowPadBtn, m_pHidePadBtn}) {
        if (button != nullptr && button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

// Takes effect the next time a timer is started. A countdown already running keeps its old length.
void CChartPanel::setReleaseDelays(int hideMs, int releaseAllMs)
{
    m_nHideMs = hideMs;
    m_nReleaseAllMs = releaseAllMs;
}

// Keys count from 1: key 3 reads entry 2 and gives "15". Keys below 1 or above 7 give an empty
// text.
QString CChartPanel::intervalOfKey(int key)
{
    static const QStringList s_intervals{QStringLiteral("1"),  QStringLiteral("5"),  QStringLiteral("15"),
                                         QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("1D"),
                                         QStringLiteral("1W")};
    return key >= 1 && key <= s_intervals.size() ? s_intervals.at(key - 1) : QString();
}

// Any number other than 1 and 2 gives simplified Chinese. That covers the 0 which currentLanguage
// returns when there is no user configuration.
QString CChartPanel::languageName(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("CHINESE_TRADITIONAL");
    case 2:
        return QStringLiteral("ENGLISH");
    default:
        return QStringLiteral("CHINESE_SIMPLE");
    }
}

// Builds the text of one script call. A function f with the arguments "a" and 1 gives f("a",1);
// and an empty array gives f(); with nothing between the brackets.
QString CChartPanel::scriptCall(const QString& function, const QJsonArray& arguments)
{
    // The arguments as one JSON array literal, its brackets dropped: quotes, backslashes and line
    // ends in a folder name stay inside their string.
    QString list = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    list = list.mid(1, list.size() - 2);
    // U+2028 and U+2029 end a line in older script engines even inside a string.
    list.replace(QChar(0x2028), QLatin1String("\\u2028"));
    list.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return function + QLatin1Char('(') + list + QStringLiteral(");");
}

int CChartPanel::currentLanguage() const
{
    const cfg::CUserConfigureItem* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    return user != nullptr ? user->getLanguage() : 0;
}

double CChartPanel::orderQuantity() const
{
    return m_pOrderSide != nullptr ? m_pOrderSide->quantity() : 0;
}

// The pad's price counts only if the pad shows the very instrument asked about; otherwise the
// result is NaN, which callers must test with isnan. Since SetCode may give the pad the traded
// month of a main contract, asking with the main contract itself then yields NaN.
double CChartPanel::orderPrice(bool sell, const norva::common::InstrumentInfo& instrument) const
{
    const auto shown = m_pOrderSide != nullptr ? m_pOrderSide->instrument() : nullptr;
    if (!shown || shown->base().exchange() != instrument.base().exchange() ||
        shown->base().instr_code() != instrument.base().instr_code()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return m_pOrderSide->shownPrice(sell);
}

// An empty URL means that the server has not started, and loadPage then puts the chart off. The
// page learns the token and both addresses from the URL alone.
QUrl CChartPanel::pageUrl(int chart) const
{
    if (!m_pServer->isStarted()) {
        return QUrl();
    }
    QUrl url = QUrl::fromLocalFile(applicationFolder() + QStringLiteral("/charting_library/") + pageName(chart) +
                                   QStringLiteral(".html"));
    // The values go in the fragment, written like a query: token=...&http=...&ws=... A browser
    // does not send the fragment with a request, so the token stays within the page.
    QUrlQuery fragment;
    fragment.addQueryItem(QStringLiteral("token"), m_pServer->token());
    fragment.addQueryItem(QStringLiteral("http"),
                          QStringLiteral("http://127.0.0.1:%1").arg(static_cast<int>(m_pServer->httpPort())));
    fragment.addQueryItem(QStringLiteral("ws"),
                          QStringLiteral("ws://127.0.0.1:%1").arg(static_cast<int>(m_pServer->webSocketPort())));
    // Strict mode expects a text that is already percent-encoded, which is why the query is
    // written out fully encoded.
    url.setFragment(fragment.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// --- views ---------------------------------------------------------------------------------

void CChartPanel::createChartView(int chart)
{
    // Does nothing for a chart that already has a view or a number without an item, so the layout
    // code can ask for its charts without checking which are open.
    if (m_mapView.contains(chart) || !m_mapItem.contains(chart)) {
        return;
    }
    // A page has been added, so an unforced ChangeLan may push the language once more.
    m_bLanPushed = false;
    uicore::prepareWebEngineContext();
    auto* view = new QWebEngineView(m_mapItem.value(chart));
    view->setObjectName(pageName(chart));
    QWebEngineSettings* settings = view->page()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // One guard serves all views and is made with the first. It is attached before loadPage, so
    // the page's first request already passes through it.
    if (m_pGuard == nullptr) {
        m_pGuard = new CChartPageGuard(m_pServer, this);
    }
    view->page()->setUrlRequestInterceptor(m_pGuard);
    view->page()->setBackgroundColor(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_table_background")));
    m_mapView.insert(chart, view);
    // releaseChartView leaves the ready entry behind. Writing false here replaces an old true,
    // which would have symbols sent to a page that is still loading.
    m_mapReady.insert(pageName(chart), false);
    m_pagesWithoutLanguage.insert(pageName(chart));
    // An interval already recorded for the chart wins over the default.
    if (!m_mapInterval.contains(chart)) {
        m_mapInterval.insert(chart, defaultInterval(chart));
    }
    loadPage(chart);
    view->show();
}

// Loads the chart's page, or notes the chart for later if the server has not started. It is called
// when the view is made and again from slotServerListening.
void CChartPanel::loadPage(int chart)
{
    QWebEngineView* view = m_mapView.value(chart, nullptr);
    if (view == nullptr) {
        return;
    }
    const QUrl url = pageUrl(chart);
    if (url.isEmpty()) {
        // The check keeps a chart from standing twice in the list and being loaded twice.
        if (!m_pendingLoads.contains(chart)) {
            m_pendingLoads.append(chart);
        }
        return;
    }
    // The server counts as started but lacks a port. The page is still loaded, yet the guard
    // refuses its data requests, because a port of 0 matches nothing.
    if (m_pServer->httpPort() == 0 || m_pServer->webSocketPort() == 0) {
        NLOG_ERR << " chart data server is not listening: " << pageName(chart).toStdString() << " gets no data";
    }
    // The fragment carries the token: never logged.
    NLOG_INFO << " chart page " << url.adjusted(QUrl::RemoveFragment).toLocalFile().toStdString();
    view->load(url);
}

void CChartPanel::slotServerListening()
{
    // The list is copied and cleared first, because loadPage may append to it again. Clearing
    // after the loop would lose those charts.
    const QList<int> pending = m_pendingLoads;
    m_pendingLoads.clear();
    for (int chart : pending) {
        loadPage(chart);
    }
}

// Deletes a chart's view and forgets its interval and any pending load. The ready entry stays,
// which keeps the page count in DoSetSymbol in line with the chart numbers.
void CChartPanel::releaseChartView(int chart)
{
    // The view leaves the map before it is deleted, so code that runs during the deletion cannot
    // find it there. A chart without a view gives null and ends the call.
    QWebEngineView* view = m_mapView.take(chart);
    if (view == nullptr) {
        return;
    }
    m_pendingLoads.removeAll(chart);
    delete view;
    m_mapInterval.remove(chart);
}

// Brings the charts back when the panel is needed again. If the release countdown is still running
// it is cancelled and the open views are used as they are; otherwise chart 1 and the views of the
// last layout are made anew.
void CChartPanel::createWeb()
{
    if (m_bReleaseAllTimerRunning) {
        m_pReleaseAllTimer->stop();
        m_bReleaseAllTimerRunning = false;
    }
    createChartView(1);
    if (m_bFirstCreate) {
        m_bFirstCreate = false;
        slotSplitTvItemClicked(1);
    } else {
        slotSplitTvItemClicked(m_nLayout);
    }
}

// Starts a countdown instead of deleting at once, so that createWeb can still call it off. Calling
// this again while it runs does not extend it.
void CChartPanel::releaseWeb()
{
    if (!m_bReleaseAllTimerRunning) {
        m_pReleaseAllTimer->start(m_nReleaseAllMs);
        m_bReleaseAllTimerRunning = true;
    }
}

// Looks at the layout when the time is up, not at the one that started the timer. Going from two
// charts to four before then leaves all four views alone, since layout 4 matches neither branch.
void CChartPanel::onTimeOut()
{
    m_pHideTimer->stop();
    m_bHideTimerRunning = false;
    if (m_nLayout == 1) {
        releaseChartView(2);
        releaseChartView(3);
        releaseChartView(4);
    } else if (m_nLayout == 2) {
        releaseChartView(3);
        releaseChartView(4);
    }
}

// Removes the views of all charts, the first included. The instrument and its subscriptions are
// not touched, so the views made later receive the same symbol.
void CChartPanel::onTimeOutAll()
{
    m_pReleaseAllTimer->stop();
    m_bReleaseAllTimerRunning = false;
    for (int chart = 1; chart <= kCharts; ++chart) {
        releaseChartView(chart);
    }
}

// A running countdown is not restarted: going from four charts to two and then to one releases the
// views at the time set by the first step.
void CChartPanel::startHideTimer()
{
    if (!m_bHideTimerRunning) {
        m_pHideTimer->start(m_nHideMs);
        m_bHideTimerRunning = true;
    }
}

void CChartPanel::setLayoutImage(const QString& image)
{
    m_pLayoutBtn->setImage(image, 4);
}

// Shows the items of the current layout and sizes their views. In a panel 1000 wide, layout 2
// gives each view 1000 / 2 - 6 = 494. A layout number other than 1, 2 or 4 changes nothing.
void CChartPanel::layoutCharts()
{
    const int width = this->width();
    const int height = this->height();
    QSize size;
    QList<int> shown;
    switch (m_nLayout) {
    case 1:
        size = QSize(width - 6, height - 6);
        shown = {1};
        break;
    case 2:
        size = QSize(width / 2 - 6, height - 6);
        shown = {1, 2};
        break;
    case 4:
        size = QSize(width / 2 - 6, height / 2 - 6);
        shown = {1, 2, 3, 4};
        break;
    default:
        return;
    }
    for (int chart = 1; chart <= kCharts; ++chart) {
        QWidget* item = m_mapItem.value(chart);
        // Items are shown or hidden even if they have no view. Views of hidden items keep their
        // size until their layout comes back.
        item->setVisible(shown.contains(chart));
        QWebEngineView* view = m_mapView.value(chart, nullptr);
        if (view == nullptr || !shown.contains(chart)) {
            continue;
        }
        // A very small panel would give a negative size, such as 4 - 6 = -2; expandedTo raises it
        // to 0.
        view->setFixedSize(size.expandedTo(QSize(0, 0)));
        view->move(m_nLayout == 1 ? item->pos() : QPoint(2, 2));
    }
}

void CChartPanel::slotSplitTvItemClicked(int index)
{
    qDebug() << "___________slotSplitTvItemClicked__________";
    m_pLayoutSelector->hide();
    // Index 0 closes the selector and keeps the layout.
    if (index == 0) {
        return;
    }
    m_nPreLayout = m_nLayout;
    m_nLayout = index;
    // Fewer charts start the hide timer, which later deletes the views no longer shown. Four
    // charts need no timer, and one still running finds nothing to release.
    if (index == 2) {
        createChartView(2);
        startHideTimer();
        setLayoutImage(QStringLiteral("norva_tu_two"));
    } else if (index == 4) {
        createChartView(2);
        createChartView(3);
        createChartView(4);
        setLayoutImage(QStringLiteral("norva_tu_four"));
    } else {
        startHideTimer();
        setLayoutImage(QStringLiteral("norva_tu_one"));
    }
    // The order of the raises is the stacking order: the pad ends above the top buttons, and the
    // left and right buttons are raised later, above the pad.
    m_pLayoutBtn->raise();
    m_pTopBtn->raise();
    m_pLayoutArrow->raise();
    m_pShowPadBtn->raise();
    m_pHidePadBtn->raise();
    m_pOrderSide->raise();
    DoSetSymbol();
    layoutCharts();
    m_pLeftBtn->raise();
    m_pRightBtn->raise();
    // The frame depends on the layout as well as on the pick, so the same chart is selected again
    // to redraw it.
    selectChart(m_nCurrentChart);
}

void CChartPanel::selectChart(int chart)
{
    const QString color = uicore::CUIResMgr::getInstance()->colorString(QStringLiteral("clr_text_hover_color"));
    for (auto it = m_mapItem.cbegin(); it != m_mapItem.cend(); ++it) {
        // A single chart has no frame, as there is nothing to tell it apart from.
        const bool framed = it.key() == chart && !(m_nLayout == 1 && chart == 1);
        it.value()->setStyleSheet(QStringLiteral("border:%1px solid %2;").arg(framed ? 1 : 0).arg(color));
    }
    // Numbers outside 2 to 4 become 1, so the current chart is one of the four from here on. Page
    // name and number are set together because setIntervalByKey uses the name and SetIntraday uses
    // both.
    if (chart < 2 || chart > 4) {
        chart = 1;
    }
    m_strCurrentPage = pageName(chart);
    m_nCurrentChart = chart;
}

// Notes which chart the user pressed on, and passes the event on in every case, so the page still
// gets its click. Objects without a name are skipped.
bool CChartPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible() && !watched->objectName().isEmpty()) {
        // Only presses in this panel's own window: a popup or dialog over the charts is not a pick.
        const auto* widget = qobject_cast<QWidget*>(watched);
        const auto* window = qobject_cast<QWindow*>(watched);
        // Qt delivers a press to the native window as well as to widgets, so the watched object
        // may be either kind, and each is compared with this panel's window in its own way.
        const bool ours = (widget != nullptr && widget->window() == this->window()) ||
                          (window != nullptr && window == this->window()->windowHandle());
        if (ours) {
            // The event's own position belongs to the watched object. The global position is
            // mapped to the panel, whose coordinates the item geometries use.
            const QPoint point = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPos());
            for (auto it = m_mapItem.cbegin(); it != m_mapItem.cend(); ++it) {
                if (it.value()->isVisible() && it.value()->geometry().contains(point)) {
                    selectChart(it.key());
                    break;
                }
            }
        }
    }
    return ITradeDockableWidget::eventFilter(watched, event);
}

void CChartPanel::resizeEvent(QResizeEvent* event)
{
    const int width = this->width();
    const int height = this->height();
    m_pBackground->setGeometry(rect());
    layoutCharts();
    // Each button takes its place from the one before, so the order matters. With width 800 and
    // buttons 16 wide, the top button is at 774, the arrow at 748, the layout button at 728 and
    // the pad buttons at 702.
    m_pTopBtn->move(width - 26, 10);
    m_pRightBtn->move(0, height - 120);
    m_pLeftBtn->move(width - 16, height - 120);
    m_pLayoutArrow->move(m_pTopBtn->x() - m_pTopBtn->width() - 10, 16);
    m_pLayoutBtn->move(m_pLayoutArrow->x() - m_pLayoutArrow->width() - 4, 10);
    m_pShowPadBtn->move(m_pLayoutBtn->x() - m_pLayoutBtn->width() - 10, 10);
    m_pHidePadBtn->move(m_pShowPadBtn->pos());
    // A pad the user has moved keeps its relative place: x 400 in a width of 1000 becomes 200 in a
    // width of 500. The size tests prevent a division by zero and leave the first resize to the
    // default place.
    if (m_pOrderSide->isMovedByUser() && m_lastSize.width() > 0 && m_lastSize.height() > 0) {
        int x = m_pOrderSide->x() * width / m_lastSize.width();
        int y = m_pOrderSide->y() * height / m_lastSize.height();
        // Pulls the pad back when it would reach past the right edge; the height test below does
        // the same for the bottom.
        if (width - x < m_pOrderSide->width()) {
            x = width - m_pOrderSide->width();
        }
        if (height - y < m_pOrderSide->height()) {
            y = height - m_pOrderSide->height();
        }
        m_pOrderSide->move(x, y);
    } else {
        // The default place follows the hide button: with that button at 702, x is 702 - 16 - 306
        // = 380.
        m_pOrderSide->move(m_pHidePadBtn->x() - m_pHidePadBtn->width() - 306, 0);
    }
    // Stored after the scaling above, which still needs the former size.
    m_lastSize = size();
    ITradeDockableWidget::resizeEvent(event);
}

// --- instrument and subscriptions ------------------------------------------------------------

void CChartPanel::slotInstrumentDataChange(data::IMessagePtr dataPtr)
{
    // The slot takes any message; one that is not an instrument, or is null, fails the cast and is
    // ignored.
    if (auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(dataPtr)) {
        SetCode(std::move(instrument));
    }
}

// Works on m_pInstrument, so an unsubscribe must run while the old instrument is still stored.
void CChartPanel::subscribeKlines(bool subscribe)
{
    for (pbq::KLinePeriodType period : kPeriods) {
        m_pHelper->subscribeKData(m_pInstrument, period, subscribe);
    }
}

// Dereferences m_pInstrument, so callers must have checked it. The session type is passed in
// because onTVCommunicateMsg handles the old and the new session side by side.
void CChartPanel::subscribeMinutes(int sessionType, bool subscribe)
{
    m_pHelper->subscribeKMinData(m_pInstrument->base().instr_code(), m_pInstrument->base().exchange(), subscribe,
                                 sessionType);
}

// Each step of the lookup may come up empty, and then the instrument goes to the pad unchanged.
std::shared_ptr<norva::common::InstrumentInfo> CChartPanel::padInstrument(
    const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    // The pad trades what the futures ticket trades: a main contract's month, priced as its own.
    const auto center = uicore::sellOrBuyDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    const auto traded = contracts ? contracts->findTradedContract(instrument) : nullptr;
    return traded ? traded : instrument;
}

// Switches the panel to another instrument; null leaves the current one in place. The pad may get
// a different contract from the charts, which keep the instrument passed in. The pad is shown
// again here even if the user had hidden it.
void CChartPanel::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    m_pOrderSide->show();
    m_pOrderSide->setInstrument(padInstrument(instrument));
    m_pShowPadBtn->setEnabled(true);
    m_pShowPadBtn->hide();
    m_pHidePadBtn->setEnabled(true);
    m_pHidePadBtn->show();

    double start = utils::GetTickCountMs();
    // Must come before m_pInstrument is replaced, since both helpers read the instrument from
    // there. Otherwise the new instrument would be unsubscribed and the old one would stay
    // subscribed.
    if (m_pInstrument && m_bSubscribed) {
        subscribeKlines(false);
        subscribeMinutes(m_nSessionType, false);
        m_bSubscribed = false;
    }
    NLOG_INFO << "****SetCode " << instrument->base().instr_code() << "****";
    NLOG_DEBUG << " unsub op:" << utils::GetTickCountMs() - start;
    // The move empties the parameter, so the log line above has to read it first.
    m_pInstrument = std::move(instrument);
    bool anyReady = false;
    for (bool ready : m_mapReady) {
        anyReady = anyReady || ready;
    }
    // With no page ready, nothing is subscribed yet. The first ready report calls subData, which
    // then picks up the instrument stored here.
    if (anyReady) {
        start = utils::GetTickCountMs();
        subData();
        NLOG_DEBUG << " sub op:" << utils::GetTickCountMs() - start;
    }
}

void CChartPanel::subData()
{
    if (!m_pInstrument) {
        return;
    }
    double start = utils::GetTickCountMs();
    // Every ready report comes here; the instrument's periods are held once until it changes.
    if (!m_bSubscribed) {
        subscribeKlines(true);
    }
    NLOG_DEBUG << " sub op:" << utils::GetTickCountMs() - start;
    // Unlike the subscriptions, this query goes out on each call, and its reply replaces the
    // stored minute bars of the session.
    m_pHelper->queryKMinData(m_pInstrument->base().exchange(), m_pInstrument->base().instr_code(), m_nSessionType);
    // The flag is set only after both kinds are subscribed. It was tested above for the K-lines,
    // so setting it earlier would skip the minute bars.
    if (!m_bSubscribed) {
        subscribeMinutes(m_nSessionType, true);
        m_bSubscribed = true;
    }
    start = utils::GetTickCountMs();
    DoSetSymbol();
    NLOG_DEBUG << " set symbol op:" << utils::GetTickCountMs() - start;
}

// Sends the current instrument to each ready page with that page's own interval, and records its
// precision in the helper. It may be called at any time: without an instrument it does nothing.
void CChartPanel::DoSetSymbol()
{
    if (!m_pInstrument) {
        return;
    }
    const QString symbol = symbolOf(*m_pInstrument);
    local::g_useDefaultKlinePeriod = false;
    // Turns decimal places into a scale: a precision of 3 gives 1000.
    const int priceScale = static_cast<int>(uicore::powerOfTen(m_pInstrument->precision()));
    const int productType = tradehelper::isUsExchange(m_pInstrument->base().exchange()) ? 1 : 0;
    int chart = 0;
    for (auto it = m_mapReady.cbegin(); it != m_mapReady.cend(); ++it) {
        // The chart number is the page's position in the map, so pages that are not ready must be
        // counted too. This holds because pages enter from chart 1 upwards without gaps and their
        // entries are not removed.
        ++chart;
        if (!it.value()) {
            continue;
        }
        if (!m_mapInterval.contains(chart)) {
            m_mapInterval.insert(chart, QString());
        }
        const QString interval = m_mapInterval.value(chart);
        NLOG_INFO << " cli name:" << it.key().toStdString() << " code:" << symbol.toStdString()
                  << " R:" << interval.toStdString();
        qDebug() << "$$$$$:" << it.key() << symbol << interval;
        m_pServer->setSymbol(it.key(), m_pInstrument, interval, priceScale, productType);
    }
    m_pHelper->setPrecision(symbol.toStdString(), static_cast<int>(m_pInstrument->precision()));
    NLOG_DEBUG << " " << m_pInstrument->ShortDebugString();
}

// --- pages -----------------------------------------------------------------------------------

bool CChartPanel::allPagesReady() const
{
    for (bool ready : m_mapReady) {
        if (!ready) {
            return false;
        }
    }
    return true;
}

// Handles a page's report that it has loaded. A page normally reports at least twice: the first
// report is answered with a language, which sets it back to not ready, and a later one finds the
// language settled and leaves it ready. A name that is not in the map is ignored.
void CChartPanel::slotChartViewReady(QString msg)
{
    qDebug() << "__________________________slotChartViewReady_____________";
    for (auto it = m_mapReady.cbegin(); it != m_mapReady.cend(); ++it) {
        NLOG_DEBUG << " cli name:" << it.key().toStdString() << " ready:" << it.value();
    }
    if (!m_mapReady.contains(msg)) {
        return;
    }
    NLOG_INFO << " chart page ready: " << msg.toStdString();
    // Must precede subData, because DoSetSymbol skips pages that are not marked ready.
    m_mapReady[msg] = true;
    subData();

    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // -1 from settings not open yet: the pages know 0 (red rises) and 1 only.
    const int upColor = settings != nullptr && settings->getUpColor() == 1 ? 1 : 0;
    // Colours wait until all pages are ready and then go to all of them and to the pad. The theme
    // below goes to the open views on each report.
    if (allPagesReady()) {
        for (auto it = m_mapReady.cbegin(); it != m_mapReady.cend(); ++it) {
            m_pServer->setUpColor(it.key(), upColor);
        }
        m_pOrderSide->setRiseFallMode(upColor);
    }
    if (const cfg::CUserConfigureItem* user = cfg::CConfigureMgr::getInstance()->getUserItem()) {
        ChangeTheme(user->getSkin() == 1);
    }
    // If all pages are ready, this pushes the language to all of them and takes them off the
    // waiting set, so the removal below finds nothing. If some are still loading it returns early,
    // and this page gets its language below.
    if (m_bFirstReady) {
        ChangeLan(languageName(currentLanguage()), false);
    }
    // A page loaded later (a view made again after its release, another chart of the layout)
    // speaks the interface's language too, over every instrument and period it is given.
    if (m_pagesWithoutLanguage.remove(msg)) {
        m_pServer->setLan(msg, languageName(currentLanguage()));
        // The page is not ready again until its next report. By then its name is out of the set,
        // so the language is not sent a second time and the exchange ends.
        m_mapReady[msg] = false;
    }
    // Happens once per panel, on the first report of this page. Without a system configuration the
    // resolution is "1D".
    if (msg == QLatin1String("index0") && m_bFirstReady) {
        const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
        const bool mt5 = system != nullptr && system->getIsShowMt5();
        m_pServer->setResolution(QStringLiteral("index0"), mt5 ? QStringLiteral("1") : QStringLiteral("1D"));
        m_bFirstReady = false;
    }
}

// Unforced, the push happens once and only when all pages are ready. Forced, it skips both tests
// and leaves m_bLanPushed as it was.
void CChartPanel::ChangeLan(const QString& language, bool force)
{
    if (!force) {
        if (m_bLanPushed || !allPagesReady()) {
            return;
        }
        m_bLanPushed = true;
    }
    for (auto it = m_mapReady.begin(); it != m_mapReady.end(); ++it) {
        NLOG_INFO << " cli name:" << it.key().toStdString() << " ready:" << it.value()
                  << " lan:" << language.toStdString();
        m_pServer->setLan(it.key(), language);
        // A page still loading misses this push: it gets its language when it is ready.
        if (it.value()) {
            m_pagesWithoutLanguage.remove(it.key());
        }
        // Until the page reports ready again, DoSetSymbol passes it over. That report brings the
        // symbol back through subData.
        it.value() = false;
    }
}

void CChartPanel::ChangeUpColor(int mode, bool force)
{
    // Leaving early also leaves the pad unchanged. slotChartViewReady sends the stored colour
    // setting to the pages and the pad once all are ready.
    if (!force && !allPagesReady()) {
        return;
    }
    for (auto it = m_mapReady.cbegin(); it != m_mapReady.cend(); ++it) {
        m_pServer->setUpColor(it.key(), mode);
    }
    m_pOrderSide->setRiseFallMode(mode);
}

// The script runs asynchronously in the page, and its result is not collected.
void CChartPanel::runInView(QWebEngineView* view, const QString& script)
{
    view->page()->runJavaScript(script);
}

// The call reads like onThemesChanged("THEME_WHITE","C:/app"); with the folder that holds the
// pages. It goes to all open views, whether they have reported ready or not.
void CChartPanel::ChangeTheme(bool white)
{
    const QString script = scriptCall(QStringLiteral("onThemesChanged"),
                                      QJsonArray{white ? QStringLiteral("THEME_WHITE") : QStringLiteral("THEME_BLACK"),
                                                 applicationFolder()});
    for (QWebEngineView* view : m_mapView) {
        runInView(view, script);
    }
}

void CChartPanel::updateSkin()
{
    ITradeDockableWidget::updateSkin();
    const QColor background = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_bk"));
    for (QWebEngineView* view : m_mapView) {
        view->page()->setBackgroundColor(background);
    }
    const int theme = uicore::CUIResMgr::getInstance()->theme();
    // A theme number other than 0 or 1 leaves the pages as they are.
    if (theme == 1) {
        ChangeTheme(true);
    } else if (theme == 0) {
        ChangeTheme(false);
    }
}

// The texts are translated anew on each call, so they follow the language in force. The ids must
// match those given to the selector in buildPanel.
void CChartPanel::retranslateUi()
{
    const struct
    {
        int id;
        QString text;
    } texts[] = {{1, tr("一图组合")}, {2, tr("二图组合")}, {4, tr("四图组合")}};
    for (const auto& entry : texts) {
        if (CSelectorItem* item = m_pLayoutSelector->findItem(entry.id)) {
            item->setText(entry.text);
        }
    }
    // Forced, because the language has changed and the single unforced push may already be spent.
    ChangeLan(languageName(currentLanguage()), true);
}

void CChartPanel::setIntervalByKey(int key)
{
    const QString interval = intervalOfKey(key);
    // Key 6 gives "1D", and the day period is remembered as the chart period before the selected
    // page switches to it.
    if (const int period = periodOfInterval(interval)) {
        bussiness::setChartKlinePeriod(period);
    }
    m_pServer->setResolution(m_strCurrentPage, interval);
}

// Acts on the picked chart and does nothing while that chart has no view. The type goes in as a
// bare number, as in handleSetIntraday(1); and the page then gets its language again.
void CChartPanel::SetIntraday(int type)
{
    QWebEngineView* view = m_mapView.value(m_nCurrentChart, nullptr);
    if (view == nullptr) {
        return;
    }
    runInView(view, scriptCall(QStringLiteral("handleSetIntraday"), QJsonArray{type}));
    m_pServer->setLan(m_strCurrentPage, languageName(currentLanguage()));
}

void CChartPanel::slotCrossHairMoved(QString jsonData)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(jsonData.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        NLOG_ERR << " onCrossHairMoved error: " << error.errorString().toStdString();
        return;
    }
    const QJsonObject object = document.object();
    Q_UNUSED(object.value(QStringLiteral("time")));
    Q_UNUSED(object.value(QStringLiteral("price")));
}

// Handles two kinds of page message and drops the rest. A text that is not a JSON object, or has
// no function name, ends here without effect.
void CChartPanel::onTVCommunicateMsg(QString client, QString msg)
{
    // Page texts are UTF-8 on the socket and arrive here decoded.
    const QJsonDocument document = QJsonDocument::fromJson(msg.toUtf8());
    if (!document.isObject()) {
        return;
    }
    const QJsonObject object = document.object();
    const QString function = object.value(QStringLiteral("function")).toString();
    if (function == QLatin1String("onVisibleRangeChanged")) {
        // Forwarded only for a page the panel knows.
        if (m_mapReady.contains(client)) {
            m_pServer->passVisibleRangeChange(client, msg);
        }
        return;
    }
    if (function != QLatin1String("onIntradayChange")) {
        return;
    }
    // A missing or non-numeric type reads as 0.
    const int type = object.value(QStringLiteral("type")).toInt();
    if (type != m_nSessionType) {
        if (m_pInstrument && m_bSubscribed) {
            // The new session is subscribed before the old one is dropped, so the instrument is
            // not left without minute bars in between. If nothing is subscribed yet, storing the
            // type is enough, since subData uses it.
            subscribeMinutes(type, true);
            subscribeMinutes(m_nSessionType, false);
        }
        m_nSessionType = type;
    }
    const QString interval = object.value(QStringLiteral("klineInterval")).toString();
    if (interval == QLatin1String("realtime")) {
        deliverMsg(uicore::msg::MsgCommand, kIntradayCommandId, static_cast<std::uint32_t>(m_nSessionType), QString(),
                   nullptr);
    }
    static const QStringList s_pages{QStringLiteral("index0"), QStringLiteral("index1"), QStringLiteral("index2"),
                                     QStringLiteral("index3")};
    // The position in the list plus 1 is the chart number: "index2" is at position 2 and stands
    // for chart 3. The recorded interval goes out with the next symbol, so the page keeps the
    // user's choice.
    const int index = s_pages.indexOf(client);
    if (index >= 0) {
        m_mapInterval.insert(index + 1, interval);
    }
    if (m_mapReady.contains(client)) {
        m_pServer->passIntradayChange(client, msg);
    }
}

// --- own buttons -----------------------------------------------------------------------------

bool CChartPanel::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand) {
        switch (w) {
        case kLayoutButtonId:
        case kLayoutArrowId: {
            const QPoint origin = m_pLayoutBtn->mapToGlobal(QPoint(0, 0));
            // Centres the selector under the two buttons: with both 16 wide and a gap of 4, the
            // middle is 18 from the left edge. With that edge at 1000 and a selector 90 wide, x is
            // 1018 - 45 = 973.
            const int x = (m_pLayoutBtn->width() + m_pLayoutArrow->width() + 4) / 2 + origin.x() -
                          m_pLayoutSelector->width() / 2;
            m_pLayoutSelector->move(x, origin.y() + m_pLayoutBtn->height() + 10);
            m_pLayoutSelector->show();
            break;
        }
        case kTopButtonId:
            m_bTopToggle = !m_bTopToggle;
            m_pTopBtn->setImage(m_bTopToggle ? QStringLiteral("ico_do_hide_bottom") : QStringLiteral("ico_do_hide_top"),
                                4);
            break;
        case kRightButtonId:
            m_bRightToggle = !m_bRightToggle;
            m_pRightBtn->setImage(m_bRightToggle ? QStringLiteral("norva_icon_left") : QStringLiteral("norva_icon_right"),
                                  4);
            break;
        case kLeftButtonId:
            m_bLeftToggle = !m_bLeftToggle;
            m_pLeftBtn->setImage(m_bLeftToggle ? QStringLiteral("norva_icon_right") : QStringLiteral("norva_icon_left"),
                                 4);
            break;
        // This case and the next keep one rule: the show button is visible when the pad is hidden,
        // and the hide button when the pad is shown.
        case kShowPadId:
            m_pShowPadBtn->hide();
            m_pOrderSide->show();
            m_pHidePadBtn->show();
            break;
        case kHidePadId:
            m_pShowPadBtn->show();
            m_pOrderSide->hide();
            m_pHidePadBtn->hide();
            break;
        default:
            break;
        }
    }
    // The base class receives each message, including the button commands handled above.
    return ITradeDockableWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
