/*
 * Keeps six recently viewed lists, numbered by market from 0 to 5, in a stack under a bar of two
 * tabs: a market picker and a forex tab, which is left blank when forex is switched off. An added
 * instrument goes into list 0 and, for the categories handled here, into the list of its market. A
 * choice in the popup rewrites the picker's text, and the list to show is then found by comparing
 * the tab's text with the market titles, so those titles are the link between tabs and stack.
 * initUi creates the lists, tab bar and popup and has to run before the panel can show or file
 * anything.
 */
#include "ui/uiPannel/quote/outline/panel_recently_view.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "core/UiCore/Widgets/widget_geometry.h"
#include "ui/uiComponent/quoteTable/recently_viewed.h"
#include "ui/uiPannel/quote/outline/outline_texts.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace {

namespace pbc = norva::common;
namespace ui = norva::pylon::ui;
namespace uicore = norva::pylon::uicore;

constexpr std::uint32_t kTabChanged = 206;
constexpr std::uint32_t kTabIconClicked = 207;
constexpr std::uint32_t kMarketChosen = 5000041;
// Also the end of the loops over the popup's markets, 0 to 4, so forex has to stay the last market
// number.
constexpr int kForexMarket = 5;
constexpr int kMarketCount = 6;

// A missing system item counts as forex switched off.
bool showsForex()
{
    const auto* system = norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system != nullptr && system->getIsShowMt5();
}

}  // namespace

CPanelRecentlyView::CPanelRecentlyView(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("xub_recently_panel"));
}

CPanelRecentlyView::~CPanelRecentlyView() = default;

void CPanelRecentlyView::initUi()
{
    // Read once: the stack, the second tab and retranslateUi all follow this value, so a later
    // change of the setting does not alter a panel already built.
    m_bForex = showsForex();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    line->setFixedHeight(1);
    layout->addWidget(line);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(15, 0, 0, 0);
    row->setSpacing(0);
    m_pTabBar = new uicore::CTabBar(-1, this);
    m_pTabBar->setObjectName(QStringLiteral("recently_market_tabs"));
    m_pTabBar->setFixedWidth(120);
    m_pTabBar->setFontKey(QStringLiteral("fnt_14"));
    m_pTabBar->setTextColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"), QString());
    m_pTabBar->setContentAlignment(Qt::AlignLeft);
    // The first tab is the market picker: its text opens the popup as well as its arrow.
    m_pTabBar->setIconClickWholeArea(true);
    row->addWidget(m_pTabBar, 0, Qt::AlignLeft);
    row->addStretch(1);
    layout->addLayout(row);
    m_pStack = new QStackedLayout();
    m_pStack->setSpacing(0);
    layout->addLayout(m_pStack, 1);

    for (int market = 0; market < kMarketCount; ++market) {
        auto* list = new CRecentlyViewed(this, market);
        list->setObjectName(QStringLiteral("recently_list_%1").arg(market));
        connect(list, &CRecentlyViewed::sigDataChange, this, &CPanelRecentlyView::sigDataChange);
        // All six lists are kept, including a forex list that gets no place in the stack, so an
        // index into m_lists is always the market number.
        m_lists.push_back(list);
        if (market != kForexMarket || m_bForex) {
            m_pStack->addWidget(list);
        } else {
            // A child widget outside the layouts would appear over the panel when its parent is
            // shown, so it is hidden explicitly.
            list->hide();
        }
    }

    m_pTabBar->addTab(ui::outline::marketTitle(0));
    m_pTabBar->setTabPixmap(0, uicore::CUIResMgr::getInstance()->pixmap(QStringLiteral("icon_arrow")));
    if (m_bForex) {
        m_pTabBar->addTab(ui::outline::marketTitle(kForexMarket));
    } else {
        // The bar has two tabs in either case; without forex the second holds only blanks. The two
        // colour keys are then made equal, so the text colour no longer tells the tabs apart.
        m_pTabBar->addTab(QStringLiteral("  "));
        m_pTabBar->setTextColorKeys(QStringLiteral("clr_tabbar_press"), QStringLiteral("clr_tabbar_press"), QString());
    }

    m_pMarketPopup = new ui::CSelectWidget("img_global_msg_dialog_bgV6", this);
    m_pMarketPopup->setObjectName(QStringLiteral("recently_market_popup"));
    m_pMarketPopup->setFontKey(m_pTabBar->fontKey());
    m_pMarketPopup->setColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"));
    // The choice comes back to handleMsg under this id, with the chosen title as its text. Forex
    // is not among the items because it has its own tab.
    m_pMarketPopup->setMessageId(static_cast<int>(kMarketChosen));
    for (int market = 0; market < kForexMarket; ++market) {
        m_pMarketPopup->addItem(market, ui::outline::marketTitle(market));
    }
    // Matches the first tab, which starts with the title of market 0.
    m_pMarketPopup->setItemChecked(0, true);
    m_pMarketPopup->setFixedSize(50, 130);
    m_pMarketPopup->hide();
}

void CPanelRecentlyView::addRecentlyViewed(const std::shared_ptr<pbc::InstrumentInfo>& instrument)
{
    // The fixed indices below need all six lists, so a call before initUi is dropped like an empty
    // pointer.
    if (!instrument || m_lists.size() != kMarketCount) {
        return;
    }
    // List 0 takes every instrument, and the switch adds at most one more list. A forex
    // instrument, for example, lands in lists 0 and 5, even when forex has no tab.
    m_lists[0]->AddData(instrument);
    const int exchange = static_cast<int>(instrument->base().exchange());
    switch (instrument->proc().category_type()) {
    case pbc::FOREX:
        m_lists[5]->AddData(instrument);
        break;
    case pbc::FUTURE:
        m_lists[3]->AddData(instrument);
        break;
    case pbc::OPT:
        m_lists[4]->AddData(instrument);
        break;
    case pbc::STOCKS:
        m_lists[CRecentlyViewed::isNonUsExchange(exchange) ? 1 : 2]->AddData(instrument);
        break;
    default:
        break;
    }
}

void CPanelRecentlyView::reloadEntries()
{
    for (CRecentlyViewed* list : m_lists) {
        list->reloadRecentlyView();
    }
}

CRecentlyViewed* CPanelRecentlyView::currentList() const
{
    // Null before initUi has made the stack, and also while the stack is empty.
    return m_pStack != nullptr ? dynamic_cast<CRecentlyViewed*>(m_pStack->currentWidget()) : nullptr;
}

// The match is by text, so the title has to be in the language marketTitle currently returns. A
// title that matches no market leaves the stack as it is.
void CPanelRecentlyView::showListTitled(const QString& title)
{
    for (int market = 0; market < static_cast<int>(m_lists.size()); ++market) {
        if (ui::outline::marketTitle(market) != title) {
            continue;
        }
        // A forex list left out of the stack has index -1 and cannot be shown.
        if (m_pStack->indexOf(m_lists[market]) >= 0) {
            // The old list is switched off before the new one is switched on. If both are the same
            // list, this order leaves it active.
            if (CRecentlyViewed* previous = currentList()) {
                previous->setActive(false);
            }
            m_pStack->setCurrentWidget(m_lists[market]);
            m_lists[market]->setActive(true);
        }
        return;
    }
}

void CPanelRecentlyView::settingDataChanged(int type, int value)
{
    for (CRecentlyViewed* list : m_lists) {
        list->settingDataChanged(type, value);
    }
}

void CPanelRecentlyView::timerTick()
{
    // Goes over every list, not just the one in front.
    for (CRecentlyViewed* list : m_lists) {
        list->updateVisibleRows();
    }
}

void CPanelRecentlyView::updateSkin(int a, int b)
{
    for (CRecentlyViewed* list : m_lists) {
        list->updateSkin(a, b);
    }
}

void CPanelRecentlyView::retranslateUi()
{
    if (m_pTabBar == nullptr) {
        return;
    }
    // Stack index and market number agree, because the lists are added in order and only the last,
    // forex, can be absent. Index 3 gives the picker the title of market 3, while 5 (forex) or -1
    // gives it the title of market 0.
    const int current = m_pStack->currentIndex();
    m_pTabBar->setTabText(0, ui::outline::marketTitle(current >= 0 && current < kForexMarket ? current : 0));
    if (m_bForex) {
        m_pTabBar->setTabText(1, ui::outline::marketTitle(kForexMarket));
    }
    for (int market = 0; market < kForexMarket; ++market) {
        m_pMarketPopup->setItemText(market, ui::outline::marketTitle(market));
    }
}

bool CPanelRecentlyView::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(w);
    Q_UNUSED(data);
    switch (code) {
    case kTabChanged:
        if (m_pTabBar != nullptr && static_cast<int>(l) < m_pTabBar->count()) {
            // l is the tab's index, but the list is looked up by the tab's text, since the first
            // tab stands for whichever market was picked last.
            showListTitled(m_pTabBar->tabText(static_cast<int>(l)));
        }
        break;
    case kTabIconClicked:
        // Only the first tab has a popup. It is placed from the mouse position and then moved to
        // fit the screen.
        if (l == 0 && m_pMarketPopup != nullptr) {
            const QPoint at = ui::outline::popupPosition(QCursor::pos(), m_pMarketPopup->width());
            m_pMarketPopup->move(uicore::fitPopupToScreen(at, this, m_pMarketPopup));
            m_pMarketPopup->show();
            m_pMarketPopup->raise();
        }
        break;
    case kMarketChosen:
        if (m_pTabBar != nullptr) {
            // The text has to change before the tab does, because the handling of kTabChanged
            // reads it to find the list.
            m_pTabBar->setTabText(0, text);
            // The first tab becomes current, or, when it is, shows the chosen market's list.
            if (m_pTabBar->currentIndex() != 0) {
                m_pTabBar->setCurrentIndex(0);
            } else {
                // QTabBar emits nothing when it is set to the index it already has, so the signal
                // is raised by hand.
                emit m_pTabBar->currentChanged(0);
            }
        }
        break;
    default:
        break;
    }
    // Nothing of its lists climbs past the tab.
    return true;
}
