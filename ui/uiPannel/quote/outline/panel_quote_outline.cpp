/*
 * Builds a dock panel with two tab pages, the watch-list at index 0 and the recently viewed lists
 * at index 1, and hands skin, language, setting and timer events on to both. Instruments come in
 * through slotInstrumentDataChange, addRecentlyViewed or the seeding in refresh, and end in the
 * recently viewed lists. When the contract data publishes a table update, a relay brings the
 * record to this object and both panels reload. The constructor runs initUi first, so the later
 * methods use the two child panels without a null check.
 */
#include "ui/uiPannel/quote/outline/panel_quote_outline.h"

#include <QVBoxLayout>

#include <algorithm>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiPannel/quote/outline/panel_option.h"
#include "ui/uiPannel/quote/outline/panel_recently_view.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace {

namespace pbc = norva::common;
namespace dc = norva::pylon::datacenter;
namespace ui = norva::pylon::ui;
namespace uicore = norva::pylon::uicore;

constexpr int kPanelFlags = 512;
constexpr std::uint32_t kTabPageChanged = 56;
constexpr std::uint32_t kShowTradingPage = 5000002;
constexpr std::uint32_t kSwitchTradeType = 5000011;
constexpr int kLanguageSetting = 5000005;
constexpr int kColourSetting = 5000006;
constexpr int kTextFlags = 384;

// Clamps the skin's size at zero, so a negative result for a key never becomes a negative margin.
int sizeOf(const char* key)
{
    return std::max(0, uicore::CUIResMgr::getInstance()->size(QLatin1String(key)));
}

// Margins are read from the skin as numbers at the time of the call, while colours and fonts are
// passed on as keys. The icon key is the only thing that differs between the two pages.
void applyPageLook(uicore::CBaseTabPage* page, const QString& iconKey)
{
    page->setIcon(iconKey, 1);
    page->setIconMargins(sizeOf("size_quote_tab_icon_x_space"), sizeOf("size_quote_tab_icon_t_space"),
                         sizeOf("size_quote_tab_icon_y_space"), sizeOf("size_quote_tab_icon_b_space"));
    page->setTextStyle(QStringLiteral("clr_table_header_active"), QStringLiteral("fnt_14"),
                       QStringLiteral("clr_table_header_inactive"), QStringLiteral("fnt_14"), kTextFlags);
    page->setTextMargins(sizeOf("size_option_quote_tab_header_x_space"), sizeOf("size_option_quote_tab_header_t_space"),
                         sizeOf("size_option_quote_tab_header_y_space"), sizeOf("size_option_quote_tab_header_b_space"));
    page->setSelectedBgImage(QString(), 2, 28, 8, 20);
    page->setNormalBgImage(QString(), 2, 28, 8, 20);
    page->setUnderline(true, QStringLiteral("clr_tab_active_under_line"), QStringLiteral("clr_tab_inactive_under_line"));
}

uicore::CImageWidget* listFrame(QWidget* parent)
{
    return new uicore::CImageWidget(QStringLiteral("norva_panel_bg_white"), 2, 5, 2, 5, parent);
}

// Reduces the setting to 0 or 1: a stored 1 gives 1, and another value or a missing settings item
// gives 0.
int configuredUpColor()
{
    auto* settings = norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr && settings->getUpColor() == 1 ? 1 : 0;
}

int configuredLanguage()
{
    const auto* users = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    return users != nullptr ? users->getLanguage() : 0;
}

// May be empty, so callers test the result before they use it.
std::shared_ptr<dc::IDataCenter> dataCenter()
{
    return ui::quotePanelDataCenter();
}

}  // namespace

CPanelQuoteOutline::CPanelQuoteOutline(int constructionNumber, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("customerCode"), constructionNumber, kPanelFlags, parent)
{
    setObjectName(QStringLiteral("CPanelQuoteOutline"));
    initUi();
    // Signal to signal: a choice on either page leaves through this panel's own sigDataChange. The
    // child panels are created in initUi, so these two lines have to follow it.
    connect(m_pOptionPanel, &CPanelOption::sigDataChange, this, &CPanelQuoteOutline::sigDataChange);
    connect(m_pRecentlyPanel, &CPanelRecentlyView::sigDataChange, this, &CPanelQuoteOutline::sigDataChange);
}

CPanelQuoteOutline::~CPanelQuoteOutline()
{
    // The subscription handle goes before the relay its callback was made from, so the handle
    // never outlives this object's share of the relay.
    m_updateHandle.reset();
    m_pUpdateRelay.reset();
}

void CPanelQuoteOutline::initUi()
{
    auto* content = new uicore::CImageWidget(QStringLiteral("norva_panel_bg_white"), 2, 5, 2, 5, this);
    content->setObjectName(QStringLiteral("outline_content"));
    setContentWidget(content, true, 0, 0, 0, 0);
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pOutlineTab = new uicore::CStandardTabControl(content);
    m_pOutlineTab->setObjectName(QStringLiteral("outline_tabs"));
    layout->addWidget(m_pOutlineTab, 1);

    // Each list is built in its frame on its page: a built list moved there would be polished
    // anew with every move.
    auto* optionFrame = listFrame(m_pOutlineTab);
    uicore::CBaseTabPage* option = m_pOutlineTab->createTabPage(tr("自选"), kTextFlags, optionFrame);
    m_pOptionPanel = new CPanelOption(optionFrame);
    // The child panels are built in two steps: the constructor makes the object and initUi its
    // contents, so initUi has to come before names are loaded.
    m_pOptionPanel->initUi();
    m_pOptionPanel->reloadNames();
    optionFrame->setContentWidget(m_pOptionPanel, true, 0, 0, 0, 0);
    auto* recentFrame = listFrame(m_pOutlineTab);
    uicore::CBaseTabPage* recent = m_pOutlineTab->createTabPage(tr("最近浏览"), kTextFlags, recentFrame);
    m_pRecentlyPanel = new CPanelRecentlyView(recentFrame);
    m_pRecentlyPanel->initUi();
    recentFrame->setContentWidget(m_pRecentlyPanel, true, 0, 0, 0, 0);

    // The order of the two addPage calls fixes the indices: 0 is the watch-list and 1 the recently
    // viewed page. retranslateUi and handleMsg rely on these numbers.
    m_pOutlineTab->addPage(option);
    option->setObjectName(QStringLiteral("outline_tab_option"));
    applyPageLook(option, QStringLiteral("img_custom_code_nomal"));
    option->setContentMargins(0, 1, 0, 0);
    option->setSeparatorImage(QStringLiteral("norva_line_hor"), 2, 4, 0, 1);
    m_pOutlineTab->addPage(recent);
    recent->setObjectName(QStringLiteral("outline_tab_recently"));
    applyPageLook(recent, QStringLiteral("img_recently_view_code_nomal"));
    recent->setContentMargins(0, 0, 0, 0);
    m_pOutlineTab->setCurrentIndex(0);

    // The stored settings run through the slot that also takes later changes, so start-up and a
    // live change share one path. This has to wait until both child panels exist and both pages
    // are added, because the slot uses the panels and retranslateUi does nothing with fewer than
    // two pages.
    slotSettingDataChanged(kColourSetting, configuredUpColor());
    slotSettingDataChanged(kLanguageSetting, configuredLanguage());

    // Without a data center or contract data the panel is still built, but it has no subscription
    // and gets no reload on table updates.
    const auto center = dataCenter();
    const auto store = center ? center->getContractData() : nullptr;
    if (store) {
        // The contract data publishes on the thread that loaded the tables.
        m_pUpdateRelay = dc::CGuiRecordRelay::create();
        // With this panel as context object, Qt drops the connection when the panel is destroyed
        // and queues the call to the panel's thread when the signal is emitted on another one.
        // Connecting before subscribing means the first record already finds a receiver.
        connect(m_pUpdateRelay.get(), &dc::CGuiRecordRelay::sigRecord, this,
                [this](const norva::pylon::data::IMessagePtr& record) { onQuoterUpdate(record); });
        m_updateHandle = store->subscribe(dc::recordTypeId<dc::QuoterUpdate>(), "QUpdate",
                                          dc::CGuiRecordRelay::callbackFor(m_pUpdateRelay));
    }
}

void CPanelQuoteOutline::onQuoterUpdate(const norva::pylon::data::IMessagePtr& record)
{
    // The signal carries the base message type, so the cast picks out the update. A record of
    // another type, an empty pointer and an update whose isupdate is false are all ignored.
    const auto update = std::dynamic_pointer_cast<dc::QuoterUpdate>(record);
    if (!update || !update->isupdate()) {
        return;
    }
    m_pOptionPanel->reloadNames();
    m_pRecentlyPanel->reloadEntries();
}

void CPanelQuoteOutline::addRecentlyViewed(const std::shared_ptr<pbc::InstrumentInfo>& instrument)
{
    // m_bInstrumentSeen stays as it is here, so a direct call does not stop refresh from seeding
    // the lists later.
    if (instrument) {
        m_pRecentlyPanel->addRecentlyViewed(instrument);
    }
}

void CPanelQuoteOutline::slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr)
{
    const auto instrument = std::dynamic_pointer_cast<pbc::InstrumentInfo>(dataPtr);
    if (!instrument) {
        return;
    }
    // Set only for a real instrument; a message of another type has already returned. From now on
    // refresh does nothing, so the first watch-list entry is not filed on top of an instrument
    // that was really chosen.
    m_bInstrumentSeen = true;
    addRecentlyViewed(instrument);
}

void CPanelQuoteOutline::slotSettingDataChanged(int type, int value)
{
    // On a language change each panel renews its texts before it is told of the setting. Other
    // types skip the text steps and go straight to settingDataChanged.
    if (type == kLanguageSetting) {
        retranslateUi();
        m_pOptionPanel->retranslateUi();
    }
    m_pOptionPanel->settingDataChanged(type, value);
    if (type == kLanguageSetting) {
        m_pRecentlyPanel->retranslateUi();
    }
    m_pRecentlyPanel->settingDataChanged(type, value);
}

void CPanelQuoteOutline::refresh()
{
    if (m_bInstrumentSeen) {
        return;
    }
    const auto center = dataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    // Returning with the flag still unset lets a later refresh try again once user data is there.
    if (!user) {
        return;
    }
    const auto codes = norva::pylon::tradehelper::GetCustomCodeList(user, dc::recordTypeId<dc::CCustomCode>());
    const auto store = center->getContractData();
    // Only the first watch-list entry is used. An empty list, an empty first entry or absent
    // contract data skips the seeding.
    if (!codes.empty() && codes.front() && store) {
        const auto& first = codes.front();
        // The lookup key is the exchange's enum name, an underscore and the instrument code: an
        // exchange named SEHK with code 0000100 gives SEHK_0000100.
        const std::string key =
            pbc::ExchangeType_Name(static_cast<pbc::ExchangeType>(first->exchange())) + "_" + first->instr_code();
        if (auto instrument = store->findInstrumentByKey(key)) {
            addRecentlyViewed(instrument);
        }
    }
    // Set even when no instrument was found: once user data was available, the seeding is not
    // repeated.
    m_bInstrumentSeen = true;
}

void CPanelQuoteOutline::onTimerTick(int timerId)
{
    Q_UNUSED(timerId);
    // Both panels get the tick, whichever page is in front, and the timer id makes no difference.
    m_pOptionPanel->timerTick();
    m_pRecentlyPanel->timerTick();
}

void CPanelQuoteOutline::updateSkin(int a, int b)
{
    m_pOptionPanel->updateSkin(a, b);
    m_pRecentlyPanel->updateSkin(a, b);
}

void CPanelQuoteOutline::retranslateUi()
{
    if (m_pOutlineTab == nullptr || m_pOutlineTab->count() < 2) {
        return;
    }
    m_pOutlineTab->page(0)->setText(tr("自选"));
    m_pOutlineTab->page(1)->setText(tr("最近浏览"));
}

bool CPanelQuoteOutline::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case kTabPageChanged:
        if (m_pOutlineTab != nullptr && m_pOutlineTab->count() >= 2) {
            // l is the index of the page now current: 0 gives page 0 the pressed icon and page 1
            // the normal one, another value the reverse. The keys are kept in m_strPageIcons
            // because pageIcon reports them.
            const bool first = l == 0;
            m_strPageIcons[0] = first ? QStringLiteral("img_custom_code_press") : QStringLiteral("img_custom_code_nomal");
            m_strPageIcons[1] =
                first ? QStringLiteral("img_recently_view_code_nomal") : QStringLiteral("img_recently_view_code_press");
            m_pOutlineTab->page(0)->setIcon(m_strPageIcons[0], 1);
            m_pOutlineTab->page(1)->setIcon(m_strPageIcons[1], 1);
        }
        break;
    case kShowTradingPage:
        // This code ends here with true and does not reach the base class. The tab change and the
        // trade type switch are passed on to it after their own step.
        emit sigShowTradingPage(2);
        return true;
    case kSwitchTradeType:
        emit sigGlobalEvent(0);
        break;
    default:
        break;
    }
    return ITradeDockableWidget::handleMsg(code, w, l, std::move(text), data);
}
