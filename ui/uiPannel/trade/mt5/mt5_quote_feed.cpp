/*
 * Counts, per instrument code, the rows that show it, and turns the first and last of them into a
 * subscribe and an unsubscribe. take and drop move the counter in m_held; on the edges they update
 * m_handles, which ties the store's record to the relay, and call sendProxy for the quote server
 * side. Records arriving through the relay's signal run the sink passed at construction. Each take
 * needs a matching drop, unless dropAll or the destructor ends everything at once.
 */
#include "ui/uiPannel/trade/mt5/mt5_quote_feed.h"

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace pbq = norva::quote;

CMt5QuoteFeed::CMt5QuoteFeed(std::string name, std::shared_ptr<datacenter::IDataCenter> center,
                             std::shared_ptr<proxy::CProxyQuoteClient> proxy, QObject* context, Sink sink)
    : m_strName(std::move(name)), m_pCenter(std::move(center)), m_pProxy(std::move(proxy)), m_sink(std::move(sink))
{
    m_pRelay = datacenter::CGuiRecordRelay::create();
    // With context as the receiver, the connection ends when context is destroyed, and a queued
    // delivery runs in its thread.
    QObject::connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, context,
                     [this](std::shared_ptr<google::protobuf::Message> record) {
                         if (m_sink) {
                             m_sink(std::move(record));
                         }
                     });
    // Without a proxy the id stays -1 and sendProxy does nothing; the store's subscription still
    // works.
    if (m_pProxy) {
        m_nSubscriberId = m_pProxy->RegisterSubscriber(m_strName, false);
    }
}

CMt5QuoteFeed::~CMt5QuoteFeed()
{
    // Unsubscribing still needs the proxy and the subscriber id, and the handles go before the
    // relay they deliver through.
    dropAll();
    m_pRelay.reset();
}

std::string CMt5QuoteFeed::snapshotKey(const norva::common::InstrumentInfo& instrument)
{
    // The key comes from a probe snapshot run through GetSnapshotKey, so its format is defined in
    // one place.
    auto probe = std::make_shared<pbq::QuoteSnapshot>();
    probe->mutable_common_info()->set_exchange(instrument.base().exchange());
    probe->mutable_common_info()->set_instr_code(instrument.base().instr_code());
    probe->set_session_type(pbq::INTRADAY);
    return tradehelper::GetSnapshotKey(probe);
}

void CMt5QuoteFeed::take(const InstrumentPtr& instrument)
{
    if (!instrument) {
        return;
    }
    const std::string code = instrument->base().instr_code();
    Held& held = m_held[code];
    // Three rows of one code call this three times: the count goes 0 to 1 and subscribes, then 1
    // to 2 and 2 to 3 return here.
    if (held.rows++ > 0) {
        return;
    }
    held.instrument = instrument;
    const auto user = m_pCenter ? m_pCenter->getUserData(std::string()) : nullptr;
    if (user) {
        const int type = datacenter::recordTypeId<pbq::QuoteSnapshot>();
        const std::string key = snapshotKey(*instrument);
        // A new row is priced at once from what the store holds.
        if (auto stored = user->getDataAs<pbq::QuoteSnapshot>(type, key); stored && m_sink) {
            m_sink(stored);
        }
        m_handles[key] = datacenter::CGuiRecordRelay::subscribeLatest(m_pRelay, user, type, key);
    }
    sendProxy(instrument, true);
}

void CMt5QuoteFeed::drop(const std::string& code)
{
    const auto found = m_held.find(code);
    // An unknown code is ignored. With two rows, the first drop leaves 1 and returns, the second
    // reaches 0 and releases.
    if (found == m_held.end() || --found->second.rows > 0) {
        return;
    }
    // Taken out before the erase, which destroys the Held entry that owns this pointer.
    const InstrumentPtr instrument = found->second.instrument;
    m_held.erase(found);
    if (instrument) {
        m_handles.erase(snapshotKey(*instrument));
        sendProxy(instrument, false);
    }
}

void CMt5QuoteFeed::dropAll()
{
    // The requests go out before the clear, since the instruments are read from m_held; a second
    // call finds nothing to send.
    for (const auto& [code, held] : m_held) {
        Q_UNUSED(code);
        sendProxy(held.instrument, false);
    }
    m_held.clear();
    m_handles.clear();
}

void CMt5QuoteFeed::sendProxy(const InstrumentPtr& instrument, bool subscribe)
{
    if (!m_pProxy || !instrument) {
        return;
    }
    // The request carries its own copy, so it does not share the record held in m_held.
    const auto copy = std::make_shared<norva::common::InstrumentInfo>(*instrument);
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_SNAPSHOT] = {copy};
    // The callback captures the name by value and not this, so a late answer does not depend on
    // the feed still existing.
    const std::string name = m_strName;
    m_pProxy->Subscribe(m_nSubscriberId, request, pbq::SUB_WITH_MSG_DATA,
                        [name](std::shared_ptr<google::protobuf::Message> error, proxy::CProxyQuoteClient::InstrumentList,
                               const bool&) {
                            if (error) {
                                NLOG_DEBUG << name << " subscribe " << error->ShortDebugString();
                            }
                        },
                        subscribe, pbq::INTRADAY);
}

}  // namespace norva::pylon::ui
