/*
 * Feeds live Bid and Ask prices to the dialogs built on this base. Subscribing looks up the forex
 * instrument and registers a callback that passes each snapshot to the relay; the relay's signal
 * is re-emitted as the dialog's own and ends in the slot. The slot filters the record, shifts the
 * current prices to the previous ones, stores and shows the new ones, then calls the derived
 * dialog's hook. The instrument found while subscribing is what the slot matches records against,
 * so nothing is accepted before it is known.
 */
#include "ui/uiDialog/mt5_dialogs/mt5_quote_dialog.h"

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "calc_msg_def.pb.h"
#include "common/log/slow_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

constexpr double kSlowMs = 300;
constexpr int kSlowEvent = -50;

std::shared_ptr<datacenter::IDataCenter> dataCenter()
{
    return bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

// Falls back to mode 0 when the settings are absent or not open, or when they hold -1. The
// constructor reads it once, so a later change of the setting does not reach a dialog already
// built.
int configuredColorMode()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

// Fills in only the exchange and the code: the record serves to build a subscription key and
// carries no prices.
template <class Record>
std::shared_ptr<Record> keyRecord(const std::string& symbol)
{
    auto record = std::make_shared<Record>();
    record->mutable_common_info()->set_exchange(norva::common::FX);
    record->mutable_common_info()->set_instr_code(symbol);
    return record;
}

bool sameInstrument(const pbq::QuoteCommonInfo& info, const norva::common::InstrumentInfo& instrument)
{
    return info.exchange() == instrument.base().exchange() && info.instr_code() == instrument.base().instr_code();
}

}  // namespace

// "1.10005" becomes "1.1000" followed by a 5 inside the font tag, so the label showing it must
// interpret rich text.
QString smallLastDigit(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    return text.left(text.size() - 1) + QStringLiteral("<font style='font-size:12px;'>") + text.right(1) +
           QStringLiteral("</font>");
}

// The two labels are created here but not placed; the derived dialog puts them into its own
// layout.
CMt5QuoteDialog::CMt5QuoteDialog(QWidget* parent)
    : CCommonDialog(parent),
      m_nRiseFallMode(configuredColorMode()),
      m_pBidLabel(new uicore::CLabel(this)),
      m_pAskLabel(new uicore::CLabel(this)),
      m_pRelay(datacenter::CGuiRecordRelay::create())
{
    for (uicore::CLabel* label : {m_pBidLabel, m_pAskLabel}) {
        label->setFontKey("fnt_18");
        label->setTextFormat(Qt::RichText);
        label->setFixedSize(88, 20);
    }
    m_pBidLabel->setObjectName(QStringLiteral("mt5_bid"));
    m_pAskLabel->setObjectName(QStringLiteral("mt5_ask"));
    connect(this, &CMt5QuoteDialog::sigUpdateData, this, &CMt5QuoteDialog::slotSubScribeData);
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](const std::shared_ptr<google::protobuf::Message>& record) { emit sigUpdateData(record); });
}

CMt5QuoteDialog::~CMt5QuoteDialog()
{
    // A derived dialog's members are already destroyed when this runs, so one whose hooks use its
    // own records clears the subscriptions in its own destructor too, as CTradeCloseDlg does.
    m_subscriptions.clear();
    m_pInstrument.reset();
}

std::size_t CMt5QuoteDialog::subscriptionCount() const
{
    std::size_t count = 0;
    for (const auto& [type, handles] : m_subscriptions) {
        count += handles.size();
    }
    return count;
}

CMt5QuoteDialog::InstrumentPtr CMt5QuoteDialog::findForexInstrument(const std::string& symbol)
{
    const auto center = dataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    return contracts ? contracts->findInstrument(norva::common::FX, symbol) : nullptr;
}

void CMt5QuoteDialog::setAllPrices(double price)
{
    // Equal current and previous prices show no movement yet. If a dialog starts at 1.10000 and
    // the first Bid is 1.10020, that Bid is coloured against 1.10000.
    m_dAsk = m_dPreAsk = m_dBid = m_dPreBid = price;
}

bool CMt5QuoteDialog::subscribeQuote(const std::string& symbol)
{
    // The old feed is dropped before any lookup, so it does not go on when this call returns
    // false.
    m_subscriptions.clear();
    const auto center = dataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return false;
    }
    m_pInstrument = findForexInstrument(symbol);
    if (!m_pInstrument) {
        return false;
    }
    onInstrumentFound();
    const auto forward = datacenter::CGuiRecordRelay::callbackFor(m_pRelay);
    const auto subscribe = [&](int type, const std::string& key) {
        // The stored callback captures only a copy of forward, neither the dialog nor the locals
        // of this function, which are gone when records arrive. Subscribing again under the same
        // type and key replaces the earlier handle.
        m_subscriptions[type][key] = user->subscribe(type, key, [forward](const datacenter::Record& record) {
            if (!record) {
                return;
            }
            net::CSlowLog slow(kSlowMs, kSlowEvent, QStringLiteral("CMt5QuoteDialog::UpdateInfo"));
            forward(record);
        });
    };
    // Only snapshots: the basic information's previous close is no bid or ask of the market now.
    subscribe(datacenter::recordTypeId<pbq::QuoteSnapshot>(),
              tradehelper::GetSnapshotKey(keyRecord<pbq::QuoteSnapshot>(symbol)));
    return true;
}

void CMt5QuoteDialog::slotSubScribeData(norva::pylon::data::IMessagePtr message)
{
    if (!m_pInstrument || !message) {
        return;
    }
    const int category = static_cast<int>(m_pInstrument->proc().category_type());
    auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message);
    // A record of another type casts to null, and one for another symbol, such as that of an
    // earlier subscription, must not overwrite these prices.
    if (!snapshot || !sameInstrument(snapshot->common_info(), *m_pInstrument) ||
        !tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return;
    }
    // The last price decides whether the snapshot counts at all, although only its Bid and Ask are
    // used below.
    if (!tradehelper::isValidPrice(tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last())) {
        return;
    }
    const auto forex = tradehelper::toLocalForexSnapshot(snapshot);
    // The old value must be saved before it is overwritten, or both would be equal and no movement
    // would show. A record without forex data sets both sides to 0.
    m_dPreBid = m_dBid;
    m_dBid = forex ? forex->forexs().bid() : 0;
    m_dPreAsk = m_dAsk;
    m_dAsk = forex ? forex->forexs().ask() : 0;
    showPrices(snapshotDigits());
    // Comes last because the hook reads the stored prices: CTradeCloseDlg recomputes its profit
    // from them.
    afterQuote();
}

void CMt5QuoteDialog::showPrices(int digits)
{
    m_pBidLabel->setText(smallLastDigit(uicore::formatNumber(m_dBid, digits)));
    m_pAskLabel->setText(smallLastDigit(uicore::formatNumber(m_dAsk, digits)));
    // The colour compares the unrounded prices of this delivery and the one before, not the texts
    // shown.
    m_pBidLabel->setColorKey(uicore::riseFallColorKey(m_nRiseFallMode, m_dBid, m_dPreBid));
    m_pAskLabel->setColorKey(uicore::riseFallColorKey(m_nRiseFallMode, m_dAsk, m_dPreAsk));
}

}  // namespace norva::pylon::ui
