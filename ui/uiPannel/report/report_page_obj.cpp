/*
 * Hosts the quote page in a dockable panel and connects it to the window around it. Choices made
 * inside the panel leave as sigDataChange, and an instrument enters through
 * slotInstrumentDataChange, which gives it to the quote page. Activation drives the quotes:
 * refresh subscribes when the panel becomes active, deactivate unsubscribes when it stops, and
 * timer ticks renew the visible part in between. m_bCodeSet records whether a first instrument has
 * been settled, so a default is chosen just for a panel that has none.
 */
#include "ui/uiPannel/report/report_page_obj.h"

#include <QStringList>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/time_utils.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/user_configure_item.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiDialog/exemption_dlg/notices_info_dialg.h"
#include "ui/uiPannel/report/quote_page_widget.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;
constexpr int kLanguageSetting = 5000005;
constexpr int kRiseColourSetting = 5000006;
constexpr std::uint32_t kCommand = 5;
// This value and kShowTrading arrive in w under code kCommand, while kOpenByKey and kOpenNews are
// message codes themselves.
constexpr std::uint32_t kPriceClicked = 5000010;
constexpr std::uint32_t kShowTrading = 5000002;
constexpr std::uint32_t kOpenByKey = 5000009;
constexpr std::uint32_t kOpenNews = 210;
constexpr int kTradingPage = 2;

// Null when the settings item is missing or not open, so callers need one check before reading.
cfg::CSettingsConfigureItem* settings()
{
    cfg::CSettingsConfigureItem* item = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return item != nullptr && item->isOpen() ? item : nullptr;
}

std::shared_ptr<datacenter::CContractData> contracts()
{
    const auto center = reportDataCenter();
    return center ? center->getContractData() : nullptr;
}

}  // namespace

CReportPageObj::CReportPageObj(int constructionNumber, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("report"), constructionNumber, kPanelFlags, parent)
{
    setObjectName(QStringLiteral("CReportPageObj"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pQuotePage = new CQuotePageWidget(this);
    layout->addWidget(m_pQuotePage, 1);
    int upColor = 0;
    if (cfg::CSettingsConfigureItem* item = settings()) {
        // Any stored value other than 1 becomes 0, which is also the mode used without settings.
        upColor = item->getUpColor() == 1 ? 1 : 0;
    }
    m_pQuotePage->setRiseFallMode(upColor);
    const auto* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    m_pQuotePage->setLanguage(users != nullptr ? users->getLanguage() : 0);
}

CReportPageObj::~CReportPageObj()
{
    // The news dialog is created without a parent, so Qt does not delete it together with this
    // panel.
    delete m_pNewsDlg.data();
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "~CReportPageObj") << " report panel " << instanceNumber() << " gone";
}

// Logs how long the page took, in milliseconds. The result is true whatever the page did.
bool CReportPageObj::SetCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    const double start = utils::GetTickCountMs();
    m_pQuotePage->SetCode(instrument);
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "SetCode") << " set code:" << utils::GetTickCountMs() - start;
    return true;
}

// Messages that are not instruments, null included, are ignored. Setting m_bCodeSet keeps a later
// refresh from replacing this choice with the default.
void CReportPageObj::slotInstrumentDataChange(data::IMessagePtr dataPtr)
{
    auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(dataPtr);
    if (!instrument) {
        return;
    }
    m_bCodeSet = true;
    SetCode(instrument);
}

void CReportPageObj::slotSettingDataChanged(int type, int value)
{
    if (type == kRiseColourSetting) {
        m_pQuotePage->setRiseFallMode(value);
    } else if (type == kLanguageSetting) {
        m_pQuotePage->setLanguage(value);
    }
}

void CReportPageObj::createWeb()
{
    m_pQuotePage->restoreWebView();
}

void CReportPageObj::releaseWeb()
{
    m_pQuotePage->startReleaseTimer();
}

void CReportPageObj::setSessionType(int sessionType)
{
    m_pQuotePage->setUsSessionType(sessionType);
}

// Tries the user's watch list, then the recently viewed keys, then a fixed contract, and returns
// the first one the contract data knows. Entries it cannot find are skipped. The result can still
// be null, so refresh checks it.
std::shared_ptr<norva::common::InstrumentInfo> CReportPageObj::defaultInstrument() const
{
    const auto center = reportDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    const auto store = contracts();
    if (!user || !store) {
        return nullptr;
    }
    for (const auto& code : tradehelper::GetCustomCodeList(user, datacenter::recordTypeId<datacenter::CCustomCode>())) {
        if (!code) {
            continue;
        }
        const std::string exchange =
            norva::common::ExchangeType_Name(static_cast<norva::common::ExchangeType>(code->exchange()));
        if (auto found = store->findInstrumentByKey(exchange + "_" + code->instr_code())) {
            return found;
        }
    }
    // Stays empty when the settings are not open, and the search goes on to the fixed key.
    QStringList recent;
    if (cfg::CSettingsConfigureItem* item = settings()) {
        item->getRecentlyView(recent);
    }
    for (const QString& key : recent) {
        if (auto found = store->findInstrumentByKey(key.toStdString())) {
            return found;
        }
    }
    return store->findInstrumentByKey("HKFE_HSImain");
}

void CReportPageObj::refresh()
{
    if (!m_bCodeSet) {
        const auto center = reportDataCenter();
        if (!center || !center->getUserData(std::string())) {
            NLOG_DEBUG << " report panel " << instanceNumber() << ": no user data, no default instrument yet";
            // m_bCodeSet stays false, so the next activation tries again; nothing is subscribed
            // until then.
            return;
        }
        // The default reaches the page through the group's dispatch, like any other choice.
        if (auto instrument = defaultInstrument()) {
            emit sigDataChange(data::IMessagePtr(instrument));
        }
        m_bCodeSet = true;
    }
    m_pQuotePage->resubscribeQuote();
}

void CReportPageObj::deactivate()
{
    m_pQuotePage->unsubscribeQuote();
}

bool CReportPageObj::setActive(bool on, bool force)
{
    // Read before the base call, which may change it. Comparing old and new state means a repeated
    // setActive(true), even with force, does not resubscribe.
    const bool was = isActive();
    const bool changed = ITradeDockableWidget::setActive(on, force);
    // The layout activates and deactivates the panels of the trade type it shows or leaves.
    if (was && !on) {
        deactivate();
    } else if (!was && on) {
        refresh();
    }
    return changed;
}

// Runs the page's subscription pass on each tick, whichever timer fired.
void CReportPageObj::onTimerTick(int timerId)
{
    Q_UNUSED(timerId);
    m_pQuotePage->subscribeQuote();
}

// The two kCommand cases are consumed here. Opening by key or news does its work and then still
// goes to the base class, whose result is returned.
bool CReportPageObj::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == kCommand && w == kPriceClicked) {
        emit sigDataChange(text);
        return true;
    }
    if (code == kCommand && w == kShowTrading) {
        emit sigShowTradingPage(kTradingPage);
        return true;
    }
    if (code == kOpenByKey) {
        const auto store = contracts();
        auto instrument = store ? store->findInstrumentByKey(text.toStdString()) : nullptr;
        // An unknown key is emitted as a null pointer, which slotInstrumentDataChange ignores.
        emit sigDataChange(data::IMessagePtr(instrument));
    } else if (code == kOpenNews) {
        // Removes the previous dialog first, so this panel keeps one news window at a time;
        // deleting null is harmless on first use.
        delete m_pNewsDlg.data();
        auto* news = new CNewsInfoDialg(nullptr);
        news->loadUrl(text);
        news->show();
        m_pNewsDlg = news;
    }
    return ITradeDockableWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
