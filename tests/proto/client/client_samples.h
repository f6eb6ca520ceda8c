#pragma once

// Sample data-center and calculation records shared by the golden-byte tests and the sample
// writer that feeds the Python decoder test.

#include "calc_msg_def.pb.h"
#include "client_msg_def.pb.h"

namespace norva::clienttest {

// An MT5 account record after a balance reply.
inline norva::pylon::datacenter::CAccountInfo forexAccountSample()
{
    norva::pylon::datacenter::CAccountInfo account;
    account.set_status("OPEN");
    account.set_tradeaccountnumber("50012345");
    account.set_tradeaccounttype("MT5");
    account.set_type("FOREX");
    account.set_session_id(880011223344ULL);
    account.set_is_login(true);
    auto* entry = account.mutable_fx()->add_total_info();
    entry->set_client_acc_code("50012345");
    entry->set_leverage(250.5);
    entry->set_balance(10000.0);
    entry->set_equity(10540.0);
    entry->set_awb(12.5);
    return account;
}

// The "sub" quote-server grant with two rights.
inline norva::pylon::datacenter::CMarket subMarketSample()
{
    norva::pylon::datacenter::CMarket market;
    market.set_market("sub");
    market.set_ip("10.1.2.3");
    market.set_port(9001);
    market.set_accesstoken("token-value");
    market.set_expiresin(7200);
    auto* hk = market.add_rights();
    hk->set_markettype("HK_STOCK");
    hk->set_type("DELAYED");
    auto* us = market.add_rights();
    us->set_markettype("US_STOCK");
    us->set_type("REAL");
    return market;
}

// A notice whose texts are in the three interface languages.
inline norva::pylon::datacenter::NoticeTask noticeSample()
{
    norva::pylon::datacenter::NoticeTask notice;
    notice.set_notice_id("req-1");
    notice.mutable_notice_title()->set_cncontent("系统维护通知");
    notice.mutable_notice_title()->set_tccontent("系統維護通知");
    notice.mutable_notice_title()->set_encontent("Maintenance");
    notice.mutable_notice_content()->set_cncontent("详见[公告](https://example.com/n/1)");
    return notice;
}

// An option snapshot converted to local units: the member is `future` (case 18).
inline norva::pylon::calc::LocalQuoteSnapshot optionSnapshotSample()
{
    norva::pylon::calc::LocalQuoteSnapshot snapshot;
    snapshot.set_open(12.345);
    snapshot.set_volume(1500);
    snapshot.set_r_f_ratio(0.0123);
    snapshot.set_source_update_time(5);
    snapshot.mutable_future()->set_open_interrest(8800);
    snapshot.mutable_future()->set_settlement_price(12.5);
    return snapshot;
}

}  // namespace norva::clienttest
