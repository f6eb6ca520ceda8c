/*
 * Checks how the account information reply is turned into the user's details, the account map with
 * its current accounts, and the market records. Each test logs in, scripts a reply on the peer,
 * calls the client and then reads the data center and the user's stored records. The JSON builders
 * make a complete good reply, and the tests damage single members of it. Several tests send reply
 * after reply to the same user, so what one step leaves behind is the starting point of the next.
 */
#include "datacenter/account_data.h"
#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace {

using namespace zhongtai_test;
using bussiness_test::replies;

// The null customerStatement is deliberate and must be read as an empty text. Area code and mobile
// are joined by the parse: "852" and "60000001" give "85260000001".
json userJson()
{
    return {{"address", kBodyMarker}, {"customerStatement", nullptr}, {"email", "a@b.c"}, {"firstName", "Tai"},
            {"gender", "F"},          {"isAccountOpening", true},     {"isNeedDueDiligence", true},
            {"isOpenBankSubAccount", false}, {"issuingCountry", "HK"}, {"lastName", "Man"},
            {"mobile", "60000001"},   {"name", "Tai Man"},           {"phoneAreaCode", "852"}};
}

// type names the market the account trades in and decides which current account it can become;
// tradeAccountType is "CASH" for all of them.
json account(const std::string& number, const std::string& type, const std::string& status = "OPEN")
{
    return {{"status", status}, {"tradeAccountNumber", number}, {"tradeAccountType", "CASH"}, {"type", type}};
}

// The numbers come in mixed forms on purpose: port 18001.0 must be read as 18001, and expiresIn
// 3600.9 is cut to 3600, not rounded. Only "sub" has rights, so the history record must end up
// with none.
json marketJson()
{
    return {{"history", {{"ip", "127.0.0.1"}, {"port", 18002}, {"token", {{"accessToken", kHistoryToken}, {"expiresIn", 7200}}}}},
            {"sub",
             {{"ip", "127.0.0.1"},
              {"port", 18001.0},
              {"token", {{"accessToken", kMarketToken}, {"expiresIn", 3600.9}}},
              {"rights", json::array({{{"marketType", "HK_STOCK"}, {"type", "REAL"}},
                                      {{"marketType", "US_STOCK"}, {"type", "DELAY"}}})}}}};
}

json infoReply(json accounts, json user = userJson(), json market = marketJson())
{
    return {{"code", 200},
            {"msg", kBodyMarker},
            {"data", {{"user", std::move(user)}, {"tradingAccountList", std::move(accounts)}, {"market", std::move(market)}}}};
}

class AccountInfoTest : public MiddleOfficeTest
{
protected:
    // Scripts the whole list of replies for the account path with this one body, so a test calls
    // it again before each new request.
    void reply(const json& body) { m_peer.script("GET", "/account/norva/info/new", replies({body})); }

    std::shared_ptr<datacenter::CMarket> market(const std::shared_ptr<datacenter::CUserData>& user,
                                                const std::string& key) const
    {
        // Null when no record is stored under the key or when it has another type, so tests use it
        // to check for absence too.
        return std::dynamic_pointer_cast<datacenter::CMarket>(user->getData(typeId<datacenter::CMarket>(), key));
    }

    std::string current(std::shared_ptr<datacenter::CAccountData> account) const
    {
        return account ? account->getAccountInfo()->tradeaccountnumber() : "<none>";
    }
};

// The login sequence: account information, then the watch-list of both tabs.
TEST_F(AccountInfoTest, LoginSequenceFillsUserAccountsMarketsAndWatchList)
{
    auto user = login();
    reply(infoReply(json::array({account("S1", "STOCK"), account("F1", "FUTURES"), account("X1", "FOREX", "CLOSED")})));
    // The replies are used in order, the first for the "ALL" query and the second for "FOREX". The
    // entry numbers 11 and 12.0 cover an integer and a floating-point form, both read as whole
    // numbers.
    m_peer.script("GET", "/account/norva/optional/query",
                  replies({datasReply(json::array({watchEntry("00700", "SEHK", "HK_STOCK", 11)})),
                           datasReply(json::array({watchEntry("EURUSD", "FX", "FOREX", 12.0)}))}));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    ASSERT_EQ(m_client->QueryCustomCode("FOREX"), 0);

    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/account/norva/info/new");
    // Compares names and order together, so a header that is added, lost or moved fails here.
    EXPECT_EQ(headerNames(requests[0]), (std::vector<std::string>{"Host", "Connection", "Authorization", "Content-Type",
                                                                  "Device-Id", "Platform", "Version"}));
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].target, "/account/norva/optional/query?lastUpdTime=&marketTab=ALL");
    EXPECT_EQ(requests[2].target, "/account/norva/optional/query?lastUpdTime=&marketTab=FOREX");

    const auto info = user->getAccountInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->premobile(), "85260000001");
    EXPECT_EQ(info->customerstatement(), "");
    EXPECT_TRUE(info->isneedduediligence());
    EXPECT_FALSE(info->isopenbanksubaccount());

    // The closed forex account is counted as well: the status affects which account is current,
    // not whether it is kept.
    EXPECT_EQ(m_dataCenter->getAccountMap().size(), 3u);
    EXPECT_EQ(current(m_dataCenter->getCurrentStockAccount()), "S1");
    EXPECT_EQ(current(m_dataCenter->getCurrentFutureAccount()), "F1");
    EXPECT_EQ(current(m_dataCenter->getCurrentFxAccount()), "X1");  // forex is current even when not open
    // The same account is also stored among the user's records under its number, apart from the
    // data center's map.
    const auto stock = std::dynamic_pointer_cast<datacenter::CAccountInfo>(user->getData(typeId<datacenter::CAccountInfo>(), "S1"));
    ASSERT_TRUE(stock);
    // The reply has no totals, yet a stock account starts with one entry per zone, HK first and
    // then US.
    ASSERT_EQ(stock->stock().total_info_size(), 2);
    EXPECT_EQ(stock->stock().total_info(0).zone(), "HK");
    EXPECT_EQ(stock->stock().total_info(1).zone(), "US");
    const auto futures = m_dataCenter->getAccount("F1")->getAccountInfo();
    EXPECT_TRUE(futures->future().is_oms_account());
    EXPECT_TRUE(futures->future().is_connect_gts());

    const auto history = market(user, "history");
    const auto sub = market(user, "sub");
    // The reply has no "oldSub" member. This third record repeats the rights of "sub" under its
    // own market name.
    const auto oldSub = market(user, "oldSub");
    ASSERT_TRUE(history && sub && oldSub);
    EXPECT_EQ(history->port(), 18002);
    EXPECT_EQ(history->accesstoken(), kHistoryToken);
    EXPECT_EQ(history->rights_size(), 0);
    EXPECT_EQ(sub->port(), 18001);
    EXPECT_EQ(sub->expiresin(), 3600);
    EXPECT_EQ(sub->accesstoken(), kMarketToken);
    ASSERT_EQ(sub->rights_size(), 2);
    EXPECT_EQ(oldSub->market(), "oldSub");
    ASSERT_EQ(oldSub->rights_size(), 2);
    EXPECT_EQ(oldSub->rights(1).markettype(), "US_STOCK");
    // The right "REAL" given for HK_STOCK in the reply reads back as level 2.
    EXPECT_EQ(user->getMarketTypeRightLevel("HK_STOCK", true), 2);

    // Watch-list records are keyed by exchange and code joined with an underscore, here "SEHK" and
    // "00700".
    const auto hk = stored(user, "SEHK_00700");
    ASSERT_TRUE(hk);
    EXPECT_EQ(hk->no(), 11);
    EXPECT_EQ(hk->markettab(), "HK_STOCK");
    EXPECT_EQ(hk->lastupdatetime(), "2026-01-02 10:00:00");
    ASSERT_EQ(hk->norvaid_size(), 1);
    EXPECT_EQ(hk->norvaid(0), "N-00700");
    const auto fx = stored(user, "FX_EURUSD");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->no(), 12);
}

// F1 is first but closed, so F2 wins, and F3 does not replace it although it is open too. S1 has
// the status "open" in lower case, which does not count as "OPEN", so S2 is taken.
TEST_F(AccountInfoTest, CurrentAccountIsTheFirstOpenOneOfItsMarket)
{
    auto user = login();
    reply(infoReply(json::array({account("F1", "FUTURES", "CLOSED"), account("F2", "FUTURES"), account("F3", "FUTURES"),
                                 account("S1", "STOCK", "open"), account("S2", "STOCK")})));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    EXPECT_EQ(current(m_dataCenter->getCurrentFutureAccount()), "F2");
    EXPECT_EQ(current(m_dataCenter->getCurrentStockAccount()), "S2");
}

TEST_F(AccountInfoTest, ForexIsDroppedWhenMt5IsHidden)
{
    // Set before the login so that the account reply is handled under these settings. The futures
    // account shows the other effect: its is_connect_gts is false here and true in the login test.
    configure(0, 0);
    auto user = login();
    reply(infoReply(json::array({account("X1", "FOREX"), account("F1", "FUTURES")})));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    // The forex account has to be missing from the map, from the user's records and as the current
    // account, since each is filled separately.
    EXPECT_FALSE(m_dataCenter->getAccount("X1"));
    EXPECT_FALSE(user->getData(typeId<datacenter::CAccountInfo>(), "X1"));
    EXPECT_FALSE(m_dataCenter->getCurrentFxAccount());
    EXPECT_FALSE(m_dataCenter->getAccount("F1")->getAccountInfo()->future().is_connect_gts());
}

// Damaged replies: the parse stops where the fault is, and what came before stays.
TEST_F(AccountInfoTest, DamagedMembersStopTheParseThere)
{
    // One user goes through all the steps below. "sub" stays absent until the last step, so each
    // check for it proves that none of the replies so far got as far as storing it.
    auto user = login();
    json noGender = userJson();
    // The user's details are parsed first, so a missing gender also keeps out the accounts and
    // markets after them. The call still returns 0, because the reply as a whole was accepted.
    noGender.erase("gender");
    reply(infoReply(json::array({account("S1", "STOCK")}), noGender));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    EXPECT_FALSE(user->getAccountInfo());
    EXPECT_TRUE(m_dataCenter->getAccountMap().empty());
    EXPECT_FALSE(market(user, "sub"));

    json badList = json::array({account("S1", "STOCK"), account("S2", "STOCK"), "not an object"});
    // The fault sits in the second account: S1 before it is stored, S2 is not, and neither the
    // third entry nor the markets are reached.
    badList[1]["status"] = nullptr;
    reply(infoReply(badList));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    EXPECT_TRUE(m_dataCenter->getAccount("S1"));
    EXPECT_FALSE(m_dataCenter->getAccount("S2"));
    EXPECT_FALSE(market(user, "sub"));

    json nullMobile = userJson();
    // A null mobile is no fault and counts as empty, which leaves the area code "852" alone as the
    // joined number. The empty account list is valid too and removes the S1 of the step before.
    nullMobile["mobile"] = nullptr;
    json noRights = marketJson();
    noRights["sub"].erase("rights");
    noRights["sub"].erase("token");
    // A port given as text ends the parse, and history is read before "sub", so the missing rights
    // and token of "sub" play no part yet.
    noRights["history"]["port"] = "18002";
    reply(infoReply(json::array(), nullMobile, noRights));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    EXPECT_EQ(user->getAccountInfo()->premobile(), "852");
    EXPECT_TRUE(m_dataCenter->getAccountMap().empty());
    EXPECT_FALSE(market(user, "sub"));  // the history record's string port ended the parse

    noRights["history"]["port"] = 1e12;  // outside a 32-bit port: a wrong value, not a wrapped one
    reply(infoReply(json::array(), userJson(), noRights));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    EXPECT_FALSE(market(user, "sub"));

    // With history gone altogether the parse goes on, so a missing market is accepted where a
    // damaged one is not. Missing rights and token then give empty values in "sub" and in
    // "oldSub".
    noRights.erase("history");
    reply(infoReply(json::array(), userJson(), noRights));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    ASSERT_TRUE(market(user, "sub"));
    EXPECT_EQ(market(user, "sub")->rights_size(), 0);
    EXPECT_EQ(market(user, "sub")->accesstoken(), "");
    EXPECT_EQ(market(user, "oldSub")->rights_size(), 0);
}

// A reply that fails the check, or whose "code" the check lets through but is not 200, keeps the
// accounts of the last good one.
TEST_F(AccountInfoTest, FailedRepliesKeepTheAccounts)
{
    login();
    reply(infoReply(json::array({account("S1", "STOCK")})));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    // The first two replies carry an empty account list, so S1 would vanish if either were
    // applied. The third is cut off in the middle of the JSON.
    for (const json& step : {replyOf(500, infoReply(json::array())), replyOf(200, {{"code", 0}, {"data", infoReply(json::array())["data"]}}),
                             replyOf(200, "{\"code\":200,")}) {
        // Scripted directly and not through reply(), which can set only a body and no status.
        m_peer.script("GET", "/account/norva/info/new", json::array({step}));
        m_client->GetAccountInfo();
        EXPECT_TRUE(m_dataCenter->getAccount("S1")) << step.dump();
        EXPECT_EQ(current(m_dataCenter->getCurrentStockAccount()), "S1") << step.dump();
    }
    // The counterpart: an accepted reply with an empty list does clear the accounts, so S1 stayed
    // above because those replies were refused and not because empty lists are ignored.
    reply(infoReply(json::array()));
    ASSERT_EQ(m_client->GetAccountInfo(), 0);
    EXPECT_TRUE(m_dataCenter->getAccountMap().empty());
    EXPECT_FALSE(m_dataCenter->getCurrentStockAccount());
}

}  // namespace
