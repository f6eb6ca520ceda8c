/*
 * Gives the trade tab pages their main tab control, their tab styling and a minimum width that
 * follows their contents. fitWidth takes the largest need among the tab row, the tables and the
 * query bars. It runs again when the row or a table reports a new width, and through fitToPages
 * when a page is set up or the titles are translated. Chosen rows leave through deliverChosen,
 * whose message depends on the host kind.
 */
#include "ui/uiPannel/trade/common/trade_tab_page_base.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/his_query_bar.h"
#include "ui/uiPannel/trade/tradingwidget.h"

namespace norva::pylon::ui {

namespace {

constexpr int kTextLeft = 384;  // vertically centred, left

}  // namespace

CTradeTabPageBase::CTradeTabPageBase(QWidget* parent, CTradeLoginServices services, const QString& mainTabsName)
    : CBaseWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    // Services without a data centre are replaced as a whole, so anything else set in them is
    // dropped too.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pMainTabs = makeTabs(this);
    m_pMainTabs->setObjectName(mainTabsName);
    // The trading widget lays its refresh and hide buttons over the right end of this row.
    m_pMainTabs->setTabRowReserve(CTradingWidget::kButtonBarWidth);
    // Beside the ticket on a narrow window the row keeps the page at its least width and scrolls
    // rather than cut the titles, the rows' telling columns or the query bars.
    connect(m_pMainTabs, &uicore::CBaseTabControl::sigWholeRowWidthChanged, this, [this] { fitWidth(); });
    // No page exists yet at this point, so the tab row alone sets the width; fitWidth takes over
    // later.
    setMinimumWidth(m_pMainTabs->wholeRowWidth());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pMainTabs);
}

int CTradeTabPageBase::leastWidth() const
{
    // Inside the page a part has as much room on its right as on its left.
    const auto whole = [this](const QWidget* part, int width) {
        // The left offset counts twice: a table at x 20 that needs 700 asks for 740. An offset
        // below 0 counts as 0. The part must be a descendant of this page for mapTo, which
        // findChildren ensures.
        return width + 2 * std::max(0, part->mapTo(this, QPoint(0, 0)).x());
    };
    // With a tab row of 600 and that table's 740, the result is 740.
    int least = m_pMainTabs->wholeRowWidth();
    // The search goes through all levels, so tables on tabs not shown now count as well and
    // switching tabs does not change the minimum.
    for (const CBaseTradeTable* table : findChildren<CBaseTradeTable*>()) {
        least = std::max(least, whole(table, table->leastWidth()));
    }
    for (const CHisQueryBar* bar : findChildren<CHisQueryBar*>()) {
        least = std::max(least, whole(bar, bar->minimumSizeHint().width()));
    }
    return least;
}

void CTradeTabPageBase::fitWidth()
{
    // A table whose rows widen its locked columns asks for its room again.
    static const char* const kFollowed = "norvaPageFollows";
    for (CBaseTradeTable* table : findChildren<CBaseTradeTable*>()) {
        // The mark on the table keeps repeated calls from connecting the same signal again, which
        // would run fitWidth several times for one change.
        if (!table->property(kFollowed).toBool()) {
            table->setProperty(kFollowed, true);
            connect(table, &CBaseTradeTable::leastWidthChanged, this, [this] { fitWidth(); });
        }
    }
    // Worked out from scratch each time, so the minimum can shrink as well as grow.
    setMinimumWidth(leastWidth());
}

void CTradeTabPageBase::fitToPages()
{
    // Fits at once with the present geometry; the timer below repeats it from the event loop, and
    // is dropped if the page is destroyed first.
    fitWidth();
    // Once the new page's parts are laid out where they stand, and its texts measured.
    QTimer::singleShot(0, this, [this] { fitWidth(); });
}

uicore::CStandardTabControl* CTradeTabPageBase::makeTabs(QWidget* parent)
{
    auto* tabs = new uicore::CStandardTabControl(parent);
    tabs->setTabSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_trade_tab_header_space")));
    return tabs;
}

std::pair<uicore::CImageWidget*, uicore::CStandardTabControl*> CTradeTabPageBase::makeGroup(const QString& panelName,
                                                                                            const QString& tabsName)
{
    // The panel belongs to the main tab control and the tabs to the panel, so Qt deletes them
    // together. CTradeGroupTabPage::shownPage relies on the panel being the tabs' parent.
    auto* panel = new uicore::CImageWidget(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20, m_pMainTabs);
    panel->setObjectName(panelName);
    uicore::CStandardTabControl* tabs = makeTabs(panel);
    tabs->setObjectName(tabsName);
    panel->setContentWidget(tabs, true, 0, 0, 0, 0);
    return {panel, tabs};
}

void CTradeTabPageBase::setTabStyle(uicore::CBaseTabPage* tab, bool withIcon)
{
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    const auto size = [skin](const char* key) { return skin->size(QLatin1String(key)); };
    // Without an icon the tab keeps the icon margins it had; the text margins are set either way.
    if (withIcon) {
        tab->setIconMargins(size("size_sub_trade_tab_icon_x_space"), size("size_sub_trade_tab_icon_y_space"),
                            size("size_sub_trade_tab_icon_t_space"), size("size_sub_trade_tab_icon_b_space"));
    }
    tab->setTextMargins(size("size_sub_trade_tab_header_x_space"), size("size_sub_trade_tab_header_y_space"),
                        size("size_sub_trade_tab_header_t_space"), size("size_sub_trade_tab_header_b_space"));
    tab->setSelectedBgImage(QString(), 2, 28, 8, 20);
    tab->setNormalBgImage(QString(), 2, 28, 8, 20);
    tab->setTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_12"),
                      QStringLiteral("clr_table_header_inactive"), QStringLiteral("fnt_12"), kTextLeft);
    tab->setContentMargins(0, 1, 0, 0);
    tab->setSeparatorImage(QStringLiteral("norva_line_hor"), 2, 4, 0, 1);
}

void CTradeTabPageBase::setCurrentPage(int index)
{
    // For -1 the current index is passed in again, so the selection does not move.
    m_pMainTabs->setCurrentIndex(index == -1 ? m_pMainTabs->currentIndex() : index);
}

void CTradeTabPageBase::showMainTabOf(QWidget* page)
{
    if (page == nullptr) {
        return;
    }
    // Looks only at the direct contents of the main tabs; a negative index means the page is not
    // among them and the selection stays.
    const int index = m_pMainTabs->indexOfWidget(page);
    if (index >= 0) {
        m_pMainTabs->setCurrentIndex(index);
    }
}

void CTradeTabPageBase::deliverChosen(int hostKind, const QString& overviewKey, const QString& searchKey)
{
    // The overview gets the fixed pair 292 and 2 with its own key. Elsewhere the message carries
    // the current main tab's index and the search key, which the logged-in panel puts into its
    // ticket as the instrument code.
    if (hostKind == kOverviewHost) {
        deliverMsg(5000011, kOverviewHost, 2, overviewKey, nullptr);
    } else {
        deliverMsg(uicore::msg::MsgRowDoubleClicked, 0, static_cast<std::uint32_t>(m_pMainTabs->currentIndex()),
                   searchKey, nullptr);
    }
}

QString CTradeTabPageBase::countTitle(const QString& title, int count)
{
    // A count of 3 gives "title(3)"; 0 or a negative count gives the title alone.
    return count > 0 ? QStringLiteral("%1(%2)").arg(title).arg(count) : title;
}

// Works on any message type by field name, so the markets' different records can share it. On
// false, exchange and code keep the values the caller had.
bool CTradeTabPageBase::instrumentFields(const data::IMessagePtr& record, const char* exchangeField,
                                         const char* codeField, int& exchange, std::string& code)
{
    if (!record) {
        return false;
    }
    const auto* descriptor = record->GetDescriptor();
    const auto* exchangeDescriptor = descriptor->FindFieldByName(exchangeField);
    const auto* codeDescriptor = descriptor->FindFieldByName(codeField);
    // Both types are checked before any value is read, because protobuf reflection aborts the
    // program when a getter does not fit the field's type.
    if (exchangeDescriptor == nullptr || codeDescriptor == nullptr ||
        exchangeDescriptor->type() != google::protobuf::FieldDescriptor::TYPE_ENUM ||
        codeDescriptor->type() != google::protobuf::FieldDescriptor::TYPE_STRING) {
        return false;
    }
    const auto* reflection = record->GetReflection();
    // The enum comes back as its plain number; a field not set in the record gives its default.
    exchange = reflection->GetEnumValue(*record, exchangeDescriptor);
    code = reflection->GetString(*record, codeDescriptor);
    return true;
}

}  // namespace norva::pylon::ui
