#pragma once

// Writes a small system configuration into a temporary application folder and loads it into the
// process-wide configuration, so a test picks its environment, login type and server address.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "configure/configure_mgr.h"

namespace bussiness_test {

struct SystemConfig
{
    std::string env = "PRO";
    std::string longinType;
    std::string login = "http://127.0.0.1:1";
    std::string quoteChannel = "ws://127.0.0.1:18001";
    std::string queryQuoteChannel = "ws://127.0.0.1:18002";
    std::string tradeChannel = "http://127.0.0.1:18003";
    std::string futureOmsTrade = "ws://127.0.0.1:18004";
    int isShowMt5 = 1;
    int isConnectGts = 1;
    int allowPlainHttp = 0;
    // The middle office's base addresses.
    std::string account;
    std::string info;
    std::string operation;
    // The version query: "SYS" picks the second form; its two addresses; Systems "appversion".
    std::string updatepath;
    std::string update;
    std::string nowUpdate;
    int appversion = 1;
    // Commons "house_broker_ids", left out when empty.
    std::string houseBrokerIds;
    // Other "future_data_subscribe", left out when empty.
    std::string futureDataSubscribe;
    // More Urls Other items, name and value.
    std::vector<std::pair<std::string, std::string>> otherUrls;
};

inline void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "bussiness_test";
        static char* argv[] = {arg0, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// GUI thread, while no service reads the configuration. Gives the file written.
inline QString loadSystemConfig(const SystemConfig& config)
{
    ensureApplication();
    static QTemporaryDir s_folder;
    QDir(s_folder.path()).mkpath("config");
    QFile file(s_folder.path() + "/config/sys_config.xml");
    std::string otherItems;
    for (const auto& [name, value] : config.otherUrls) {
        otherItems += "<item name=\"" + name + "\">" + value + "</item>\n";
    }
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"" + config.env + "\" longinType=\"" +
        config.longinType + "\" updatepath=\"" + config.updatepath + "\">\n<Systems>\n<item name=\"is_show_mt5\">" +
        std::to_string(config.isShowMt5) + "</item>\n<item name=\"is_connect_gts\">" +
        std::to_string(config.isConnectGts) + "</item>\n<item name=\"allow_plain_http\">" +
        std::to_string(config.allowPlainHttp) + "</item>\n<item name=\"appversion\">" +
        std::to_string(config.appversion) + "</item>\n</Systems>\n<Environment name=\"" + config.env +
        "\">\n<Commons>\n<item name=\"quote_channel\">" + config.quoteChannel +
        "</item>\n<item name=\"query_quote_channel\">" + config.queryQuoteChannel +
        "</item>\n<item name=\"trade_channel\">" + config.tradeChannel +
        "</item>\n<item name=\"future_oms_trade\">" + config.futureOmsTrade + "</item>\n" +
        (config.houseBrokerIds.empty() ? std::string()
                                       : "<item name=\"house_broker_ids\">" + config.houseBrokerIds + "</item>\n") +
        "</Commons>\n<Urls>\n<Auth>\n"
        "<item name=\"login\">" +
        config.login + "</item>\n</Auth>\n<ZhongTai>\n<item name=\"account\">" + config.account +
        "</item>\n<item name=\"info\">" + config.info + "</item>\n<item name=\"operation\">" +
        config.operation + "</item>\n</ZhongTai>\n<Other>\n<item name=\"update\">" + config.update +
        "</item>\n<item name=\"now_update\">" + config.nowUpdate + "</item>\n" + otherItems +
        (config.futureDataSubscribe.empty()
             ? std::string()
             : "<item name=\"future_data_subscribe\">" + config.futureDataSubscribe + "</item>\n") +
        "</Other>\n</Urls>\n</Environment>\n</Root>\n";
    file.write(xml.c_str());
    file.close();
    norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(s_folder.path().toStdString());
    return file.fileName();
}

}  // namespace bussiness_test
