#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

namespace norva::gallery {

// A cell of a page that the end-to-end scripts check on the screen.
struct GalleryCell
{
    QString name;
    QRect rect;  // in the page
};

// One page of widgets; cells() is valid once the page is laid out.
class IGalleryPage
{
public:
    virtual ~IGalleryPage() = default;
    virtual QWidget* widget() = 0;
    virtual QVector<GalleryCell> cells() const = 0;
};

// The page of the name, or null for an unknown one.
IGalleryPage* createGalleryPage(const QString& name);
// The page "login": the login dialog on the real services.
IGalleryPage* createLoginPage();
IGalleryPage* createDialogsPage();
// The page "controls".
IGalleryPage* createControlsPage();
// The page "choosers".
IGalleryPage* createChoosersPage();
// The page "dock".
IGalleryPage* createDockPage();
// The page "input".
IGalleryPage* createInputPage();
// The page "pad": logs in against the stand-ins first.
IGalleryPage* createPadPage();

// The page "bars": the main window's tool, side and status bars with the main menu.
IGalleryPage* createBarsPage();
// The page "group": panel group 0 from a layout file.
IGalleryPage* createGroupPage();
// The page "main": logs in against the stand-ins, then the start routine from the login on.
IGalleryPage* createMainPage();

// The page "table-body".
IGalleryPage* createTableBodyPage();
// The page "table".
IGalleryPage* createTablePage();
// The page "quote-widgets": logs in against the stand-ins, then the order book and tick view of
// SEHK 00700 and the gear popup.
IGalleryPage* createQuoteWidgetsPage();
// The page "charts": logs in against the stand-ins, then SEHK 00700's minute chart and the HK
// rise/fall histogram.
IGalleryPage* createChartsPage();
// The page "watchlists": logs in against the stand-ins, then the forex mini watch-list and an
// all-markets one one row high over the middle office's watch-list.
IGalleryPage* createWatchlistsPage();
// The page "trade-login": logs in against the stand-ins, then the trade-account login form of
// the futures accounts with the page as its owner.
IGalleryPage* createTradeLoginPage();
// The page "trade-form": logs in against the stand-ins, the stock account too, then two stock
// confirmation forms: a buy with the gateway's fee estimate and a buy that warns.
IGalleryPage* createTradeFormPage();
// The page "ticket": logs in against the stand-ins, then the ticket panel with a futures, a stock
// and an MT5 page.
IGalleryPage* createTicketPage();
// The page "mt5-dialogs": logs in against the stand-ins, the MT5 account too, then the close
// dialog of the gateway's EURUSD position on the live Bid and Ask.
IGalleryPage* createMt5DialogsPage();
// The page "tv-chart": logs in against the stand-ins, then the trade view's chart panel on SEHK
// 00700 over the shipped chart pages.
IGalleryPage* createTvChartPage();

}  // namespace norva::gallery
