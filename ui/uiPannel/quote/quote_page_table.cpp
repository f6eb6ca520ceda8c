/*
 * Turns a page's tab id into a live widget plus a set of callbacks, so that pages of different
 * classes can be driven through one struct. A static table pairs each page's description with the
 * function that builds it; makeQuotePage finds the row by tab id and runs that function, while
 * quotePageInfos and findQuotePageInfo expose the descriptions alone. The callbacks hold the raw
 * widget pointer, so they must not be called once the widget is destroyed. Page kinds fill in
 * different callbacks, and an id without a row gets a bare widget.
 */
#include "ui/uiPannel/quote/quote_page_table.h"

#include <QtGlobal>

#include "core/UiCore/Widgets/base_widget.h"
#include "ui/uiPannel/quote/hk_stock_ipo.h"
#include "ui/uiPannel/quote/panel_hks_hotspot.h"
#include "ui/uiPannel/quote/panel_quoter.h"
#include "ui/uiPannel/quote/panel_quoter_options.h"
#include "ui/uiPannel/quote/panel_quoter_forex.h"
#include "ui/uiPannel/quote/panel_quoter_stocks.h"
#include "ui/uiPannel/quote/panel_quoter_us_stocks.h"
#include "ui/uiPannel/quote/quote_option.h"
#include "ui/uiPannel/quote/quote_option_us.h"
#include "ui/uiPannel/quote/panel_uss_hotspot.h"

namespace norva::pylon::ui {

namespace {

using Kind = QuotePageKind;

// A page whose class is not built yet: empty, named after its id so the widget tree shows it.
QuotePage makePlaceholder(const QuotePageInfo& info, QWidget* parent)
{
    auto* widget = new uicore::CBaseWidget(parent);
    widget->setObjectName(QStringLiteral("quote_page_%1").arg(info.tabId));
    // Only the widget is set below, so code driving the page has to allow for callbacks that were
    // not assigned.
    QuotePage page;
    page.widget = widget;
    return page;
}

// A quote list page: the class built with the panel number and the three values of its row.
template <typename List>
QuotePage makeList(const QuotePageInfo& info, QWidget* parent)
{
    // List must accept these numbers in this order. Their meaning depends on the class: arg1 is an
    // exchange for CPanelQuoter but a zone for CPanelQuoterStocks.
    auto* list = new List(info.panelNumber, info.arg1, info.arg2, info.arg3, parent);
    // The dock and its end-to-end runs find a page by this name.
    list->setObjectName(QStringLiteral("quote_page_%1").arg(info.tabId));
    QuotePage page;
    page.widget = list;
    page.refresh = [list] { list->refresh(); };
    page.onSettingChanged = [list](int type, int value) { list->onSettingChanged(type, value); };
    page.setActive = [list](bool on, bool force) { list->setActive(on, force); };
    page.retranslateUi = [list] { list->retranslateUi(); };
    page.updateSkin = [list](int a, int b) { list->updateSkin(a, b); };
    page.connectDataChange = [list](QObject* context, std::function<void(data::IMessagePtr)> callback) {
        // Naming the signal through CPanelQuoterBase requires List to derive from it. With context
        // given, Qt drops the connection when either context or the list is destroyed. Each call
        // adds a connection, so connecting the same callback twice delivers each change twice.
        QObject::connect(list, &CPanelQuoterBase::sigDataChange, context, std::move(callback));
    };
    return page;
}

// A futures list: panel number, exchange, category, product type.
QuotePage makeFuturesList(const QuotePageInfo& info, QWidget* parent)
{
    // Tab 4002 becomes CPanelQuoter(2000002, 16, 2, 1, parent): exchange 16, category 2, product
    // type 1.
    return makeList<CPanelQuoter>(info, parent);
}

// A Hong Kong board list: panel number, zone, plate, exchange.
QuotePage makeStockList(const QuotePageInfo& info, QWidget* parent)
{
    return makeList<CPanelQuoterStocks>(info, parent);
}

// A US list: panel number, zone, plate, exchange.
QuotePage makeUsStockList(const QuotePageInfo& info, QWidget* parent)
{
    // The US rows set at most one of plate and exchange: 3003 passes plate 0 and exchange 35, 3006
    // plate 1 and exchange 0.
    return makeList<CPanelQuoterUsStocks>(info, parent);
}

// A forex list: panel number, exchange, category, product type.
QuotePage makeForexList(const QuotePageInfo& info, QWidget* parent)
{
    return makeList<CPanelQuoterForex>(info, parent);
}

// The option T-board: the options market's page, ticked by the dock.
QuotePage makeOptionBoard(const QuotePageInfo& info, QWidget* parent)
{
    // The constructor takes no numbers, so the row's panel number and three values are not read
    // here; the table leaves them 0.
    auto* board = new CPanelQuoterOptions(parent);
    board->setObjectName(QStringLiteral("quote_page_%1").arg(info.tabId));
    QuotePage page;
    page.widget = board;
    page.refresh = [board] { board->refresh(); };
    page.onSettingChanged = [board](int type, int value) { board->onSettingChanged(type, value); };
    page.setActive = [board](bool on, bool force) { board->setActive(on, force); };
    page.retranslateUi = [board] { board->retranslateUi(); };
    page.updateSkin = [board](int a, int b) { board->updateSkin(a, b); };
    page.connectDataChange = [board](QObject* context, std::function<void(data::IMessagePtr)> callback) {
        QObject::connect(board, &CPanelQuoterBase::sigDataChange, context, std::move(callback));
    };
    return page;
}

// A watch-list tab: panel number, kind, 0; then its exchanges.
template <typename Tab>
QuotePage makeWatchlist(const QuotePageInfo& info, QWidget* parent)
{
    // A tab takes one value fewer than a list, so arg3 is not passed. Tab 1004 gives panel number
    // 2000011, kind 2 and third value 0.
    auto* tab = new Tab(info.panelNumber, info.arg1, info.arg2, parent);
    tab->setObjectName(QStringLiteral("quote_page_%1").arg(info.tabId));
    // The row of tab 1001 has no exchanges, so this call adds no restriction there, while 1005
    // adds 10 to 14.
    tab->setExchangeFilter(QList<int>(info.exchanges.begin(), info.exchanges.end()));
    QuotePage page;
    page.widget = tab;
    // The tick runs the visible-row pass of every tab, the forex one too: its rows would
    // otherwise keep their quotes after the tab is left.
    page.refresh = [tab] { tab->onActivated(); };
    page.onSettingChanged = [tab](int type, int value) { tab->onSettingChanged(type, value); };
    page.setActive = [tab](bool on, bool force) { tab->setActive(on, force); };
    page.retranslateUi = [tab] { tab->retranslateUi(); };
    page.updateSkin = [tab](int a, int b) { tab->updateSkin(a, b); };
    page.connectDataChange = [tab](QObject* context, std::function<void(data::IMessagePtr)> callback) {
        QObject::connect(tab, &CPanelQuoterBase::sigDataChange, context, std::move(callback));
    };
    return page;
}

// A hot-spot board: built with its parent alone, its own timer while active.
template <typename Board>
QuotePage makeHotSpot(const QuotePageInfo& info, QWidget* parent)
{
    auto* board = new Board(parent);
    board->setObjectName(QStringLiteral("quote_page_%1").arg(info.tabId));
    // refresh stays unset because the board's own timer does that work; a tick from outside has
    // nothing to call here.
    QuotePage page;
    page.widget = board;
    page.onSettingChanged = [board](int type, int value) { board->onSettingChanged(type, value); };
    page.setActive = [board](bool on, bool force) { board->setActive(on, force); };
    page.retranslateUi = [board] { board->retranslateUi(); };
    // The two skin values are dropped because the board's updateSkin takes none; the lambda
    // accepts them to keep the signature the other pages use.
    page.updateSkin = [board](int, int) { board->updateSkin(); };
    page.connectDataChange = [board](QObject* context, std::function<void(data::IMessagePtr)> callback) {
        // The signal is taken from CHotSpotBoardBase, so Board must derive from that class.
        QObject::connect(board, &CHotSpotBoardBase::sigDataChange, context, std::move(callback));
    };
    return page;
}

// The IPO page: built with its parent alone, its web view made and loaded by the dock.
QuotePage makeIpoPage(const QuotePageInfo& info, QWidget* parent)
{
    auto* ipo = new CHKStocksIpo(parent);
    ipo->setObjectName(QStringLiteral("quote_page_%1").arg(info.tabId));
    QuotePage page;
    page.widget = ipo;
    // Keeps the concrete type at hand for the dock's web view work, which the plain widget pointer
    // would hide. Apart from retranslateUi no callback is set, so ticks, activation, settings and
    // skin changes do not reach this page through the struct.
    page.ipo = ipo;
    page.retranslateUi = [ipo] { ipo->retranslateUi(); };
    return page;
}

using Maker = QuotePage (*)(const QuotePageInfo&, QWidget*);

// One row of the table. The class name inside info is only text; make decides which class is
// built, so changing a page's class means changing both.
struct Entry
{
    QuotePageInfo info;
    // A plain function pointer is enough because the builders carry no state; a template builder
    // is named with its class to select one instantiation.
    Maker make;
};

// Exchange numbers of the watchlist pages.
constexpr int kSehk = 15;
constexpr int kHkfe = 16;
constexpr int kFx = 39;

// Built on the first call and constant afterwards. Rows are filled by position: tab id, title,
// class name, kind, panel number, arg1 to arg3, exchanges. Two swapped numbers therefore still
// compile.
const QVector<Entry>& entries()
{
    // QT_TRANSLATE_NOOP only marks a title for the translation tools and leaves the source text
    // here, so it still has to be translated in the CQuoteWidget context when shown. Tab ids must
    // be unique, since lookups stop at the first match. Panel numbers need not be: 1004 and 1006
    // share 2000011 and exchange 16, and differ in kind, 2 against 4.
    static const QVector<Entry> table = {
        // Watchlist: panel number, category, 0.
        {{1001, QT_TRANSLATE_NOOP("CQuoteWidget", "全部"), "CQuoteOption", Kind::Watchlist, 2000010, 0, 0, 0, {}},
         makeWatchlist<CQuoteOption>},
        {{1002, QT_TRANSLATE_NOOP("CQuoteWidget", "港股"), "CQuoteOption", Kind::Watchlist, 2000013, 1, 0, 0, {kSehk}},
         makeWatchlist<CQuoteOption>},
        {{1003, QT_TRANSLATE_NOOP("CQuoteWidget", "美股"), "CQuoteOptionUs", Kind::Watchlist, 2000014, 1, 0, 0,
          {17, 35, 36, 37, 38}},
         makeWatchlist<CQuoteOptionUs>},
        {{1004, QT_TRANSLATE_NOOP("CQuoteWidget", "香港期货"), "CQuoteOption", Kind::Watchlist, 2000011, 2, 0, 0,
          {kHkfe}},
         makeWatchlist<CQuoteOption>},
        {{1005, QT_TRANSLATE_NOOP("CQuoteWidget", "环球期货"), "CQuoteOption", Kind::Watchlist, 2000012, 2, 0, 0,
          {10, 11, 12, 13, 14}},
         makeWatchlist<CQuoteOption>},
        {{1006, QT_TRANSLATE_NOOP("CQuoteWidget", "期权"), "CQuoteOption", Kind::Watchlist, 2000011, 4, 0, 0, {kHkfe}},
         makeWatchlist<CQuoteOption>},
        {{1007, QT_TRANSLATE_NOOP("CQuoteWidget", "外汇"), "CQuoteOption", Kind::Watchlist, 2000034, 3, 0, 0, {kFx}},
         makeWatchlist<CQuoteOption>},
        // Hong Kong: panel number, market 1, plate, exchange.
        {{2001, QT_TRANSLATE_NOOP("CQuoteWidget", "港股热点"), "CPanelHKSHotSpot", Kind::HotSpot, 0, 0, 0, 0, {}},
         makeHotSpot<CPanelHKSHotSpot>},
        {{2002, QT_TRANSLATE_NOOP("CQuoteWidget", "已上市新股"), "CPanelQuoterStocks", Kind::List, 2000015, 1, 3, 0, {}},
         makeStockList},
        {{2003, QT_TRANSLATE_NOOP("CQuoteWidget", "全部港股"), "CPanelQuoterStocks", Kind::List, 2000016, 1, 0, 0, {}},
         makeStockList},
        {{2004, QT_TRANSLATE_NOOP("CQuoteWidget", "香港主板"), "CPanelQuoterStocks", Kind::List, 2000017, 1, 6, 0, {}},
         makeStockList},
        {{2005, QT_TRANSLATE_NOOP("CQuoteWidget", "创业板"), "CPanelQuoterStocks", Kind::List, 2000018, 1, 7, 0, {}},
         makeStockList},
        {{2006, QT_TRANSLATE_NOOP("CQuoteWidget", "ETF"), "CPanelQuoterStocks", Kind::List, 2000019, 1, 5, 0, {}},
         makeStockList},
        {{2007, QT_TRANSLATE_NOOP("CQuoteWidget", "红筹股"), "CPanelQuoterStocks", Kind::List, 2000020, 1, 4, 0, {}},
         makeStockList},
        {{2008, QT_TRANSLATE_NOOP("CQuoteWidget", "IPO"), "CHKStocksIpo", Kind::Ipo, 2000028, 0, 0, 0, {}},
         makeIpoPage},
        // US: panel number, market 2, plate, exchange.
        {{3001, QT_TRANSLATE_NOOP("CQuoteWidget", "美股热点"), "CPanelUSSHotSpot", Kind::HotSpot, 0, 0, 0, 0, {}},
         makeHotSpot<CPanelUSSHotSpot>},
        {{3002, QT_TRANSLATE_NOOP("CQuoteWidget", "全部美股"), "CPanelQuoterUsStocks", Kind::List, 2000021, 2, 0, 0, {}},
         makeUsStockList},
        {{3003, QT_TRANSLATE_NOOP("CQuoteWidget", "纽交所"), "CPanelQuoterUsStocks", Kind::List, 2000022, 2, 0, 35, {}},
         makeUsStockList},
        {{3004, QT_TRANSLATE_NOOP("CQuoteWidget", "美交所"), "CPanelQuoterUsStocks", Kind::List, 2000023, 2, 0, 17, {}},
         makeUsStockList},
        {{3005, QT_TRANSLATE_NOOP("CQuoteWidget", "纳斯达克"), "CPanelQuoterUsStocks", Kind::List, 2000024, 2, 0, 36,
          {}},
         makeUsStockList},
        {{3006, QT_TRANSLATE_NOOP("CQuoteWidget", "中概股"), "CPanelQuoterUsStocks", Kind::List, 2000025, 2, 1, 0, {}},
         makeUsStockList},
        {{3007, QT_TRANSLATE_NOOP("CQuoteWidget", "明星股"), "CPanelQuoterUsStocks", Kind::List, 2000026, 2, 2, 0, {}},
         makeUsStockList},
        // Hong Kong futures: panel number, exchange, category, product.
        {{4001, QT_TRANSLATE_NOOP("CQuoteWidget", "全部期货"), "CPanelQuoter", Kind::List, 2000001, kHkfe, 2, 0, {}},
         makeFuturesList},
        {{4002, QT_TRANSLATE_NOOP("CQuoteWidget", "股指期货"), "CPanelQuoter", Kind::List, 2000002, kHkfe, 2, 1, {}},
         makeFuturesList},
        {{4003, QT_TRANSLATE_NOOP("CQuoteWidget", "货币期货"), "CPanelQuoter", Kind::List, 2000003, kHkfe, 2, 3, {}},
         makeFuturesList},
        // Global futures: panel number, exchange, category, product.
        {{5001, QT_TRANSLATE_NOOP("CQuoteWidget", "全部期货"), "CPanelQuoter", Kind::List, 2000004, 0, 2, 0, {}},
         makeFuturesList},
        {{5002, QT_TRANSLATE_NOOP("CQuoteWidget", "纽约NYMEX"), "CPanelQuoter", Kind::List, 2000005, 10, 2, 0, {}},
         makeFuturesList},
        {{5003, QT_TRANSLATE_NOOP("CQuoteWidget", "纽约COMEX"), "CPanelQuoter", Kind::List, 2000006, 11, 2, 0, {}},
         makeFuturesList},
        {{5004, QT_TRANSLATE_NOOP("CQuoteWidget", "芝加哥CBOT"), "CPanelQuoter", Kind::List, 2000007, 12, 2, 0, {}},
         makeFuturesList},
        {{5005, QT_TRANSLATE_NOOP("CQuoteWidget", "芝加哥CME"), "CPanelQuoter", Kind::List, 2000008, 13, 2, 0, {}},
         makeFuturesList},
        {{5006, QT_TRANSLATE_NOOP("CQuoteWidget", "新加坡SGX"), "CPanelQuoter", Kind::List, 2000009, 14, 2, 0, {}},
         makeFuturesList},
        // Forex: panel number, exchange, category, product.
        {{6001, QT_TRANSLATE_NOOP("CQuoteWidget", "全部外汇"), "CPanelQuoterForex", Kind::List, 2000029, kFx, 3, 0, {}},
         makeForexList},
        {{6002, QT_TRANSLATE_NOOP("CQuoteWidget", "外汇Major"), "CPanelQuoterForex", Kind::List, 2000030, kFx, 3, 46, {}},
         makeForexList},
        {{6003, QT_TRANSLATE_NOOP("CQuoteWidget", "外汇Minor"), "CPanelQuoterForex", Kind::List, 2000031, kFx, 3, 47, {}},
         makeForexList},
        {{6004, QT_TRANSLATE_NOOP("CQuoteWidget", "外汇Exotics"), "CPanelQuoterForex", Kind::List, 2000032, kFx, 3, 48,
          {}},
         makeForexList},
        {{6005, QT_TRANSLATE_NOOP("CQuoteWidget", "外汇Ref"), "CPanelQuoterForex", Kind::List, 2000033, kFx, 3, 49, {}},
         makeForexList},
        // The option T-board is the options market's page itself.
        {{7000, QT_TRANSLATE_NOOP("CQuoteWidget", "期权"), "CPanelQuoterOptions", Kind::OptionBoard, 0, 0, 0, 0, {}},
         makeOptionBoard},
    };
    return table;
}

}  // namespace

const QVector<QuotePageInfo>& quotePageInfos()
{
    // The copy keeps the table's row order and leaves the builders out. Being static, it outlives
    // the call, which lets findQuotePageInfo hand out pointers into it.
    static const QVector<QuotePageInfo> infos = [] {
        QVector<QuotePageInfo> out;
        for (const Entry& entry : entries()) {
            out.append(entry.info);
        }
        return out;
    }();
    return infos;
}

// The result points into the shared list, so the caller must not delete it. An id in no row, such
// as 9999, gives null and has to be checked for.
const QuotePageInfo* findQuotePageInfo(int tabId)
{
    // info must stay a reference: with a copy, the address returned below would dangle.
    for (const QuotePageInfo& info : quotePageInfos()) {
        if (info.tabId == tabId) {
            return &info;
        }
    }
    return nullptr;
}

QuotePage makeQuotePage(const QuotePageInfo& info, QWidget* parent)
{
    for (const Entry& entry : entries()) {
        if (entry.info.tabId == info.tabId) {
            // The builder receives the caller's info, not the table's row: the tab id picks the
            // builder, and the other numbers come from the caller. A copy of row 4001 with arg3
            // changed to 1 would thus build a list with product type 1.
            return entry.make(info, parent);
        }
    }
    // An unknown id still yields a page with a widget, unlike findQuotePageInfo, which answers
    // null.
    return makePlaceholder(info, parent);
}

}  // namespace norva::pylon::ui
