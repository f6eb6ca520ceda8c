/*
 * Declares the abstract interface through which callers reach accounts, user stores, records and
 * contract tables. Accounts and stores travel as shared pointers, so one a caller has obtained
 * stays alive while the caller holds it, even if another thread removes the entry meanwhile. Each
 * call stands alone: between a question such as hasLoggedInFutureAccount and the matching getter
 * another thread may change the answer, so decide on the pointer the getter returns.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "datacenter/global_data.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::datacenter {

using AccountPtr = std::shared_ptr<CAccountData>;
using AccountMap = std::unordered_map<std::string, AccountPtr>;

// The face of the data center: trade accounts and the current account of each market, the
// user stores, the global store, named record lists, subscriptions and the contract tables.
// Every operation: any thread.
class IDataCenter
{
public:
    // Virtual, so that an implementation can be deleted through an IDataCenter pointer.
    virtual ~IDataCenter() = default;

    virtual void addAccount(std::string key, AccountPtr account) = 0;
    virtual AccountPtr getAccount(std::string key) = 0;
    virtual void getAccountsByType(std::string type, std::vector<AccountPtr>& out) = 0;
    virtual void getAccountsByMarket(std::string type, std::vector<AccountPtr>& out) = 0;
    // Returned by value: the map is the caller's own to change, but copying an AccountMap copies
    // pointers, not the accounts behind them.
    virtual AccountMap getAccountMap() = 0;
    virtual void getTradeAccounts(std::vector<AccountPtr>& out) = 0;
    virtual bool isAccountOpen(AccountPtr account) = 0;
    // A string literal picks this overload, since a shared_ptr does not convert implicitly from a
    // raw pointer. A bare nullptr fits both overloads and does not compile; the setCurrent pairs
    // below behave alike.
    virtual bool isAccountOpen(std::string key) = 0;
    virtual void clearAccounts() = 0;
    virtual void removeAccount(std::string key) = 0;
    virtual void setCurrentAccount(AccountPtr account) = 0;
    virtual void setCurrentAccount(std::string key) = 0;
    virtual void setCurrentFutureAccount(AccountPtr account) = 0;
    virtual void setCurrentFutureAccount(std::string key) = 0;
    virtual void setCurrentStockAccount(AccountPtr account) = 0;
    virtual void setCurrentStockAccount(std::string key) = 0;
    virtual void setCurrentFxAccount(AccountPtr account) = 0;
    virtual void setCurrentFxAccount(std::string key) = 0;
    virtual AccountPtr getCurrentAccount() = 0;
    virtual bool hasFxAccount() = 0;
    // Whether any account of the market "FOREX" is stored.
    virtual bool hasForexAccount() = 0;
    virtual AccountPtr getCurrentFutureAccount() = 0;
    virtual AccountPtr getCurrentStockAccount() = 0;
    virtual AccountPtr getCurrentFxAccount() = 0;
    virtual AccountPtr getLoggedInFutureAccount() = 0;
    virtual AccountPtr getLoggedInStockAccount() = 0;
    virtual AccountPtr getLoggedInFxAccount() = 0;
    virtual bool hasLoggedInFutureAccount() = 0;
    virtual bool hasLoggedInStockAccount() = 0;
    virtual bool hasLoggedInFxAccount() = 0;
    virtual bool isCurrentFutureAccountLoggedIn() = 0;
    virtual bool isCurrentStockAccountLoggedIn() = 0;
    virtual bool isCurrentFxAccountLoggedIn() = 0;
    virtual bool isCurrentAccountFuture() = 0;
    virtual bool isCurrentAccountStock() = 0;
    virtual bool isCurrentAccountFx() = 0;

    virtual std::shared_ptr<CGlobalData> getGlobalData() = 0;
    virtual void setUserData(std::string name, std::shared_ptr<CUserData> userData) = 0;
    virtual std::shared_ptr<CUserData> getUserData(std::string name) = 0;
    virtual std::shared_ptr<CUserData> createUserData(std::string name) = 0;
    virtual void removeUserData(std::string name) = 0;
    // The caller names the key itself, type number and text together in one IDataKey;
    // publishRecord takes the record alone.
    virtual void publishData(tradecommon::IDataKey key, std::shared_ptr<tradecommon::IData> record) = 0;
    virtual void appendDataList(std::string name, std::vector<Record> records) = 0;
    virtual std::vector<Record> takeDataList(std::string name) = 0;
    virtual void clearDataList(std::string name) = 0;
    virtual void publishRecord(Record record) = 0;
    virtual TradeDataHandle subscribeAccountData(std::string accountKey, int type, std::string key,
                                                 TradeDataCallback callback) = 0;
    // The callback is handed the record without its key. For a slot on the GUI thread,
    // CGuiRecordRelay::callbackFor makes a suitable one.
    virtual RecordHandle subscribe(int type, std::string key, RecordCallback callback) = 0;
    virtual void bindAccountRecord(std::string accountKey, Record record) = 0;
    virtual void bindUserRecord(std::string userName, Record record) = 0;
    // The result has its type erased: it keeps the object alive, but must be cast to the right
    // type before use.
    virtual std::shared_ptr<void> lookupSubscription(std::string text, int number, std::string other) = 0;
    virtual std::shared_ptr<CContractData> getContractData() = 0;
};

}  // namespace norva::pylon::datacenter
