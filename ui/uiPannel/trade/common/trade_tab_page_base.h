#pragma once

#include <QHash>
#include <QString>

#include <string>
#include <utility>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/common_page.h"

namespace norva::pylon::uicore {
class CBaseTabPage;
class CImageWidget;
class CStandardTabControl;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// What the trade tab pages of the three markets share: the main tab control alone in the page, the
// nested groups of tabs, the look of their tabs, and how a chosen row's instrument goes up to the
// host. The page is never narrower than its main tabs whole, nor than what its set-up pages
// need whole: each table's locked columns with its widest scrolling column beside them, each
// history query bar. Not a Q_OBJECT, like the market pages on it. GUI thread.
class CTradeTabPageBase : public uicore::CBaseWidget, public ITradePageHost
{
public:
    // Page ids of the markets' tab tables.
    enum
    {
        kTodayDeals = 16,
        kTodayOrders = 48,
        kHisDeals = 80,
        kHisOrders = 112,
        kPositions = 144,
        kPendingOrders = 176,
        kFunds = 208,
        kHisPositions = 240,
    };

    // The look of a tab of a nested group.
    static void setTabStyle(uicore::CBaseTabPage* tab, bool withIcon);
    // -1 selects the current main tab again.
    void setCurrentPage(int index);
    uicore::CStandardTabControl* mainTabs() const { return m_pMainTabs; }
    // The least width those parts need; the page's minimum width.
    int leastWidth() const;
    void fitToPages() override;

protected:
    // The host kind of the account overview.
    static constexpr int kOverviewHost = 292;

    // mainTabsName: the object name of the main tab control.
    CTradeTabPageBase(QWidget* parent, CTradeLoginServices services, const QString& mainTabsName);

    // A tab control with the trade tabs' spacing.
    static uicore::CStandardTabControl* makeTabs(QWidget* parent);
    // A group under a main tab: the rounded panel, a child of the main tab control, and the tab
    // control filling it.
    std::pair<uicore::CImageWidget*, uicore::CStandardTabControl*> makeGroup(const QString& panelName,
                                                                             const QString& tabsName);
    // Selects the main tab whose content is the page; a page inside a group selects nothing.
    void showMainTabOf(QWidget* page);
    // A chosen row's instrument: 5000011 (292, 2, overviewKey) when the host is the account
    // overview (host kind 292), else 41 (0, the current main tab, searchKey).
    void deliverChosen(int hostKind, const QString& overviewKey, const QString& searchKey);
    // "title(count)" for a count above 0, else the title.
    static QString countTitle(const QString& title, int count);
    // The enum value of the record's exchange field and the text of its code field; false when it
    // lacks either, or they are of other types.
    static bool instrumentFields(const data::IMessagePtr& record, const char* exchangeField, const char* codeField,
                                 int& exchange, std::string& code);

    void fitWidth();

    CTradeLoginServices m_services;
    uicore::CStandardTabControl* m_pMainTabs;
    // Tab-table index to the tab of that entry, for the titles.
    QHash<int, uicore::CBaseTabPage*> m_tabs;
};

}  // namespace norva::pylon::ui
