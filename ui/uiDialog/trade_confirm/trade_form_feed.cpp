// The confirmation form's quote feed (the reference price of its warnings), the warning panel and
// the stock fee estimate.
#include <cmath>
#include <type_traits>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "calc_msg_def.pb.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/confirm_figures.h"
#include "ui/uiDialog/trade_confirm/confirm_warnings.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace ag = norva::ayers_gateway;

// The one login status at which slotLoginStatus() subscribes to fees.
constexpr int kLoggedIn = 21;
constexpr int kWarningGrowth = 60;
// 竞价市价盘, the stock tickets' market order.
constexpr int kStockMarketOrder = 2;

template <class Record>
std::shared_ptr<Record> keyRecord(const norva::common::InstrumentInfo& instrument, int level)
{
    // Builds a record that holds just the identifying fields, from which the key functions then
    // make the store key.
    auto record = std::make_shared<Record>();
    record->mutable_common_info()->set_exchange(instrument.base().exchange());
    record->mutable_common_info()->set_instr_code(instrument.base().instr_code());
    // Basic info is keyed without a level, so the level argument has no effect for it.
    if constexpr (!std::is_same_v<Record, pbq::QuoteBasicInfo>) {
        record->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    }
    return record;
}

// Exchange and code are compared together, as a code alone could exist on two exchanges.
bool sameInstrument(const pbq::QuoteCommonInfo& info, const norva::common::InstrumentInfo& instrument)
{
    return info.exchange() == instrument.base().exchange() && info.instr_code() == instrument.base().instr_code();
}

}  // namespace

int CTradeFormWidget::quoteLevel(const InstrumentPtr& instrument) const
{
    const auto user = m_services.dataCenter ? m_services.dataCenter->getUserData(std::string()) : nullptr;
    // Level 1 needs a user, an instrument and the market right; if one of them is missing the
    // answer is 0. slotLastSubData() asks again for each snapshot, so a change of right also
    // changes which snapshots are accepted.
    return user && instrument && user->hasMarketRight(instrument, false) ? 1 : 0;
}

void CTradeFormWidget::subscribeQuote(const InstrumentPtr& instrument)
{
    const auto user = m_services.dataCenter ? m_services.dataCenter->getUserData(std::string()) : nullptr;
    if (!user || !instrument) {
        return;
    }
    // Taken once, so that the snapshot and the book of this fill are subscribed at the same level.
    const int level = quoteLevel(instrument);
    const auto basic = keyRecord<pbq::QuoteBasicInfo>(*instrument, level);
    const auto snapshot = keyRecord<pbq::QuoteSnapshot>(*instrument, level);
    snapshot->set_session_type(pbq::INTRADAY);
    const auto book = keyRecord<pbq::QuoteOrderBookData>(*instrument, level);
    // All three subscriptions share this callback, so the record types arrive mixed and
    // slotLastSubData() has to tell them apart.
    const auto forward = datacenter::CGuiRecordRelay::callbackFor(m_pQuoteRelay);
    const auto subscribe = [&](int type, const std::string& key) {
        // Replacing the handle releases the earlier subscription of the key.
        m_subscriptions[type][key] = user->subscribe(type, key, forward);
    };
    subscribe(datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic));
    subscribe(datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::GetSnapshotKey(snapshot));
    subscribe(datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book));
    // The handles above listen to the user's data store, while this registers the form with the
    // quote proxy; unsubscribeQuote() has to undo the proxy call as well.
    askProxy(instrument, true);
    // A copy of its own, so that the later unsubscription names the instrument subscribed here
    // even when the form has moved on to another.
    m_pFeedInstrument = std::make_shared<norva::common::InstrumentInfo>(*instrument);
}

void CTradeFormWidget::unsubscribeQuote()
{
    // Exactly what the fill subscribed, once: basic, snapshot and book of that instrument.
    if (!m_pFeedInstrument) {
        return;
    }
    // Taken out of the member first, so a second call finds nothing and the proxy gets one
    // unsubscription for one subscription.
    const InstrumentPtr instrument = std::move(m_pFeedInstrument);
    m_pFeedInstrument.reset();
    const auto basic = keyRecord<pbq::QuoteBasicInfo>(*instrument, 0);
    auto snapshot = keyRecord<pbq::QuoteSnapshot>(*instrument, 0);
    snapshot->set_session_type(pbq::INTRADAY);
    m_subscriptions[datacenter::recordTypeId<pbq::QuoteBasicInfo>()].erase(tradehelper::GetBasicInfoKey(basic));
    m_subscriptions[datacenter::recordTypeId<pbq::QuoteSnapshot>()].erase(tradehelper::GetSnapshotKey(snapshot));
    askProxy(instrument, false);
}

// Serves both directions with the same three kinds and the same subscriber id; only the final flag
// differs, so what is dropped matches what was asked for.
void CTradeFormWidget::askProxy(const InstrumentPtr& instrument, bool subscribe)
{
    if (!m_services.quoteProxy) {
        return;
    }
    const std::vector<InstrumentPtr> list{std::make_shared<norva::common::InstrumentInfo>(*instrument)};
    proxy::CProxyQuoteClient::InstrumentList kinds{
        {pbq::SUB_BASIC, list}, {pbq::SUB_SNAPSHOT, list}, {pbq::SUB_ORDER_BOOK, list}};
    // The reply is searched only for an error, which is logged. Other results are dropped here,
    // and the captureless lambda holds no pointer to the form, so a late reply cannot reach a
    // deleted one.
    auto reply = [](proxy::CProxyQuoteClient::MessagePtr result, const proxy::CProxyQuoteClient::InstrumentList&,
                    const bool&) {
        if (const auto error = std::dynamic_pointer_cast<norva::base::ErrorMsg>(result)) {
            NLOG_DEBUG << " confirmation quotes: " << error->ShortDebugString();
        }
    };
    m_services.quoteProxy->Subscribe(m_nSubscriberId, std::move(kinds), pbq::SUB_WITH_MSG_DATA, reply, subscribe,
                                     pbq::INTRADAY);
}

void CTradeFormWidget::loadStoredQuote(const InstrumentPtr& instrument)
{
    const auto user = m_services.dataCenter ? m_services.dataCenter->getUserData(std::string()) : nullptr;
    if (!user || !instrument) {
        return;
    }
    // The same level and session as in subscribeQuote(), so the stored record looked up is the one
    // the subscription would update.
    const int level = quoteLevel(instrument);
    const auto basic = keyRecord<pbq::QuoteBasicInfo>(*instrument, level);
    auto snapshot = keyRecord<pbq::QuoteSnapshot>(*instrument, level);
    snapshot->set_session_type(pbq::INTRADAY);
    // Sent as signals like live data rather than applied directly. A record that is not in the
    // store may come as null, which slotLastSubData() ignores.
    emit sigLastSubData(user->getDataAs<pbq::QuoteBasicInfo>(datacenter::recordTypeId<pbq::QuoteBasicInfo>(),
                                                              tradehelper::GetBasicInfoKey(basic)));
    emit sigLastSubData(user->getDataAs<pbq::QuoteSnapshot>(datacenter::recordTypeId<pbq::QuoteSnapshot>(),
                                                             tradehelper::GetSnapshotKey(snapshot)));
}

void CTradeFormWidget::slotLastSubData(norva::pylon::data::IMessagePtr priceData)
{
    // Without a request and an instrument there is nothing to compare a quote with; the rest of
    // the slot relies on both.
    if (!priceData || !m_pOrderReq || !m_pInstrument) {
        return;
    }
    const int category = m_pInstrument->proc().category_type();
    // Queued records of an earlier fill's instrument may still arrive.
    if (const auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData)) {
        if (!sameInstrument(basic->common_info(), *m_pInstrument)) {
            return;
        }
        // Its previous close is no price of the market now: the checks against the market wait
        // for the live snapshot.
        showWarning();
    } else if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData)) {
        // A snapshot of the other level is passed over too, so the reference price does not jump
        // between two qualities of quote.
        if (!sameInstrument(snapshot->common_info(), *m_pInstrument) ||
            static_cast<int>(snapshot->sub_quote_type()) != quoteLevel(m_pInstrument)) {
            return;
        }
        // Set before the two calls below, because both the warning and a market order's amount
        // read it.
        m_dReferencePrice = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
        showWarning();
        showAmount();
    } else if (const auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData)) {
        // A book sets no price. It only prompts another check while the snapshot has given no
        // valid reference, and is ignored after that.
        if (sameInstrument(book->common_info(), *m_pInstrument) && !tradehelper::isValidPrice(m_dReferencePrice) &&
            static_cast<int>(book->sub_quote_type()) == quoteLevel(m_pInstrument)) {
            showWarning();
        }
    }
}

QString CTradeFormWidget::checkWarnings() const
{
    if (!m_pOrderReq || !m_pInstrument) {
        return QString();
    }
    // Starts as unknown with rate 1, and each missing link below, be it account, account info or
    // portfolio, leaves it so; the buying-power test is then skipped instead of run against 0.
    CConfirmBuyingPower power;
    const auto account = m_services.dataCenter ? m_services.dataCenter->getCurrentAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    if (info) {
        const auto portfolio =
            account->getDataAs<ag::PortfolioRsp>(datacenter::recordTypeId<ag::PortfolioRsp>(), info->tradeaccountnumber());
        if (portfolio) {
            power.known = true;
            power.availPp = portfolio->avail_pp();
            const int exchange = static_cast<int>(m_pInstrument->base().exchange());
            // The currency follows the exchange of the instrument, not the account, because the
            // order price is in that currency.
            const ag::CurrencyType currency = tradehelper::isSehk(exchange)        ? ag::HKD
                                              : tradehelper::isUsExchange(exchange) ? ag::USD
                                                                                     : ag::CurrencyNA;
            const auto rate = account->getDataAs<ag::CcyEnqSubRsp>(datacenter::recordTypeId<ag::CcyEnqSubRsp>(),
                                                                   ag::CurrencyType_Name(currency));
            if (rate) {
                // The available amount is later divided by this rate: 78000 at 7.8 is 10000, which
                // at a price of 50 buys 200. Without a rate record the default of 1 stays.
                power.rate = rate->rate();
            }
        }
    }
    return confirmationWarning(m_pOrderReq.get(), m_pInstrument, m_nAction, m_dReferencePrice, power);
}

void CTradeFormWidget::showWarning()
{
    const QString text = checkWarnings();
    if (!text.isEmpty()) {
        // The height itself tells whether the panel is open. From a base of 400 the first warning
        // grows the form to 460, a second one changes only the text, and an empty result goes back
        // to 400. Code that gives the form another height must set m_nBaseHeight to match, or the
        // panel will not open.
        if (height() == m_nBaseHeight) {
            m_pWarningPanel->show();
            setFixedHeight(m_nBaseHeight + kWarningGrowth);
        }
        m_pWarningLabel->setText(text);
    } else if (height() > m_nBaseHeight) {
        m_pWarningPanel->hide();
        setFixedHeight(m_nBaseHeight);
    }
}

void CTradeFormWidget::slotLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    // Fee estimates are subscribed only for a stock account that has reached the logged-in status;
    // other status changes leave the subscriptions alone.
    if (static_cast<int>(status) != kLoggedIn || !m_services.dataCenter || !m_services.dataCenter->isCurrentAccountStock()) {
        return;
    }
    const auto account = m_services.dataCenter->getCurrentAccount();
    const auto info = account ? account->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    const int type = datacenter::recordTypeId<ag::OrderChargeRsp>();
    // Stored under the account number, so a repeated login of the same account replaces its handle
    // instead of adding a second one.
    m_subscriptions[type][info->tradeaccountnumber()] =
        account->subscribe(type, std::string(), datacenter::CGuiRecordRelay::callbackFor(m_pFeeRelay));
}

void CTradeFormWidget::slotPredictData(norva::pylon::data::IMessagePtr messagePtr)
{
    // The cast gives null for a null message as well as for another record type, so one test
    // covers both.
    const auto charge = std::dynamic_pointer_cast<ag::OrderChargeRsp>(messagePtr);
    if (!charge || !m_pOrderReq || !m_pInstrument) {
        return;
    }
    // Kept even when the form has no fee row, since showAmount() needs it for the total.
    m_dCharge = charge->charge();
    if (CAttributeItem* fee = row(RowFee)) {
        fee->setValue(confirmFeeText(m_dCharge));
    }
    showAmount();
}

void CTradeFormWidget::showAmount()
{
    CAttributeItem* amount = row(RowAmount);
    // NaN means that no fee is known yet, and the amount is left as it is. Fee and snapshot may
    // come in either order, as both slots end here: with the fee first, a market order shows "--"
    // because 0 is passed for the price, and the next valid snapshot fills it in.
    if (amount == nullptr || !m_pOrderReq || std::isnan(m_dCharge)) {
        return;
    }
    // A market order carries no price of its own: it is estimated at the market's, never at 0.
    amount->setValue(m_pOrderReq->order_type() == kStockMarketOrder
                         ? confirmMarketAmountText(*m_pOrderReq, m_dCharge,
                                                   tradehelper::isValidPrice(m_dReferencePrice) ? m_dReferencePrice : 0)
                         : confirmAmountText(*m_pOrderReq, m_dCharge));
}

}  // namespace norva::pylon::ui
