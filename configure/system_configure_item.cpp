/*
 * Loads the system settings and server addresses from config/sys_config.xml under the application
 * folder. Init parses the file and hands its Root to loadDocument, which first reads the numbers
 * and switches of Systems, then the texts of the one environment named by the env attribute. Two
 * tables tie key names to member fields, so a key with a row needs no code of its own. When the
 * file can't be read or has no Root, the fields keep their values and a warning is logged. The URL
 * getters choose between two language forms at the time of the call, so Init must come before
 * them.
 */
#include "configure/system_configure_item.h"

#include <QDebug>
#include <QFileInfo>
#include <QStringList>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <thread>

#include "common/log/norva_log.h"
#include "configure/load_warnings.h"
#include "configure/configure_mgr.h"
#include "configure/xml_value.h"
#include "core/UiCore/utils/text_convert.h"

namespace norva::pylon::cfg {

namespace {

// Twice the hardware threads, as the thread pool allows.
std::int32_t maxEventLoops()
{
    // hardware_concurrency gives 0 when the count is unknown. That is taken as 1, so the limit is
    // at least 2; with 8 threads it is 16.
    const unsigned hardware = std::thread::hardware_concurrency();
    return static_cast<std::int32_t>(2 * (hardware == 0 ? 1 : hardware));
}

// The text as it stands when it is UTF-8; else each bad byte becomes U+FFFD, with a WARN.
std::string wellFormedText(const char* text, const char* key, const std::string& path)
{
    const std::string bytes = text != nullptr ? text : "";
    // Plain ASCII is valid UTF-8 already, so just text with a high bit set needs the full check.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii || uicore::isUtf8(bytes)) {
        return bytes;
    }
    CFG_LOAD_WARN << "system configuration " << path << ": " << key
                  << " is not UTF-8; its bad bytes are replaced";
    return QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size())).toStdString();
}

}  // namespace

// readSystems finds the key here and stores through the member pointer, so a new number needs a
// field and a row. The strings must equal the names in the file to the letter. Values are stored
// as read; the limits come at the end of readSystems.
const CSystemConfigureItem::IntKey CSystemConfigureItem::s_intKeys[] = {
    {"event_poll_works", &CSystemConfigureItem::event_poll_works},
    {"thread_pool_works", &CSystemConfigureItem::thread_pool_works},
    {"reconnect_time_spin", &CSystemConfigureItem::reconnect_time_spin},
    {"log_level", &CSystemConfigureItem::log_level},
    {"refresh_rate", &CSystemConfigureItem::refresh_rate},
    {"trade_fund_req_Interva", &CSystemConfigureItem::trade_fund_req_Interva},
    {"trade_spread_price", &CSystemConfigureItem::trade_spread_price},
    {"trade_stock_max_count", &CSystemConfigureItem::trade_stock_max_count},
    {"exit_pc_time", &CSystemConfigureItem::exit_pc_time},
    {"allow_plain_http", &CSystemConfigureItem::allow_plain_http},
};

// A row matches on group and key together, so the same key name may stand in two groups. The group
// must be one that loadDocument passes to readTextGroup, else the row is never used.
const CSystemConfigureItem::TextKey CSystemConfigureItem::s_textKeys[] = {
    // Commons
    {"Commons", "quote_channel", &CSystemConfigureItem::quote_channel},
    {"Commons", "query_quote_channel", &CSystemConfigureItem::query_quote_channel},
    {"Commons", "trade_channel", &CSystemConfigureItem::trade_channel},
    {"Commons", "future_oms_trade", &CSystemConfigureItem::future_oms_trade},
    {"Commons", "house_broker_ids", &CSystemConfigureItem::house_broker_ids},
    {"Commons", "cs_phone_account", &CSystemConfigureItem::cs_phone_account},
    {"Commons", "cs_phone_app", &CSystemConfigureItem::cs_phone_app},
    {"Commons", "cs_email_hk", &CSystemConfigureItem::cs_email_hk},
    {"Commons", "cs_email_other", &CSystemConfigureItem::cs_email_other},
    // ZhongTai
    {"ZhongTai", "account", &CSystemConfigureItem::account},
    {"ZhongTai", "info", &CSystemConfigureItem::info},
    {"ZhongTai", "operation", &CSystemConfigureItem::operation},
    // Auth
    {"Auth", "login", &CSystemConfigureItem::login},
    // Other
    {"Other", "update", &CSystemConfigureItem::update},
    {"Other", "now_update", &CSystemConfigureItem::now_update},
    {"Other", "forget", &CSystemConfigureItem::forget},
    {"Other", "usr_center", &CSystemConfigureItem::usr_center},
    {"Other", "center_url", &CSystemConfigureItem::center_url},
    {"Other", "setting_explain", &CSystemConfigureItem::setting_explain},
    {"Other", "setting_aboutNV", &CSystemConfigureItem::setting_aboutNV},
    {"Other", "help_center", &CSystemConfigureItem::help_center},
    {"Other", "help_center_hk", &CSystemConfigureItem::help_center_hk},
    {"Other", "privacy_policy", &CSystemConfigureItem::privacy_policy},
    {"Other", "privacy_policy_hk", &CSystemConfigureItem::privacy_policy_hk},
    {"Other", "service_agreement", &CSystemConfigureItem::service_agreement},
    {"Other", "service_agreement_hk", &CSystemConfigureItem::service_agreement_hk},
    {"Other", "fxonekey_agreement", &CSystemConfigureItem::fxonekey_agreement},
    {"Other", "fxonekey_agreement_hk", &CSystemConfigureItem::fxonekey_agreement_hk},
    {"Other", "trade_help", &CSystemConfigureItem::trade_help},
    {"Other", "trade_help_hk", &CSystemConfigureItem::trade_help_hk},
    {"Other", "change_login_password", &CSystemConfigureItem::change_login_password},
    {"Other", "change_trade_password", &CSystemConfigureItem::change_trade_password},
    {"Other", "self_account_help", &CSystemConfigureItem::self_account_help},
    {"Other", "self_available_funds_help", &CSystemConfigureItem::self_available_funds_help},
    {"Other", "self_summary_help", &CSystemConfigureItem::self_summary_help},
    {"Other", "self_risk_ratio_help", &CSystemConfigureItem::self_risk_ratio_help},
    {"Other", "self_open_account", &CSystemConfigureItem::self_open_account},
    {"Other", "internal_qrcode_open_account", &CSystemConfigureItem::internal_qrcode_open_account},
    {"Other", "hk_qrcode_open_account", &CSystemConfigureItem::hk_qrcode_open_account},
    {"Other", "us_stock_first_login", &CSystemConfigureItem::us_stock_first_login},
    {"Other", "us_stock_first_login_hk", &CSystemConfigureItem::us_stock_first_login_hk},
    {"Other", "future_data_subscribe", &CSystemConfigureItem::future_data_subscribe},
    {"Other", "future_data_subscribe_hk", &CSystemConfigureItem::future_data_subscribe_hk},
    {"Other", "self_bussiness_url", &CSystemConfigureItem::self_bussiness_url},
    {"Other", "self_hk_stock_ipo_url", &CSystemConfigureItem::self_hk_stock_ipo_url},
    {"Other", "news_info", &CSystemConfigureItem::news_info},
    {"Other", "diagnosis_stock", &CSystemConfigureItem::diagnosis_stock},
};

void CSystemConfigureItem::Init(const std::string& appFolder)
{
    const std::string path = appFolder + "/config/sys_config.xml";
    // Set before the checks, so the path is known even when loading fails.
    configFile = path;
    const QString qPath = QString::fromStdString(path);
    if (!QFileInfo(qPath).isFile()) {
        CFG_LOAD_WARN << "system configuration " << path << " is missing; defaults kept";
        return;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(qPath.toLocal8Bit().constData());
    if (!parsed) {
        CFG_LOAD_WARN << "system configuration " << path << " is malformed at offset "
                  << static_cast<long long>(parsed.offset) << ": " << parsed.description()
                  << "; defaults kept";
        return;
    }
    // root is a handle into doc and valid only while doc lives; what loadDocument keeps is copied
    // into strings and numbers.
    const pugi::xml_node root = doc.child("Root");
    if (!root) {
        CFG_LOAD_WARN << "system configuration " << path << " has no Root; defaults kept";
        return;
    }
    loadDocument(root, path);
}

void CSystemConfigureItem::loadDocument(const pugi::xml_node& root, const std::string& path)
{
    // Systems is read whatever the environment, so its values hold even when no environment
    // matches. When the node is missing the handle is empty: the loop finds nothing, but the range
    // checks still run.
    readSystems(root.child("Systems"), path);

    // An absent attribute yields empty text, which replaces the earlier value. env must be set
    // before the loop below, which compares each name with it.
    env = wellFormedText(root.attribute("env").as_string(), "env", path);
    longinType = wellFormedText(root.attribute("longinType").as_string(), "longinType", path);
    updatepath = wellFormedText(root.attribute("updatepath").as_string(), "updatepath", path);

    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        // The first element whose name equals env is used and ends the search, so a second one
        // with the same name is ignored.
        if (child.type() != pugi::node_element || env != child.attribute("name").as_string()) {
            continue;
        }
        readTextGroup(child.child("Commons"), "Commons", path);
        // Must follow the Commons group, which fills house_broker_ids, the text that is split
        // here.
        readHouseBrokerIds(path);
        const pugi::xml_node urls = child.child("Urls");
        readTextGroup(urls.child("ZhongTai"), "ZhongTai", path);
        readTextGroup(urls.child("Auth"), "Auth", path);
        readTextGroup(urls.child("Other"), "Other", path);
        return;
    }
    CFG_LOAD_WARN << "system configuration " << path << " has no environment named \"" << env
              << "\"; no server addresses";
}

void CSystemConfigureItem::readSystems(const pugi::xml_node& systems, const std::string& path)
{
    for (pugi::xml_node node = systems.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        const std::string key = node.attribute("name").as_string();
        std::int32_t value = 0;
        // A bad number doesn't end the loop: its field keeps the value it had and the next key is
        // read. value counts only when valid is true.
        const bool valid = parseXmlInt(node.text().get(), value);
        if (!valid) {
            CFG_LOAD_WARN << "system configuration " << path << ": key " << key << " has no number (\""
                      << node.text().get() << "\"); default kept";
        }
        bool known = false;
        for (const IntKey& entry : s_intKeys) {
            if (key == entry.key) {
                known = true;
                if (valid) {
                    this->*entry.field = value;
                }
                break;
            }
        }
        if (known) {
            continue;
        }
        if (!valid) {
            continue;
        }
        // The switches are no integers, so they can't stand in s_intKeys. kline_budian is on for
        // any number but 0, the others for 1 alone: a 2 turns kline_budian on and hk_version off.
        // An unknown key with a valid number is passed over silently.
        if (key == "kline_budian") {
            kline_budian = value != 0;
        } else if (key == "internal_code") {
            internal_code = value == 1;
        } else if (key == "show_internal_code") {
            show_internal_code = value == 1;
        } else if (key == "hk_version") {
            hk_version = value == 1;
        } else if (key == "is_connect_gts") {
            is_connect_gts = value == 1;
        } else if (key == "is_show_mt5") {
            is_show_mt5 = value == 1;
        } else if (key == "appversion") {
            appversion = value == 1;
            qDebug() << "___________________________" << (appversion ? 1 : 0);
        }
    }
    // The limits are checked after the loop, so they see the final values, and the defaults too
    // when a key is absent.
    const std::int32_t mostLoops = maxEventLoops();
    if (event_poll_works < 0 || event_poll_works > mostLoops) {
        // With 8 hardware threads the limit is 16: 40 becomes 16, and -3 becomes 0, which the log
        // line gives as 1. A 0 in the file passes unchanged.
        const std::int32_t used = event_poll_works < 0 ? 0 : mostLoops;
        CFG_LOAD_WARN << "system configuration " << path << ": event_poll_works " << event_poll_works
                      << " is outside 1.." << mostLoops << "; " << (used == 0 ? 1 : used) << " used";
        event_poll_works = used;
    }
    // Too large and negative counts both end at kMaxStockCount, without a warning; 0 is kept.
    if (trade_stock_max_count > kMaxStockCount || trade_stock_max_count < 0) {
        trade_stock_max_count = kMaxStockCount;
    }
    // Zero or less would flush pushes in a busy loop.
    if (refresh_rate < 1) {
        CFG_LOAD_WARN << "system configuration " << path << ": refresh_rate " << refresh_rate << " is below 1; "
                  << kDefaultRefreshRate << " ms used";
        refresh_rate = kDefaultRefreshRate;
    }
}

// Keys without a row for this group are skipped silently. An element without text stores an empty
// string over the value the field had.
void CSystemConfigureItem::readTextGroup(const pugi::xml_node& group, const char* groupName,
                                         const std::string& path)
{
    for (pugi::xml_node node = group.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        const char* key = node.attribute("name").as_string();
        for (const TextKey& entry : s_textKeys) {
            if (std::strcmp(entry.group, groupName) != 0 || std::strcmp(entry.key, key) != 0) {
                continue;
            }
            // A text that can't be stored costs just its own field; the loop goes on with the next
            // node.
            try {
                this->*entry.field = wellFormedText(node.text().get(), key, path);
            } catch (const std::exception& e) {
                NLOG_DEBUG << "can't store " << key << ": " << e.what();
            }
            break;
        }
    }
}

// Rebuilds the list from nothing, so a second load doesn't add to the first. "123, 45,,ABC " gives
// "123" and "ABC": the empty part is skipped and "45" is dropped with a warning.
void CSystemConfigureItem::readHouseBrokerIds(const std::string& path)
{
    m_houseBrokerIds.clear();
    const QStringList ids = QString::fromStdString(house_broker_ids).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& entry : ids) {
        const QString id = entry.trimmed();
        if (id.size() != 3) {
            CFG_LOAD_WARN << "system configuration " << path << ": house broker id \"" << id.toStdString()
                          << "\" is not three characters; dropped";
            continue;
        }
        m_houseBrokerIds.push_back(id.toStdString());
    }
}

// The language is asked for at each call, so the answer follows a change of language without a
// reload. Any language but 1 gets the plain text. An empty hk text is returned as it is, with no
// step back to plain.
std::string CSystemConfigureItem::pickByLanguage(const std::string& plain, const std::string& hk)
{
    return CConfigureMgr::getInstance()->getUserItem()->getLanguage() == 1 ? hk : plain;
}

// The getters from here on share one pattern: the plain member first, then its _hk twin. Swapping
// the two would exchange the languages.
std::string CSystemConfigureItem::getHelpCenterUrl() const
{
    return pickByLanguage(help_center, help_center_hk);
}

std::string CSystemConfigureItem::getPrivacyPolicyUrl() const
{
    return pickByLanguage(privacy_policy, privacy_policy_hk);
}

std::string CSystemConfigureItem::getServiceAgreementUrl() const
{
    return pickByLanguage(service_agreement, service_agreement_hk);
}

std::string CSystemConfigureItem::getFxOneKeyAgreementUrl() const
{
    return pickByLanguage(fxonekey_agreement, fxonekey_agreement_hk);
}

std::string CSystemConfigureItem::getTradeHelpUrl() const
{
    return pickByLanguage(trade_help, trade_help_hk);
}

std::string CSystemConfigureItem::getUsStockFirstLoginUrl() const
{
    return pickByLanguage(us_stock_first_login, us_stock_first_login_hk);
}

std::string CSystemConfigureItem::getFutureDataSubscribeUrl() const
{
    return pickByLanguage(future_data_subscribe, future_data_subscribe_hk);
}

}  // namespace norva::pylon::cfg
