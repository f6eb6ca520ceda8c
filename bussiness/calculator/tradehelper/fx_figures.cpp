/*
 * Stores one profit figure per forex account in the account's own store and derives equity, free
 * margin and margin level from it. The kept record carries nothing but account and profit, so it
 * is no full account entry.
 */
#include "bussiness/calculator/tradehelper/fx_figures.h"

#include <cmath>

#include "datacenter/account_data.h"

namespace norva::pylon::tradehelper {

namespace {

int rowsType()
{
    return datacenter::recordTypeId<datacenter::CAccountFxInfo>();
}

}  // namespace

void keepFxRowsProfit(datacenter::CAccountData& store, const std::string& account, double profit)
{
    auto record = std::make_shared<datacenter::CAccountFxInfo>();
    record->set_client_acc_code(account);
    record->set_profit(profit);
    store.setData(rowsType(), account, record);
}

void forgetFxRowsProfit(datacenter::CAccountData& store, const std::string& account)
{
    store.removeData(rowsType(), account, nullptr);
}

bool fxRowsProfit(datacenter::CAccountData& store, const std::string& account, double& profit)
{
    const auto kept = store.getDataAs<datacenter::CAccountFxInfo>(rowsType(), account);
    // The record must name the account itself; on refusal, a non-finite profit included, the
    // output stays untouched.
    if (!kept || kept->client_acc_code() != account || !std::isfinite(kept->profit())) {
        return false;
    }
    profit = kept->profit();
    return true;
}

void applyFxRowsProfit(datacenter::CAccountFxInfo& entry, double profit)
{
    entry.set_profit(profit);
    entry.set_equity(entry.balance() + profit);
    // Equity must be set first: 1000 balance plus 200 profit, margin 300, gives 900 free and level
    // 400.
    entry.set_margin_free(entry.equity() - entry.margin());
    if (std::abs(entry.margin()) > 1e-10) {
        entry.set_leverage(entry.equity() / entry.margin() * 100.0);
    }
}

}  // namespace norva::pylon::tradehelper
