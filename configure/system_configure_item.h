#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "configure/configure_base.h"

namespace pugi {
class xml_node;
}

namespace norva::pylon::cfg {

// The system configuration "config/sys_config.xml": sizes of the network engine and the logger,
// trading limits, switches, the environment and the server and page addresses. Loaded once on
// the GUI thread at start-up, then read without locks from any thread. Texts are UTF-8.
class CSystemConfigureItem : public ConfigureBase
{
public:
    static constexpr std::int32_t kDefaultRefreshRate = 50;
    static constexpr std::int32_t kMaxStockCount = 999999999;
    // What the shipped file says; a log level that is missing or does not parse takes it (0 would
    // drop the very warnings that say so), and the log file is named after this environment when
    // env gives no name.
    static constexpr std::int32_t kShippedLogLevel = 7;
    static constexpr char kShippedEnv[] = "PRO";

    CSystemConfigureItem() = default;

    // GUI thread, once. A missing, unreadable or malformed file keeps the defaults (WARN line).
    void Init(const std::string& appFolder) override;
    // The file Init read (or looked for); empty before Init.
    std::string getConfigFile() const { return configFile; }

    int getEventPollWorks() const { return event_poll_works; }
    int getThreadPoolWorks() const { return thread_pool_works; }
    int getReconnectTimeSpin() const { return reconnect_time_spin; }
    int getLogLevel() const { return log_level; }
    int getRefreshRate() const { return refresh_rate; }
    int getTradeFundReqInterva() const { return trade_fund_req_Interva; }
    int getTradeSpreadPrice() const { return trade_spread_price; }
    int getTradeStockMaxCount() const { return trade_stock_max_count; }
    int getExitPcTime() const { return exit_pc_time; }
    // Development only: plain http/ws links to hosts that are not loopback.
    bool getAllowPlainHttp() const { return allow_plain_http != 0; }
    bool getInternalCode() const { return internal_code; }
    bool getShowInternalCode() const { return show_internal_code; }
    bool getKlineBudian() const { return kline_budian; }
    bool getHkVersion() const { return hk_version; }
    bool getIsConnectGts() const { return is_connect_gts; }
    bool getIsShowMt5() const { return is_show_mt5; }
    bool getAppversion() const { return appversion; }
    std::string getQuoteChannel() const { return quote_channel; }
    std::string getQueryQuoteChannel() const { return query_quote_channel; }
    std::string getTradeChannel() const { return trade_channel; }
    std::string getFutureOmsTrade() const { return future_oms_trade; }
    std::string getAccount() const { return account; }
    std::string getInfo() const { return info; }
    std::string getOperation() const { return operation; }
    std::string getUpdate() const { return update; }
    std::string getNowUpdate() const { return now_update; }
    std::string getLogin() const { return login; }
    std::string getForget() const { return forget; }
    std::string getUsrCenter() const { return usr_center; }
    std::string getCenterUrl() const { return center_url; }
    std::string getSettingExplain() const { return setting_explain; }
    std::string getSettingAboutNV() const { return setting_aboutNV; }
    std::string getHelpCenter() const { return help_center; }
    std::string getHelpCenterHk() const { return help_center_hk; }
    std::string getPrivacyPolicy() const { return privacy_policy; }
    std::string getPrivacyPolicyHk() const { return privacy_policy_hk; }
    std::string getServiceAgreement() const { return service_agreement; }
    std::string getServiceAgreementHk() const { return service_agreement_hk; }
    std::string getFxonekeyAgreement() const { return fxonekey_agreement; }
    std::string getFxonekeyAgreementHk() const { return fxonekey_agreement_hk; }
    std::string getTradeHelp() const { return trade_help; }
    std::string getTradeHelpHk() const { return trade_help_hk; }
    std::string getChangeLoginPassword() const { return change_login_password; }
    std::string getChangeTradePassword() const { return change_trade_password; }
    std::string getSelfAccountHelp() const { return self_account_help; }
    std::string getSelfAvailableFundsHelp() const { return self_available_funds_help; }
    std::string getSelfSummaryHelp() const { return self_summary_help; }
    std::string getSelfRiskRatioHelp() const { return self_risk_ratio_help; }
    std::string getSelfOpenAccount() const { return self_open_account; }
    std::string getInternalQrcodeOpenAccount() const { return internal_qrcode_open_account; }
    std::string getHkQrcodeOpenAccount() const { return hk_qrcode_open_account; }
    std::string getUsStockFirstLogin() const { return us_stock_first_login; }
    std::string getUsStockFirstLoginHk() const { return us_stock_first_login_hk; }
    std::string getFutureDataSubscribe() const { return future_data_subscribe; }
    std::string getFutureDataSubscribeHk() const { return future_data_subscribe_hk; }
    std::string getEnv() const { return env; }
    std::string getUpdatepath() const { return updatepath; }
    std::string getLonginType() const { return longinType; }
    std::string getSelfBussinessUrl() const { return self_bussiness_url; }
    std::string getSelfHkStockIpoUrl() const { return self_hk_stock_ipo_url; }
    std::string getNewsInfo() const { return news_info; }
    std::string getDiagnosisStock() const { return diagnosis_stock; }
    // The house's own broker ids of the broker queue (Commons "house_broker_ids", comma-separated,
    // three characters each; others are dropped with a WARN at load).
    const std::vector<std::string>& getHouseBrokerIds() const { return m_houseBrokerIds; }
    // The customer-service contacts of the trade-password help page (Commons): the telephone for
    // account and trade matters, the one for app support, the e-mail for Hong Kong clients and
    // for clients elsewhere.
    std::string getCsPhoneAccount() const { return cs_phone_account; }
    std::string getCsPhoneApp() const { return cs_phone_app; }
    std::string getCsEmailHk() const { return cs_email_hk; }
    std::string getCsEmailOther() const { return cs_email_other; }
    // Page addresses in the interface language: the "_hk" key for traditional Chinese
    // (getSelfBussinessUrl and getSelfHkStockIpoUrl above have no variant).
    std::string getHelpCenterUrl() const;
    std::string getPrivacyPolicyUrl() const;
    std::string getServiceAgreementUrl() const;
    std::string getFxOneKeyAgreementUrl() const;
    std::string getTradeHelpUrl() const;
    std::string getUsStockFirstLoginUrl() const;
    std::string getFutureDataSubscribeUrl() const;

private:
    struct TextKey
    {
        const char* group;
        const char* key;
        std::string CSystemConfigureItem::*field;
    };
    struct IntKey
    {
        const char* key;
        std::int32_t CSystemConfigureItem::*field;
    };
    static const TextKey s_textKeys[];
    static const IntKey s_intKeys[];
    void loadDocument(const pugi::xml_node& root, const std::string& path);
    void readSystems(const pugi::xml_node& systems, const std::string& path);
    void readTextGroup(const pugi::xml_node& group, const char* groupName, const std::string& path);
    void readHouseBrokerIds(const std::string& path);
    static std::string pickByLanguage(const std::string& plain, const std::string& hk);

    // Fields named by their keys, as the file spells them.
    std::int32_t event_poll_works = 0;
    std::int32_t thread_pool_works = 0;
    std::int32_t reconnect_time_spin = 0;
    std::int32_t log_level = kShippedLogLevel;
    std::int32_t refresh_rate = 50;
    std::int32_t trade_fund_req_Interva = 2000;
    std::int32_t trade_spread_price = 10;
    std::int32_t trade_stock_max_count = 999999999;
    std::int32_t exit_pc_time = 0;
    std::int32_t allow_plain_http = 0;
    bool internal_code = false;
    bool show_internal_code = true;
    bool kline_budian = false;
    bool hk_version = false;
    bool is_connect_gts = true;
    bool is_show_mt5 = true;
    bool appversion = true;
    std::string quote_channel;
    std::string query_quote_channel;
    std::string trade_channel;
    std::string future_oms_trade;
    std::string account;
    std::string info;
    std::string operation;
    std::string update;
    std::string now_update;
    std::string login;
    std::string forget;
    std::string usr_center;
    std::string center_url;
    std::string setting_explain;
    std::string setting_aboutNV;
    std::string help_center;
    std::string help_center_hk;
    std::string privacy_policy;
    std::string privacy_policy_hk;
    std::string service_agreement;
    std::string service_agreement_hk;
    std::string fxonekey_agreement;
    std::string fxonekey_agreement_hk;
    std::string trade_help;
    std::string trade_help_hk;
    std::string change_login_password;
    std::string change_trade_password;
    std::string self_account_help;
    std::string self_available_funds_help;
    std::string self_summary_help;
    std::string self_risk_ratio_help;
    std::string self_open_account;
    std::string internal_qrcode_open_account;
    std::string hk_qrcode_open_account;
    std::string us_stock_first_login;
    std::string us_stock_first_login_hk;
    std::string future_data_subscribe;
    std::string future_data_subscribe_hk;
    std::string env;
    std::string configFile;
    std::string updatepath;
    std::string longinType;
    std::string self_bussiness_url;
    std::string self_hk_stock_ipo_url;
    std::string news_info;
    std::string diagnosis_stock;
    std::string house_broker_ids;
    std::string cs_phone_account;
    std::string cs_phone_app;
    std::string cs_email_hk;
    std::string cs_email_other;
    std::vector<std::string> m_houseBrokerIds;
};

}  // namespace norva::pylon::cfg
