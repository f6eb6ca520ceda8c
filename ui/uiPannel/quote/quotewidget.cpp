/*
 * Builds the quote dock as two levels of tabs, markets and under them category pages, and passes
 * refreshes, setting changes, language and skin on to the pages. initUi makes the pages through
 * m_maker and keeps them by tab id in m_pages, with their tabs in m_mapTabPages; forEachPage then
 * reaches them by kind. Tab changes arrive in handleMsg, which leads them to the IPO page's web
 * view and to the agreement gate of the US and global futures markets. The disclaimer strip shares
 * the market row's width, so a change of size, text, skin or market places it anew.
 */
#include "ui/uiPannel/quote/quotewidget.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "bussiness/bussiness_center.h"
#include "bussiness/http_client_base/http_base.h"
#include "bussiness/localData/cache_strategies.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/common/h5helper.h"
#include "ui/uiPannel/quote/quote_disclaimer_widget.h"

using norva::pylon::data::IMessagePtr;
using norva::pylon::ui::QuotePage;
using norva::pylon::ui::QuotePageKind;
using norva::pylon::ui::QuotePageMaker;
using norva::pylon::ui::QuotePageInfo;
using norva::pylon::uicore::CBaseTabPage;
using norva::pylon::uicore::CImageWidget;
using norva::pylon::uicore::CStandardTabControl;
using norva::pylon::uicore::CUIResMgr;

namespace {

constexpr int kPanelFlags = 512;
constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextSingleLine;  // 384

// Market tab ids in tab order, with the icon of each.
struct MarketTab
{
    int tabId;
    const char* text;
    const char* icon;
};

// The order here is the order of the tabs, and kHkIndex, kUsIndex and kGlobalFuturesIndex are
// positions in it: moving an entry means changing them too. 6000 stands last because it may be
// hidden and a hidden tab still keeps its place.
const MarketTab kMarkets[] = {
    {1000, QT_TRANSLATE_NOOP("CQuoteWidget", "自选"), "norva_market_ico_optional_mini"},
    {2000, QT_TRANSLATE_NOOP("CQuoteWidget", "港股"), "norva_market_ico_hkstock_mini"},
    {3000, QT_TRANSLATE_NOOP("CQuoteWidget", "美股"), "norva_trading_ico_us_mini"},
    {4000, QT_TRANSLATE_NOOP("CQuoteWidget", "香港期货"), "norva_market_ico_fut_mini"},
    {5000, QT_TRANSLATE_NOOP("CQuoteWidget", "环球期货"), "norva_market_ico_INTF_mini"},
    {7000, QT_TRANSLATE_NOOP("CQuoteWidget", "期权"), "norva_market_ico_opt"},
    {6000, QT_TRANSLATE_NOOP("CQuoteWidget", "外汇"), "norva_market_ico_MT5_mini"},
};

constexpr int kMarketTabSpacing = 40;
// A narrow dock draws its market tabs closer, down to touching, for them and the disclaimer to fit:
// at the window's least width the English row reads whole only so.
constexpr int kMarketTabNarrowestSpacing = 0;
constexpr int kDisclaimerRight = 10;  // from the frame's right edge
constexpr int kDisclaimerGap = 16;    // from the last market tab
constexpr int kDisclaimerTop = 5;

// Positions counted from 0, as the tab change messages give them: 2000 is at 1, 3000 at 2 and 5000
// at 4 of the market row.
constexpr int kHkIndex = 1;
constexpr int kUsIndex = 2;
constexpr int kGlobalFuturesIndex = 4;
// A position in the Hong Kong category row, not the market row. It has to be where page 2008
// lands, so it counts on the pages before it in that row being built.
constexpr int kIpoIndex = 7;
constexpr int kIpoTabId = 2008;
constexpr int kIpoLoginFormId = 999;

// Market names are searched first, so 7000, which is both a market and a page, takes its text from
// kMarkets. The text is translated at each call, which lets retranslateUi use this again after a
// language change; an unknown id gives an empty string.
QString textOfTab(int tabId)
{
    for (const MarketTab& market : kMarkets) {
        if (market.tabId == tabId) {
            return QCoreApplication::translate("CQuoteWidget", market.text);
        }
    }
    const QuotePageInfo* info = norva::pylon::ui::findQuotePageInfo(tabId);
    return info != nullptr ? QCoreApplication::translate("CQuoteWidget", info->text) : QString();
}

// A negative size from the resources becomes 0, so that it cannot turn into a negative margin.
int sizeOf(const char* key)
{
    return std::max(0, CUIResMgr::getInstance()->size(QLatin1String(key)));
}

void applyCategoryLook(CBaseTabPage* page)
{
    page->setSelectedBgImage(QStringLiteral("img_tab_page_top_i"), 2, 28, 8, 20);
    page->setBgImage(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20);
    page->setContentMargins(sizeOf("siz_tab_widget_space_left"), sizeOf("siz_tab_widget_space_top"),
                            sizeOf("siz_tab_widget_space_right"), sizeOf("siz_tab_widget_space_bottom"));
    page->setSeparatorImage(QStringLiteral("norva_line_hor"), 2, 4, 0, 1);
}

void applyMarketLook(CBaseTabPage* page, const QString& iconKey)
{
    page->setIcon(iconKey, 1);
    page->setIconMargins(sizeOf("size_quote_tab_icon_x_space"), sizeOf("size_quote_tab_icon_t_space"),
                         sizeOf("size_quote_tab_icon_y_space"), sizeOf("size_quote_tab_icon_b_space"));
    page->setTextMargins(sizeOf("size_quote_tab_header_x_space"), sizeOf("size_quote_tab_header_t_space"),
                         sizeOf("size_quote_tab_header_y_space"), sizeOf("size_quote_tab_header_b_space"));
    page->setSelectedBgImage(QStringLiteral("clr_table_header_active"), 2, 28, 8, 20);
    page->setNormalBgImage(QStringLiteral("clr_table_header_inactive"), 2, 28, 8, 20);
    page->setContentMargins(0, 2, 0, 0);
    page->setSeparatorImage(QStringLiteral("norva_line_hor"), 2, 4, 0, 1);
    page->setUnderline(true, QStringLiteral("clr_tab_active_under_line"), QStringLiteral("clr_tab_inactive_under_line"));
}

// Without a system configuration the forex tabs stay hidden.
bool showsForex()
{
    const auto* system = norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr && system->getIsShowMt5();
}

// Keeps the query, user name, password and fragment of an address out of the log; the scheme, host
// and path remain.
QString urlForLog(const QUrl& url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

}  // namespace

// Returned by reference, so an assignment changes the limit for every dock in the process. It
// takes effect at the next fetch, as a running one has its timers set already.
int& CQuoteWidget::agreementTimeoutMs()
{
    static int timeout = 30000;
    return timeout;
}

// One set shared by all docks. The first three callbacks start empty and are filled in from
// outside, so their callers test them first; the warning has a default message box.
QuoteDockDialogs& CQuoteWidget::dialogs()
{
    static QuoteDockDialogs instance{
        {},
        {},
        {},
        [](QWidget* parent, const QString& text) {
            norva::pylon::uicore::CMessageBox::warning(parent, QString(), tr("提示"), text);
        },
    };
    return instance;
}

CQuoteWidget::CQuoteWidget(int constructionNumber, QWidget* parent)
    : CQuoteWidget(constructionNumber, &norva::pylon::ui::makeQuotePage, parent)
{
}

// Takes the maker of the pages as an argument, so a caller can supply other pages than
// makeQuotePage does. initUi calls m_maker, which therefore has to be set before the body runs.
CQuoteWidget::CQuoteWidget(int constructionNumber, QuotePageMaker maker, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("quoterList"), constructionNumber, kPanelFlags, parent),
      m_maker(std::move(maker))
{
    setObjectName(QStringLiteral("quoterList"));
    const double start = norva::pylon::utils::GetTickCountMs();
    initUi();
    NLOG_DEBUG << "CQuoteWidget::CQuoteWidget time = " << norva::pylon::utils::GetTickCountMs() - start << "msec.";
}

CQuoteWidget::~CQuoteWidget()
{
    if (m_pAgreementReply) {
        // abort emits finished at once, which would run finishFuturesAgreement on a widget already
        // being destroyed; the disconnect has to come first.
        m_pAgreementReply->disconnect(this);
        m_pAgreementReply->abort();
    }
    m_mapTabPages.clear();
}

// Lays out the background, the rounded frame and the market row, then adds one market after
// another with its pages. The disclaimer strip is a child of the frame outside its layout, because
// placeDisclaimer positions it by hand.
void CQuoteWidget::initUi()
{
    m_pBackground = new CImageWidget(QStringLiteral("norva_bg_under"), 2, 5, 2, 5, this);
    setContentWidget(m_pBackground, true, 0, 0, 0, 0);
    auto* layout = new QVBoxLayout(m_pBackground);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 20, 20, 11);

    m_pPanelFrame = new CImageWidget(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20, m_pBackground);
    m_pPanelFrame->setObjectName(QStringLiteral("quote_panel_frame"));
    auto* frameLayout = new QVBoxLayout(m_pPanelFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    m_pMarketTabCtrl = new CStandardTabControl(m_pPanelFrame);
    m_pMarketTabCtrl->setObjectName(QStringLiteral("quote_market_row"));
    m_pMarketTabCtrl->setId(kMarketRowId);
    m_pMarketTabCtrl->setTabSpacing(kMarketTabSpacing);
    frameLayout->addWidget(m_pMarketTabCtrl);
    layout->addWidget(m_pPanelFrame);

    m_pDisclaimer = new CQuoteDisclaimerWidget(kDisclaimerId, m_pPanelFrame);

    m_mapTabPages.clear();
    for (const MarketTab& market : kMarkets) {
        // The option board is a market tab and a page in one, so it has no category row.
        if (market.tabId == 7000) {
            addMarketTab(7000, nullptr);
            continue;
        }
        CStandardTabControl* row = addMarket(market.tabId, market.icon);
        for (const QuotePageInfo& info : norva::pylon::ui::quotePageInfos()) {
            // A page belongs to the market with the same thousands: 2008 / 1000 and 2000 / 1000
            // are both 2. The pages keep the table's order within their row.
            if (info.tabId / 1000 == market.tabId / 1000) {
                addCategoryPanel(info.tabId, row);
            }
        }
    }
    // The hot-spot boards sit closer under their row.
    for (const int board : {2001, 3001}) {
        if (CBaseTabPage* page = m_mapTabPages.value(board)) {
            page->setContentMargins(0, 2, 0, 0);
        }
    }

    const bool forex = showsForex();
    // 6000 is the whole forex market, 1007 a single page in the first market's row; both follow
    // the one setting, read here once.
    for (const int id : {6000, 1007}) {
        if (CBaseTabPage* page = m_mapTabPages.value(id)) {
            page->setVisible(forex);
            // A hidden tab keeps its place at the row's end: it must not take presses there.
            page->setInteractive(forex);
        }
    }
}

CStandardTabControl* CQuoteWidget::addMarket(int tabId, const char* iconKey)
{
    auto* row = new CStandardTabControl(this);
    row->setObjectName(QStringLiteral("quote_category_row_%1").arg(tabId));
    // Only this category row gets an id, because handleMsg has to recognise its tab changes to
    // drive the IPO page.
    if (tabId == 2000) {
        row->setId(kHkRowId);
        m_pHKTabCtrl = row;
    }
    m_categoryRows.insert(tabId, row);
    // The tab has to exist in m_mapTabPages before the next line looks it up to style it.
    addMarketTab(tabId, row);
    applyMarketLook(m_mapTabPages.value(tabId), QLatin1String(iconKey));
    return row;
}

// Adds one tab to the market row. For 7000 the tab's content is the option board itself, made here
// and registered as a page, and row is unused; for the others it is a frame around the category
// row, whose pages addCategoryPanel registers later.
void CQuoteWidget::addMarketTab(int tabId, CStandardTabControl* row)
{
    CBaseTabPage* page = nullptr;
    if (tabId == 7000) {
        const QuotePageInfo* info = norva::pylon::ui::findQuotePageInfo(7000);
        // Relies on the page table having an entry for 7000.
        QuotePage board = m_maker(*info, this);
        // The rounded panel of the other markets' pages, stretched as a nine-grid over the board: as a
        // plain image it stood at its own small size above the board's first caption.
        if (auto* image = qobject_cast<CImageWidget*>(board.widget)) {
            image->setGridImage(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20);
        }
        if (board.connectDataChange) {
            board.connectDataChange(this, [this](IMessagePtr data) { slotDataChange(std::move(data)); });
        }
        m_pages.insert(7000, board);
        m_pageOrder.append(7000);
        page = m_pMarketTabCtrl->addTabPage(textOfTab(7000), kTextFlags, board.widget);
        // The order matters: the market look replaces the selected image and the content margins
        // set by the category look, while the rounded page background stays.
        applyCategoryLook(page);
        applyMarketLook(page, QStringLiteral("norva_market_ico_opt"));
    } else {
        auto* frame = new CImageWidget(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20, this);
        frame->setObjectName(QStringLiteral("quote_market_page_%1").arg(tabId));
        frame->setContentWidget(row, true, 0, 0, 0, 0);
        page = m_pMarketTabCtrl->addTabPage(textOfTab(tabId), kTextFlags, frame);
    }
    page->setObjectName(QStringLiteral("quote_tab_%1").arg(tabId));
    applyTextStyle(page);
    m_mapTabPages.insert(tabId, page);
}

void CQuoteWidget::addCategoryPanel(int tabId, CStandardTabControl* row)
{
    const QuotePageInfo* info = norva::pylon::ui::findQuotePageInfo(tabId);
    if (info == nullptr) {
        return;
    }
    QuotePage panel = m_maker(*info, this);
    // A page that could not be made gets no tab and no entry in the maps, so later calls pass it
    // by. The tabs after it then stand one position further left.
    if (panel.widget == nullptr) {
        NLOG_ERR << " no page for quote category " << tabId;
        return;
    }
    // The data signals of the separate pages are gathered into the dock's single sigDataChange;
    // the dock as context ends the connection when it goes.
    if (panel.connectDataChange) {
        panel.connectDataChange(this, [this](IMessagePtr data) { slotDataChange(std::move(data)); });
    }
    m_pages.insert(tabId, panel);
    m_pageOrder.append(tabId);
    CBaseTabPage* page = row->addTabPage(textOfTab(tabId), kTextFlags, panel.widget);
    page->setObjectName(QStringLiteral("quote_tab_%1").arg(tabId));
    m_mapTabPages.insert(tabId, page);
    applyCategoryLook(page);
    applyTextStyle(page);
}

void CQuoteWidget::applyTextStyle(CBaseTabPage* page)
{
    if (page == nullptr) {
        return;
    }
    page->setTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_14"),
                       QStringLiteral("clr_table_header_inactive"), QStringLiteral("fnt_14"), kTextFlags);
    page->setHoverTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_14"));
}

CStandardTabControl* CQuoteWidget::categoryRow(int marketTabId) const
{
    return m_categoryRows.value(marketTabId);
}

QWidget* CQuoteWidget::pageWidget(int tabId) const
{
    return m_pages.value(tabId).widget;
}

QWidget* CQuoteWidget::panelFrame() const
{
    return m_pPanelFrame;
}

// Calls the pages whose kind is wanted in the order they were built, which m_pageOrder records.
// The page is passed by reference, and a callback it lacks is empty, so each caller tests before
// calling.
void CQuoteWidget::forEachPage(std::function<bool(QuotePageKind)> wanted, const std::function<void(QuotePage&)>& call)
{
    for (const int id : m_pageOrder) {
        const QuotePageInfo* info = norva::pylon::ui::findQuotePageInfo(id);
        auto it = m_pages.find(id);
        if (info != nullptr && it != m_pages.end() && wanted(info->kind)) {
            call(*it);
        }
    }
}

void CQuoteWidget::slotSettingDataChanged(int type, int value)
{
    // Every page, the forex ones included: a colour switch must not wait for a restart.
    forEachPage([](QuotePageKind) { return true; },
                [type, value](QuotePage& page) {
                    if (page.onSettingChanged) {
                        page.onSettingChanged(type, value);
                    }
                });
    // The pages have heard of the setting by now, so their texts are fetched again after they took
    // the new value.
    if (type == 5000005) {
        retranslateUi();
    }
}

// The flag is true only while the signal is being delivered, so receivers connected directly see
// it and a queued one would find it false again. It is reset to false, not to its earlier value.
void CQuoteWidget::slotDataChange(IMessagePtr dataPtr)
{
    norva::pylon::local::g_useDefaultKlinePeriod = true;
    emit sigDataChange(dataPtr);
    norva::pylon::local::g_useDefaultKlinePeriod = false;
}

// Null when page 2008 was not built or has no web calls; the callers test for it.
norva::pylon::ui::IIpoWebPage* CQuoteWidget::ipoPage() const
{
    return m_pages.value(kIpoTabId).ipo;
}

// Brings the Hong Kong market forward, then its IPO category. Only the tabs are switched here;
// onHkCategoryChanged makes and loads the web view.
void CQuoteWidget::slotIPOSubcription()
{
    m_pMarketTabCtrl->setCurrentIndex(kHkIndex);
    if (m_pHKTabCtrl != nullptr) {
        m_pHKTabCtrl->setCurrentIndex(kIpoIndex);
    }
}

void CQuoteWidget::slotIPOReleaseWeb()
{
    if (auto* ipo = ipoPage()) {
        ipo->releaseWeb();
    }
}

// Does nothing unless the IPO category is the selected one. createWeb returns false when a view
// still exists, and its page is then kept as the user left it rather than loaded again.
void CQuoteWidget::slotIPOCreateWeb()
{
    auto* ipo = ipoPage();
    if (m_bIpoTabCurrent && ipo != nullptr && ipo->createWeb()) {
        loadIpoPage(m_bIpoFirstLoad);
    }
}

QString CQuoteWidget::ipoLanguageText()
{
    return norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage() == 1
               ? QStringLiteral("zh-hant")
               : QStringLiteral("zh-hans");
}

// Builds the address from the configured one on the first load and from the remembered one later,
// which keeps the user's place in the page. Old values are removed before new ones are added, so
// no parameter appears twice: on a first load, the query port=1&a=2 with port 9000 and zh-hant
// becomes a=2&port=9000&lang=zh-hant.
QString CQuoteWidget::ipoPageUrl(bool firstLoad, const QString& configured, int port, const QString& remembered,
                                 const QString& language)
{
    QUrl url(firstLoad ? configured : remembered);
    QUrlQuery query(url);
    // A later load leaves the port in the remembered address alone and replaces the language only.
    if (firstLoad) {
        query.removeAllQueryItems(QStringLiteral("port"));
        query.addQueryItem(QStringLiteral("port"), QString::number(port));
    }
    query.removeAllQueryItems(QStringLiteral("lang"));
    query.addQueryItem(QStringLiteral("lang"), language);
    url.setQuery(query);
    return url.toString();
}

void CQuoteWidget::loadIpoPage(bool firstLoad)
{
    auto* ipo = ipoPage();
    if (ipo == nullptr) {
        return;
    }
    QString configured;
    if (const auto* system = norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()) {
        configured = QString::fromStdString(system->getSelfHkStockIpoUrl());
    }
    const auto helper = std::dynamic_pointer_cast<norva::pylon::ui::CH5Helper>(
        norva::pylon::bussiness::CBussinessCenter::getInstance()->getH5Helper());
    // Told a port the channel does not listen on yet, the page would reach whatever does (another
    // program's channel even): it loads once the channel listens.
    if (helper && !helper->isListening()) {
        // The flag keeps repeated calls during the wait from connecting again. It is cleared
        // before the load, so a later sigListening on the same connection does not load the page a
        // second time.
        if (!m_bIpoWaitsForChannel) {
            m_bIpoWaitsForChannel = true;
            connect(helper.get(), &norva::pylon::ui::CH5Helper::sigListening, this, [this, firstLoad] {
                if (m_bIpoWaitsForChannel) {
                    m_bIpoWaitsForChannel = false;
                    loadIpoPage(firstLoad);
                }
            });
        }
        return;
    }
    // Without a helper there is no channel to ask, and the first port of its range is used.
    const int port = helper ? helper->getPort() : norva::pylon::ui::CH5Helper::kFirstPort;
    ipo->loadUrl(ipoPageUrl(firstLoad, configured, port, ipo->currentUrl(), ipoLanguageText()));
}

// Creates the web view when the IPO category is entered and lets it go when another Hong Kong
// category is chosen. A quick return finds the old view still there, so createWeb gives false and
// nothing is reloaded.
void CQuoteWidget::onHkCategoryChanged(int index)
{
    auto* ipo = ipoPage();
    if (ipo == nullptr) {
        return;
    }
    if (index == kIpoIndex) {
        if (ipo->createWeb()) {
            loadIpoPage(m_bIpoFirstLoad);
        }
        // Cleared after the load above has used it: the first visit takes the configured address,
        // later ones the remembered one.
        m_bIpoFirstLoad = false;
        m_bIpoTabCurrent = true;
        return;
    }
    ipo->releaseWeb();
    m_bIpoTabCurrent = false;
}

// Leaves out the hot-spot pages, which have their own timer, the IPO web page and the option
// board.
void CQuoteWidget::refresh()
{
    forEachPage([](QuotePageKind kind) { return kind == QuotePageKind::Watchlist || kind == QuotePageKind::List; },
                [](QuotePage& page) {
                    if (page.refresh) {
                        page.refresh();
                    }
                });
}

// Refreshes the same pages as refresh does and the option board as well, whichever timer it was.
void CQuoteWidget::onTimerTick(int timerId)
{
    Q_UNUSED(timerId);
    forEachPage(
        [](QuotePageKind kind) {
            return kind == QuotePageKind::Watchlist || kind == QuotePageKind::List || kind == QuotePageKind::OptionBoard;
        },
        [](QuotePage& page) {
            if (page.refresh) {
                page.refresh();
            }
        });
}

// Sets the text of each tab from its id, hidden ones included, and lets the pages renew their own.
// The strip comes last, because its room depends on the new tab widths.
void CQuoteWidget::retranslateUi()
{
    for (auto it = m_mapTabPages.begin(); it != m_mapTabPages.end(); ++it) {
        it.value()->setText(textOfTab(it.key()));
    }
    forEachPage([](QuotePageKind) { return true; },
                [](QuotePage& page) {
                    if (page.retranslateUi) {
                        page.retranslateUi();
                    }
                });
    // An IPO page on screen follows the language.
    loadIpoPage(false);
    m_pDisclaimer->retranslateUi();
    // Other texts take other widths.
    placeDisclaimer();
}

// Styles are applied again because they are given as resource names, which may stand for other
// colours and fonts in the new skin.
void CQuoteWidget::updateSkin(int a, int b)
{
    // Every tab of every row; the pages, the futures, options and forex ones included.
    for (CBaseTabPage* page : qAsConst(m_mapTabPages)) {
        applyTextStyle(page);
        page->update();
    }
    forEachPage([](QuotePageKind) { return true; },
                [a, b](QuotePage& page) {
                    if (page.updateSkin) {
                        page.updateSkin(a, b);
                    }
                });
    m_pDisclaimer->updateSkin();
    placeDisclaimer();
}

// Right edge of the furthest tab that is not hidden, in the coordinates of the panel frame, so
// that rows at different depths can be compared. A row without such a tab gives 0.
int CQuoteWidget::tabsEnd(const CStandardTabControl* row) const
{
    int end = 0;
    for (int i = 0; i < row->count(); ++i) {
        const CBaseTabPage* page = row->page(i);
        if (!page->isHidden()) {
            const QRect tab = page->tabRect();
            end = qMax(end, page->mapTo(m_pPanelFrame, QPoint(tab.x() + tab.width(), 0)).x());
        }
    }
    return end;
}

// Draws the market tabs just close enough to end at right. It starts again from the full spacing
// each time, so the tabs spread out once there is room.
void CQuoteWidget::fitMarketTabs(int right)
{
    m_pMarketTabCtrl->setTabSpacing(kMarketTabSpacing);
    // Starts at -1 because n shown tabs have n - 1 gaps: seven tabs have 6, and six tabs, with
    // forex hidden, have 5.
    int gaps = -1;
    for (int i = 0; i < m_pMarketTabCtrl->count(); ++i) {
        gaps += m_pMarketTabCtrl->page(i)->isHidden() ? 0 : 1;
    }
    const int excess = tabsEnd(m_pMarketTabCtrl) - right;
    // The excess is divided among the gaps and rounded up, or a few pixels would stay over. With
    // 50 too many and 6 gaps each gives (50 + 5) / 6 = 9, so the spacing falls from 40 to 31 and
    // 54 are saved. Fewer than two shown tabs leave nothing to narrow.
    if (excess > 0 && gaps > 0) {
        m_pMarketTabCtrl->setTabSpacing(qMax(kMarketTabNarrowestSpacing, kMarketTabSpacing - (excess + gaps - 1) / gaps));
    }
}

// The strip keeps clear of the tabs beside it: whole in the market row's corner when the market
// tabs, drawn closer, leave it room; else at the end of the current market's category row (or the
// band where a board without categories has none) or the market row, whichever leaves more, cut
// to it; without room even for that it is not shown.
void CQuoteWidget::placeDisclaimer()
{
    const int right = m_pPanelFrame->width() - kDisclaimerRight;
    // Asks for tabs that end where a strip of full width and its gap begin. The tabs may still be
    // too wide at the narrowest spacing, so the room is measured afterwards.
    fitMarketTabs(right - CQuoteDisclaimerWidget::kFullWidth - kDisclaimerGap);
    int room = right - tabsEnd(m_pMarketTabCtrl) - kDisclaimerGap;
    int top = kDisclaimerTop;
    CBaseTabPage* market = m_pMarketTabCtrl->page(m_pMarketTabCtrl->currentIndex());
    // Finds the tab id from the page, then the category row from the id. The option board has no
    // row, and an unknown page gives -1, so both end with a null row.
    const CStandardTabControl* row = m_categoryRows.value(m_mapTabPages.key(market, -1));
    const CBaseTabPage* first = row != nullptr ? row->page(0) : nullptr;
    if (room < CQuoteDisclaimerWidget::kFullWidth && market != nullptr && market->widget() != nullptr) {
        // A board without categories (options) keeps that band above its selectors empty.
        int rowRoom = right;
        int rowTop = market->widget()->mapTo(m_pPanelFrame, QPoint(0, 0)).y();
        if (first != nullptr) {
            const QRect tab = first->tabRect();
            // Same sum as for the market row: with right at 990 and the last category tab ending
            // at 700, the room is 990 - 700 - 16 = 274.
            rowRoom = right - tabsEnd(row) - kDisclaimerGap;
            rowTop = first->mapTo(m_pPanelFrame, tab.topLeft()).y() + (tab.height() - m_pDisclaimer->height()) / 2;
        }
        // On equal room the strip stays in the market row.
        if (rowRoom > room) {
            // The market tabs then draw closer only as far as they need to read whole.
            fitMarketTabs(right);
            room = rowRoom;
            top = rowTop;
        }
    }
    const bool fits = room >= m_pDisclaimer->narrowestWidth();
    if (fits) {
        m_pDisclaimer->fitWidth(room);
        // Moved after fitWidth, since its left edge follows from the width it has just taken.
        m_pDisclaimer->move(right - m_pDisclaimer->width(), top);
        m_pDisclaimer->raise();
    }
    m_pDisclaimer->setVisible(fits);
}

void CQuoteWidget::resizeEvent(QResizeEvent* event)
{
    ITradeDockableWidget::resizeEvent(event);
    placeDisclaimer();
}

void CQuoteWidget::showEvent(QShowEvent* event)
{
    // Page 1001 is activated once, at the dock's first appearance; later shows only place the
    // strip again.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        QuotePage& all = m_pages[1001];
        if (all.setActive) {
            all.setActive(true, false);
        }
    }
    placeDisclaimer();
    ITradeDockableWidget::showEvent(event);
}

// Receives messages as a code with two numbers, where w names the control and l carries its value.
// The result true means handled, and several codes are taken without any action so that the base
// class does not see them; unlisted codes go on to it.
bool CQuoteWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case 209:
        if (w == static_cast<std::uint32_t>(kDisclaimerId)) {
            if (dialogs().disclaimer) {
                dialogs().disclaimer();
            } else {
                NLOG_WARN << " the quote disclaimer dialog is not available";
            }
        }
        return true;
    case 0:
    case 5:
    case 41:
    case 5000000:
        return true;
    case 5000001:
        if (w == static_cast<std::uint32_t>(kIpoLoginFormId)) {
            if (auto* ipo = ipoPage()) {
                ipo->closeLoginPane();
            }
        }
        return true;
    // Both rows report a changed tab with this code and are told apart by id; l is the new index.
    // A change in a row without one of these ids is ignored.
    case 56:
        if (w == static_cast<std::uint32_t>(kMarketRowId)) {
            onMarketChanged(static_cast<int>(l));
        } else if (w == static_cast<std::uint32_t>(kHkRowId)) {
            onHkCategoryChanged(static_cast<int>(l));
        }
        return true;
    case 5000002:
        emit sigShowTradingPage(2);
        return true;
    case 5000011:
        emit sigTypeChange(static_cast<int>(l));
        return true;
    default:
        return ITradeDockableWidget::handleMsg(code, w, l, text, data);
    }
}

void CQuoteWidget::onMarketChanged(int index)
{
    // Each market's category row leaves the strip its own room.
    placeDisclaimer();
    auto* ipo = ipoPage();
    if (ipo != nullptr) {
        // Released on each market change, also on the way back to Hong Kong. There createWeb below
        // calls the waiting release off, so leaving and returning within its delay keeps the
        // loaded page.
        ipo->releaseWeb();
    }
    if (index == kUsIndex || index == kGlobalFuturesIndex) {
        // m_bIpoTabCurrent stays true while another market is shown, which is how the branch below
        // knows that the IPO category is still selected under Hong Kong.
        runAgreementGate(index);
    } else if (index == kHkIndex && m_bIpoTabCurrent && ipo != nullptr && ipo->createWeb()) {
        loadIpoPage(m_bIpoFirstLoad);
    }
}

// Shows the US questionnaire or fetches the futures agreement if the user's record says it is
// still needed. Without a data center, login or record it returns silently, and the market stays
// selected either way.
void CQuoteWidget::runAgreementGate(int index)
{
    // One flag serves both markets: while one agreement is being fetched or shown, choosing the
    // other market asks for nothing, and the user has to select it again later.
    if (m_bGatePending) {
        NLOG_INFO << " agreement gate busy; market " << index << " selected without a new request";
        return;
    }
    const auto center = norva::pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter();
    const auto user = center ? center->getUserData("") : nullptr;
    const auto login = user ? user->getLoginToken() : nullptr;
    if (!login) {
        return;
    }
    auto key = std::make_shared<norva::pylon::datacenter::CBatchAgreementInfo>();
    // The empty message serves only to find the type id under which the record is stored.
    const int type = norva::pylon::utils::GetMessageTypeId(key);
    const auto record =
        std::dynamic_pointer_cast<norva::pylon::datacenter::CBatchAgreementInfo>(user->getData(type, login->user_name()));
    if (!record) {
        return;
    }
    const std::string wanted = index == kUsIndex ? "US_LOGIN_AGREEMENT" : "FUTURE_SUBSCRIBE_AGREEMENT";
    bool needed = false;
    for (const auto& item : record->items()) {
        if (item.type() == wanted && item.needagreeable()) {
            needed = true;
            break;
        }
    }
    if (!needed) {
        return;
    }
    if (index == kUsIndex) {
        if (!dialogs().usQuestionnaire) {
            NLOG_WARN << " the US market-data questionnaire is not available";
            return;
        }
        m_bGatePending = true;
        // The dock may be destroyed while the questionnaire is open. The guarded pointer is then
        // null, and the member is not touched.
        QPointer<CQuoteWidget> self(this);
        dialogs().usQuestionnaire();
        if (self) {
            m_bGatePending = false;
        }
        return;
    }
    fetchFuturesAgreement();
}

// Starts the download of the futures agreement text; finishFuturesAgreement shows it. The gate
// flag is set only once the request is certain, so the early returns leave the gate open for
// another try.
void CQuoteWidget::fetchFuturesAgreement()
{
    const auto* system = norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem();
    if (system == nullptr) {
        return;
    }
    const QUrl url(QString::fromStdString(system->getFutureDataSubscribeUrl()));
    const QString scheme = url.scheme().toLower();
    // An https address needs only a host; an http one also needs the consent of PlainLinkAllowed,
    // which takes the configuration's setting into account. Any other scheme is refused.
    const bool allowed = !url.host().isEmpty() &&
                         (scheme == QLatin1String("https") ||
                          (scheme == QLatin1String("http") &&
                           norva::pylon::http::PlainLinkAllowed(url.toString().toStdString(),
                                                                system->getAllowPlainHttp())));
    if (!allowed) {
        NLOG_ERR << " futures agreement address refused: " << urlForLog(url);
        if (dialogs().warning) {
            dialogs().warning(this, tr("协议地址无效"));
        }
        return;
    }
    if (m_pNetwork == nullptr) {
        m_pNetwork = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    // A redirect is followed only to the same scheme, host and port, so the check above also holds
    // for the page that finally arrives.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(agreementTimeoutMs());
    m_bGatePending = true;
    QNetworkReply* reply = m_pNetwork->get(request);
    m_pAgreementReply = reply;
    // The transfer time-out restarts on every byte; this one bounds the whole fetch.
    auto* deadline = new QTimer(reply);
    // A child of the reply, so it goes with it and cannot fire for a fetch already deleted. A
    // server sending one byte every 20 s would never meet the 30 s transfer limit, but this one
    // ends it after 30 s.
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(agreementTimeoutMs());
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishFuturesAgreement(reply); });
    NLOG_INFO << " futures agreement fetch " << urlForLog(url);
}

void CQuoteWidget::finishFuturesAgreement(QNetworkReply* reply)
{
    // Deleted later, not here, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    m_pAgreementReply.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    // The first matching test names the failure. Both time limits abort the reply, so either is
    // reported as a time-out; a 404 is reported by its status; a status of 200 with a network
    // error, or no status at all, by the error text.
    QString failure;
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        failure = tr("获取协议超时");
    } else if (status != 0 && status != 200) {
        failure = tr("获取协议失败: HTTP %1").arg(status);
    } else if (reply->error() != QNetworkReply::NoError || status == 0) {
        // A page cut short is no page to sign either.
        failure = tr("获取协议失败: %1").arg(reply->errorString());
    } else if (body.trimmed().isEmpty()) {
        failure = tr("协议内容为空");
    }
    if (!failure.isEmpty()) {
        NLOG_WARN << " futures agreement not shown: " << failure;
        if (dialogs().warning) {
            dialogs().warning(this, failure);
        }
        // Every way out has to open the gate again, or neither agreement would be asked for until
        // the dock is rebuilt.
        m_bGatePending = false;
        return;
    }
    // The user may have moved on while the page came.
    if (m_pMarketTabCtrl->currentIndex() != kGlobalFuturesIndex) {
        NLOG_INFO << " futures agreement arrived after the market was left; not shown";
        m_bGatePending = false;
        return;
    }
    if (!dialogs().futuresAgreement) {
        NLOG_WARN << " the futures agreement dialog is not available";
        m_bGatePending = false;
        return;
    }
    // The gate stays closed while the dialog is up, and the pointer tells whether the dock
    // outlived it.
    QPointer<CQuoteWidget> self(this);
    dialogs().futuresAgreement(QString::fromUtf8(body));
    if (self) {
        m_bGatePending = false;
    }
}
