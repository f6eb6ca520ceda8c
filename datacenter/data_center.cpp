/*
 * Holds the process's accounts by key, four current-account pointers beside them, the user stores,
 * named lists of records, one global store and the contract tables, and hands all of these out as
 * shared pointers or copies. The account map and the current pointers are guarded together by
 * m_accountMutex, which must be recursive because the setters and lookups call one another while
 * holding it. Users, lists and contract tables each have a mutex of their own. An account is filed
 * with addAccount, chosen with setCurrentAccount or a per-market setter, and then read through
 * getters that test its type and login state afresh. Records either go by message type through
 * publishRecord to setData, or wait in a named list until takeDataList collects them.
 */
#include "datacenter/data_center.h"

#include <google/protobuf/text_format.h>

#include "common/log/norva_log.h"

namespace norva::pylon::datacenter {

namespace {

constexpr int kStoreCapacity = 3000;
// These texts are compared exactly, case included, with the type and status of the account
// information.
const char* const kFutures = "FUTURES";
const char* const kStock = "STOCK";
const char* const kForex = "FOREX";
const char* const kOpen = "OPEN";

std::shared_ptr<CAccountInfo> infoOf(const AccountPtr& account)
{
    return account ? account->getAccountInfo() : nullptr;
}

bool isOfType(const AccountPtr& account, const char* type)
{
    // The information is fetched once, so the null test and the type test look at the same record.
    // A null account or one without information is of no type.
    auto info = infoOf(account);
    return info && info->type() == type;
}

bool isLoggedIn(const AccountPtr& account)
{
    auto info = infoOf(account);
    return info && info->is_login();
}

}  // namespace

std::string accountInfoLogText(const CAccountInfo& info)
{
    // The session id is cleared in a copy, so the caller's record stays intact. A non-zero id
    // shows up as "session_id: ***", which still tells a session from none; with id 0 nothing is
    // appended.
    CAccountInfo copy(info);
    const bool hasSession = copy.session_id() != 0;
    copy.clear_session_id();
    std::string text;
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.PrintToString(copy, &text);
    if (hasSession) {
        text += "session_id: ***";
    }
    return text;
}

CDataCenter::CDataCenter() : m_pGlobalData(std::make_shared<CGlobalData>(kStoreCapacity)) {}

CDataCenter::~CDataCenter() = default;

void CDataCenter::addAccount(std::string key, AccountPtr account)
{
    NLOG_DEBUG << "  -->>" << key << " " <<
        [&] {
            auto info = infoOf(account);
            return info ? accountInfoLogText(*info) : std::string();
        }()
               << " size= " << [&] {
                      // The size is read under a lock of its own before the account is filed, so a
                      // first account is logged with size 0.
                      std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
                      return m_mapAccounts.size();
                  }();
    // Declared outside the locked block so that the replaced account outlives the lock and can be
    // detached after it.
    AccountPtr old;
    {
        std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
        auto it = m_mapAccounts.find(key);
        if (it != m_mapAccounts.end()) {
            old = it->second;
            it->second = account;
        } else {
            m_mapAccounts.emplace(key, account);
        }
        // A replaced account must not stay current: its store no longer receives the account's
        // records.
        if (old && old != account) {
            // Each slot is compared by pointer and changed on its own. The new account's type is
            // not tested here, so it takes over whichever slots the old one held.
            for (AccountPtr* member : {&m_pCurrentAccount, &m_pCurrentFutureAccount, &m_pCurrentStockAccount,
                                       &m_pCurrentFxAccount}) {
                if (*member == old) {
                    *member = account;
                }
            }
        }
    }
    // Filing the same account again under its key must not detach it, hence the second test. The
    // detach runs with m_accountMutex released, so other threads can use the accounts meanwhile.
    if (old && old != account) {
        old->detach();
    }
}

AccountPtr CDataCenter::getAccount(std::string key)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    auto it = m_mapAccounts.find(key);
    return it == m_mapAccounts.end() ? nullptr : it->second;
}

void CDataCenter::getAccountsByType(std::string type, std::vector<AccountPtr>& out)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    for (const auto& entry : m_mapAccounts) {
        if (isOfType(entry.second, type.c_str())) {
            out.push_back(entry.second);
        }
    }
}

void CDataCenter::getAccountsByMarket(std::string type, std::vector<AccountPtr>& out)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    // Open accounts go straight to the output and the others wait here, so open ones come first
    // and map order is kept within both groups. With A closed, B open and C closed, the output
    // gains B, A, C.
    std::vector<AccountPtr> closed;
    for (const auto& entry : m_mapAccounts) {
        auto info = infoOf(entry.second);
        if (!info || info->type() != type) {
            continue;
        }
        (info->status() == kOpen ? out : closed).push_back(entry.second);
    }
    out.insert(out.end(), closed.begin(), closed.end());
}

// The result is a copy of the map, so callers can walk it without the lock; the accounts in it are
// still the shared ones.
AccountMap CDataCenter::getAccountMap()
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    return m_mapAccounts;
}

void CDataCenter::getTradeAccounts(std::vector<AccountPtr>& out)
{
    // Each call appends, giving stock, then futures, then forex, each with its open accounts
    // first. The lock is taken per call, so an account filed in between may appear in a later
    // part.
    getAccountsByMarket(kStock, out);
    getAccountsByMarket(kFutures, out);
    getAccountsByMarket(kForex, out);
}

bool CDataCenter::isAccountOpen(AccountPtr account)
{
    auto info = infoOf(account);
    return info && info->status() == kOpen;
}

bool CDataCenter::isAccountOpen(std::string key)
{
    return isAccountOpen(getAccount(std::move(key)));
}

void CDataCenter::clearAccounts()
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    // The current pointers hold references of their own, so clearing the map alone would keep
    // those accounts alive and current.
    m_pCurrentAccount.reset();
    m_pCurrentFutureAccount.reset();
    m_pCurrentStockAccount.reset();
    m_pCurrentFxAccount.reset();
    m_mapAccounts.clear();
}

void CDataCenter::removeAccount(std::string key)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    m_mapAccounts.erase(key);
}

void CDataCenter::setCurrentAccount(AccountPtr account)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    const bool forex = isOfType(account, kForex);
    // A forex account given here fills only the forex slot and leaves the current account as it
    // was. Null clears the current account but not the market slots, since their setters ignore
    // null.
    if (!account) {
        m_pCurrentAccount.reset();
    } else if (forex) {
        setCurrentFxAccount(account);
    } else {
        m_pCurrentAccount = account;
    }
    if (account && !forex) {
        // An account that is neither futures nor stock becomes current without touching a market
        // slot.
        if (isOfType(m_pCurrentAccount, kFutures)) {
            setCurrentFutureAccount(account);
        } else if (isOfType(m_pCurrentAccount, kStock)) {
            setCurrentStockAccount(account);
        }
    } else {
        // Reached for null and for forex. All three setters are called because each accepts only
        // its own type: if the current account is a stock one, only the stock slot changes.
        const AccountPtr current = m_pCurrentAccount;
        setCurrentFutureAccount(current);
        setCurrentStockAccount(current);
        setCurrentFxAccount(current);
    }
}

void CDataCenter::setCurrentAccount(std::string key)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    // Stored before the call below, so a forex account chosen by key also becomes the current
    // account, unlike one passed by pointer. An unknown key yields null and clears it.
    m_pCurrentAccount = getAccount(std::move(key));
    setCurrentAccount(m_pCurrentAccount);
}

// A null account or one of another type leaves the slot unchanged, so the market setters built on
// this can replace an account but cannot clear a slot.
void CDataCenter::setMarketAccount(AccountPtr& member, const AccountPtr& account, const char* type)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    if (isOfType(account, type)) {
        member = account;
    }
}

void CDataCenter::setMarketAccountByKey(AccountPtr& member, const std::string& key, const char* type)
{
    // Held across lookup and assignment, so the account cannot be replaced under its key between
    // the two.
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    setMarketAccount(member, getAccount(key), type);
}

void CDataCenter::setCurrentFutureAccount(AccountPtr account)
{
    setMarketAccount(m_pCurrentFutureAccount, account, kFutures);
}
void CDataCenter::setCurrentFutureAccount(std::string key)
{
    setMarketAccountByKey(m_pCurrentFutureAccount, key, kFutures);
}
void CDataCenter::setCurrentStockAccount(AccountPtr account)
{
    setMarketAccount(m_pCurrentStockAccount, account, kStock);
}
void CDataCenter::setCurrentStockAccount(std::string key)
{
    setMarketAccountByKey(m_pCurrentStockAccount, key, kStock);
}
void CDataCenter::setCurrentFxAccount(AccountPtr account)
{
    setMarketAccount(m_pCurrentFxAccount, account, kForex);
}
void CDataCenter::setCurrentFxAccount(std::string key)
{
    setMarketAccountByKey(m_pCurrentFxAccount, key, kForex);
}

AccountPtr CDataCenter::getCurrentAccount()
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    return m_pCurrentAccount;
}

bool CDataCenter::hasFxAccount()
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    for (const auto& entry : m_mapAccounts) {
        if (isOfType(entry.second, kForex)) {
            return true;
        }
    }
    return false;
}

AccountPtr CDataCenter::getCurrentFutureAccount()
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    return m_pCurrentFutureAccount;
}

AccountPtr CDataCenter::getCurrentStockAccount()
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    return m_pCurrentStockAccount;
}

AccountPtr CDataCenter::getCurrentFxAccount()
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    return m_pCurrentFxAccount;
}

// Returns the first match in the map's order, whichever account is current; null when none of that
// type is logged in.
AccountPtr CDataCenter::getLoggedIn(const char* type)
{
    std::lock_guard<std::recursive_mutex> lock(m_accountMutex);
    for (const auto& entry : m_mapAccounts) {
        if (isOfType(entry.second, type) && isLoggedIn(entry.second)) {
            return entry.second;
        }
    }
    return nullptr;
}

AccountPtr CDataCenter::getLoggedInFutureAccount()
{
    return getLoggedIn(kFutures);
}
AccountPtr CDataCenter::getLoggedInStockAccount()
{
    return getLoggedIn(kStock);
}
AccountPtr CDataCenter::getLoggedInFxAccount()
{
    return getLoggedIn(kForex);
}
bool CDataCenter::hasLoggedInFutureAccount()
{
    return getLoggedIn(kFutures) != nullptr;
}
bool CDataCenter::hasLoggedInStockAccount()
{
    return getLoggedIn(kStock) != nullptr;
}
bool CDataCenter::hasLoggedInFxAccount()
{
    return getLoggedIn(kForex) != nullptr;
}

// The type is tested again although the setters filter by it, because addAccount can put a
// replacement into a slot without that test.
bool CDataCenter::isCurrentLoggedIn(const AccountPtr& current, const char* type)
{
    return isOfType(current, type) && isLoggedIn(current);
}

bool CDataCenter::isCurrentFutureAccountLoggedIn()
{
    return isCurrentLoggedIn(getCurrentFutureAccount(), kFutures);
}
bool CDataCenter::isCurrentStockAccountLoggedIn()
{
    return isCurrentLoggedIn(getCurrentStockAccount(), kStock);
}
bool CDataCenter::isCurrentFxAccountLoggedIn()
{
    return isCurrentLoggedIn(getCurrentFxAccount(), kForex);
}

bool CDataCenter::isCurrentOf(const char* type)
{
    // The pointer is copied under the lock and examined after it is released.
    return isOfType(getCurrentAccount(), type);
}

bool CDataCenter::isCurrentAccountFuture()
{
    return isCurrentOf(kFutures);
}
bool CDataCenter::isCurrentAccountStock()
{
    return isCurrentOf(kStock);
}
bool CDataCenter::isCurrentAccountFx()
{
    return isCurrentOf(kForex);
}

std::shared_ptr<CGlobalData> CDataCenter::getGlobalData()
{
    return m_pGlobalData;
}

void CDataCenter::setUserData(std::string name, std::shared_ptr<CUserData> userData)
{
    std::lock_guard<std::recursive_mutex> lock(m_userMutex);
    // The map takes its copy before the move below empties the parameter. The user data set last
    // is also the current one.
    m_mapUsers[name] = userData;
    m_pCurrentUserData = std::move(userData);
}

std::shared_ptr<CUserData> CDataCenter::getUserData(std::string name)
{
    std::lock_guard<std::recursive_mutex> lock(m_userMutex);
    // An empty name stands for the current user data, so an entry filed under an empty name is not
    // looked up in the map.
    if (name.empty()) {
        return m_pCurrentUserData;
    }
    auto it = m_mapUsers.find(name);
    return it == m_mapUsers.end() ? nullptr : it->second;
}

std::shared_ptr<CUserData> CDataCenter::createUserData(std::string /*name*/)
{
    // Only builds the store; it can be found by name once it is passed to setUserData.
    return std::make_shared<CUserData>(kStoreCapacity);
}

void CDataCenter::removeUserData(std::string name)
{
    std::lock_guard<std::recursive_mutex> lock(m_userMutex);
    m_mapUsers.erase(name);
}

void CDataCenter::publishData(tradecommon::IDataKey /*key*/, std::shared_ptr<tradecommon::IData> /*record*/)
{
}

void CDataCenter::appendDataList(std::string name, std::vector<Record> records)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    auto& list = m_mapLists[name];
    list.insert(list.end(), records.begin(), records.end());
}

std::vector<Record> CDataCenter::takeDataList(std::string name)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    std::vector<Record> taken;
    // Swapping hands over the whole list without copying records and leaves an empty one behind,
    // so each record is taken once. An unknown name gives an empty result and gains an empty
    // entry.
    taken.swap(m_mapLists[name]);
    return taken;
}

void CDataCenter::clearDataList(std::string name)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    // An empty name drops every list; any other name empties just its own.
    if (name.empty()) {
        m_mapLists.clear();
    } else {
        m_mapLists[name].clear();
    }
}

void CDataCenter::publishRecord(Record record)
{
    if (!record) {
        return;
    }
    // Read in a separate statement because the order in which call arguments are evaluated is
    // unspecified, and the record is moved in the call below.
    const int type = utils::GetMessageTypeId(record);
    setData(type, std::string(), std::move(record));
}

TradeDataHandle CDataCenter::subscribeAccountData(std::string accountKey, int type, std::string key,
                                                  TradeDataCallback callback)
{
    // The subscription is made on the account filed under the key at this moment, after the
    // account lock is released. Without such an account the handle is null and the callback is
    // dropped.
    AccountPtr account = getAccount(std::move(accountKey));
    if (!account) {
        return nullptr;
    }
    return account->subscribeTradeData(type, std::move(key), std::move(callback));
}

RecordHandle CDataCenter::subscribe(int type, std::string key, RecordCallback callback)
{
    return CDataSub::subscribe(type, std::move(key), std::move(callback));
}

void CDataCenter::bindAccountRecord(std::string /*accountKey*/, Record /*record*/) {}

void CDataCenter::bindUserRecord(std::string /*userName*/, Record /*record*/) {}

std::shared_ptr<void> CDataCenter::lookupSubscription(std::string /*text*/, int /*number*/,
                                                      std::string /*other*/)
{
    return nullptr;
}

std::shared_ptr<CContractData> CDataCenter::getContractData()
{
    std::lock_guard<std::mutex> lock(m_contractMutex);
    // Created on first request; the lock makes simultaneous first callers share one instance.
    if (!m_pContractData) {
        m_pContractData = std::make_shared<CContractData>();
    }
    return m_pContractData;
}

}  // namespace norva::pylon::datacenter
