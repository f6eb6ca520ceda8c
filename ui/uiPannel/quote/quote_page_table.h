#pragma once

#include <QString>
#include <QVector>

#include <functional>

#include "common/msg/message_ptr.h"

class QObject;
class QWidget;

namespace norva::pylon::ui {

// What a page is to the dock: which of its calls the dock makes.
enum class QuotePageKind
{
    Watchlist,    // refreshed, ticked
    List,         // refreshed, ticked
    HotSpot,      // runs its own refresh timer
    Ipo,          // a web page, loaded by the dock
    OptionBoard,  // ticked only
};

// One page of the quote dock with the values its class is built with.
struct QuotePageInfo
{
    int tabId;
    const char* text;       // source text, translated in the CQuoteWidget context
    const char* className;  // the class that fills the page
    QuotePageKind kind;
    int panelNumber;        // 0 for the classes built with their parent alone
    int arg1;               // the constructor's arguments after the panel number, as the class
    int arg2;               //   takes them (category/market/exchange, then plate/category, ...)
    int arg3;
    QVector<int> exchanges;  // a watchlist page's exchanges, set after construction
};

// The calls the dock makes on the IPO page: its web view is made and released by the dock's
// tab changes, and loaded with the address the dock builds.
class IIpoWebPage
{
public:
    virtual ~IIpoWebPage() = default;
    // False when a view exists already (the release waiting, if any, is called off).
    virtual bool createWeb() = 0;
    // The view goes 10 s later unless createWeb comes first.
    virtual void releaseWeb() = 0;
    // Ignored without a view.
    virtual void loadUrl(const QString& url) = 0;
    // The address last loaded or read back from the view.
    virtual QString currentUrl() const = 0;
    virtual void closeLoginPane() = 0;
};

// A page widget with its calls; a call the page does not have is empty.
struct QuotePage
{
    // The IPO page's calls; null for every other page.
    IIpoWebPage* ipo = nullptr;
    QWidget* widget = nullptr;
    std::function<void()> refresh;
    std::function<void(int type, int value)> onSettingChanged;
    std::function<void(bool on, bool force)> setActive;
    std::function<void()> retranslateUi;
    std::function<void(int a, int b)> updateSkin;
    // Ties the page's sigDataChange to the callback for as long as the context lives.
    std::function<void(QObject* context, std::function<void(data::IMessagePtr)> callback)> connectDataChange;
};

using QuotePageMaker = std::function<QuotePage(const QuotePageInfo& info, QWidget* parent)>;

// Every category page, market by market in tab order, and the option board (7000) last.
const QVector<QuotePageInfo>& quotePageInfos();
// Null for an id without a page.
const QuotePageInfo* findQuotePageInfo(int tabId);
// The page the table makes for this id; an empty one until its class is built.
QuotePage makeQuotePage(const QuotePageInfo& info, QWidget* parent);

}  // namespace norva::pylon::ui
