#pragma once

#include <map>
#include <mutex>

#include "datacenter/i_data_center.h"

namespace norva::pylon::datacenter {

// The record in protobuf's one-line text form with the session id masked ("session_id: ***"):
// it authorises every request of the account. Any thread.
std::string accountInfoLogText(const CAccountInfo& info);

// The one data center of the process, itself a record store. Locks: the account lock, the user
// lock, the list lock and the contract lock each guard their own members and are never held
// together; under the account lock only an account's own info lock is taken (never the
// reverse), and no lock of this class is held while a callback runs. Any thread.
class CDataCenter : public CDataSub, public IDataCenter
{
public:
    CDataCenter();
    ~CDataCenter() override;

    void addAccount(std::string key, AccountPtr account) override;
    AccountPtr getAccount(std::string key) override;
    void getAccountsByType(std::string type, std::vector<AccountPtr>& out) override;
    void getAccountsByMarket(std::string type, std::vector<AccountPtr>& out) override;
    AccountMap getAccountMap() override;
    void getTradeAccounts(std::vector<AccountPtr>& out) override;
    bool isAccountOpen(AccountPtr account) override;
    bool isAccountOpen(std::string key) override;
    void clearAccounts() override;
    void removeAccount(std::string key) override;
    void setCurrentAccount(AccountPtr account) override;
    void setCurrentAccount(std::string key) override;
    void setCurrentFutureAccount(AccountPtr account) override;
    void setCurrentFutureAccount(std::string key) override;
    void setCurrentStockAccount(AccountPtr account) override;
    void setCurrentStockAccount(std::string key) override;
    void setCurrentFxAccount(AccountPtr account) override;
    void setCurrentFxAccount(std::string key) override;
    AccountPtr getCurrentAccount() override;
    bool hasFxAccount() override;
    bool hasForexAccount() override { return hasFxAccount(); }
    AccountPtr getCurrentFutureAccount() override;
    AccountPtr getCurrentStockAccount() override;
    AccountPtr getCurrentFxAccount() override;
    AccountPtr getLoggedInFutureAccount() override;
    AccountPtr getLoggedInStockAccount() override;
    AccountPtr getLoggedInFxAccount() override;
    bool hasLoggedInFutureAccount() override;
    bool hasLoggedInStockAccount() override;
    bool hasLoggedInFxAccount() override;
    bool isCurrentFutureAccountLoggedIn() override;
    bool isCurrentStockAccountLoggedIn() override;
    bool isCurrentFxAccountLoggedIn() override;
    bool isCurrentAccountFuture() override;
    bool isCurrentAccountStock() override;
    bool isCurrentAccountFx() override;

    std::shared_ptr<CGlobalData> getGlobalData() override;
    void setUserData(std::string name, std::shared_ptr<CUserData> userData) override;
    std::shared_ptr<CUserData> getUserData(std::string name) override;
    std::shared_ptr<CUserData> createUserData(std::string name) override;
    void removeUserData(std::string name) override;
    void publishData(tradecommon::IDataKey key, std::shared_ptr<tradecommon::IData> record) override;
    void appendDataList(std::string name, std::vector<Record> records) override;
    std::vector<Record> takeDataList(std::string name) override;
    void clearDataList(std::string name) override;
    void publishRecord(Record record) override;
    TradeDataHandle subscribeAccountData(std::string accountKey, int type, std::string key,
                                         TradeDataCallback callback) override;
    RecordHandle subscribe(int type, std::string key, RecordCallback callback) override;
    void bindAccountRecord(std::string accountKey, Record record) override;
    void bindUserRecord(std::string userName, Record record) override;
    std::shared_ptr<void> lookupSubscription(std::string text, int number, std::string other) override;
    std::shared_ptr<CContractData> getContractData() override;

private:
    AccountPtr getLoggedIn(const char* type);
    bool isCurrentLoggedIn(const AccountPtr& current, const char* type);
    bool isCurrentOf(const char* type);
    void setMarketAccount(AccountPtr& member, const AccountPtr& account, const char* type);
    void setMarketAccountByKey(AccountPtr& member, const std::string& key, const char* type);

    std::recursive_mutex m_accountMutex;
    AccountMap m_mapAccounts;
    std::recursive_mutex m_userMutex;
    std::shared_ptr<CUserData> m_pCurrentUserData;
    AccountPtr m_pCurrentAccount;
    std::map<std::string, std::shared_ptr<CUserData>> m_mapUsers;
    std::shared_ptr<CGlobalData> m_pGlobalData;
    AccountPtr m_pCurrentFutureAccount;
    AccountPtr m_pCurrentStockAccount;
    AccountPtr m_pCurrentFxAccount;
    std::recursive_mutex m_listMutex;
    std::map<std::string, std::vector<Record>> m_mapLists;
    std::mutex m_contractMutex;
    std::shared_ptr<CContractData> m_pContractData;
};

}  // namespace norva::pylon::datacenter
