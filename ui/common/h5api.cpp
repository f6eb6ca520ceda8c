#include "ui/common/h5api.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

namespace {

using Json = nlohmann::json;

constexpr const char* kAppVersion = "2.7.14";

// The request as an object; anything else (not JSON, an array, a number) reads as no keys.
Json parseRequest(const QString& text)
{
    Json value = Json::parse(text.toStdString(), nullptr, false);
    return value.is_object() ? value : Json::object();
}

std::string stringKey(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

QString dump(const Json& value)
{
    // Compact, keys in byte order (std::map), UTF-8 as it is; a broken sequence is replaced.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The reply with the named keys' values written as "***": the shape stays readable in the log.
QString masked(Json value, std::initializer_list<const char*> keys)
{
    if (value.is_object()) {
        for (const char* key : keys) {
            if (value.contains(key)) {
                value[key] = "***";
            }
        }
    }
    return dump(value);
}

int settingsValue(int (cfg::CSettingsConfigureItem::*read)())
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr ? (settings->*read)() : -1;
}

int userLanguage()
{
    const cfg::CUserConfigureItem* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    return user != nullptr ? user->getLanguage() : -1;
}

}  // namespace

CH5Aip::CH5Aip(std::shared_ptr<datacenter::IDataCenter> dataCenter, QObject* parent)
    : QObject(parent), m_dataCenter(std::move(dataCenter))
{
    if (m_dataCenter) {
        m_userData = m_dataCenter->getUserData(std::string());
    }
}

CH5Aip::~CH5Aip() = default;

QString CH5Aip::themeText(int skin)
{
    return skin == 0 ? QStringLiteral("dark") : skin == 1 ? QStringLiteral("light") : QString();
}

QString CH5Aip::klineThemeText(int upColor)
{
    return upColor == 0   ? QStringLiteral("redRiseGreenFall")
           : upColor == 1 ? QStringLiteral("greenRiseRedFall")
                          : QString();
}

QString CH5Aip::languageText(int language)
{
    return language == 0 ? QStringLiteral("zh-hans") : language == 1 ? QStringLiteral("zh-hant") : QString();
}

QString CH5Aip::settingsPush()
{
    Json push = Json::object();
    push["appTheme"] = themeText(settingsValue(&cfg::CSettingsConfigureItem::getSkin)).toStdString();
    push["klineTheme"] =
        klineThemeText(settingsValue(&cfg::CSettingsConfigureItem::getUpColor)).toStdString();
    push["language"] = languageText(userLanguage()).toStdString();
    return dump(push);
}

void CH5Aip::receiveText(QString text)
{
    NLOG_DEBUG << " text:" << text;
}

void CH5Aip::getAccessToken(QString param)
{
    const Json request = parseRequest(param);
    const std::string type = stringKey(request, "type");
    Json reply;  // null unless a "sub" record is found
    if (m_userData) {
        const auto token = m_userData->getLoginToken();
        const int marketType = utils::GetMessageTypeId(std::make_shared<datacenter::CMarket>());
        for (const auto& record : m_userData->getDataList(marketType)) {
            const auto* market = dynamic_cast<const datacenter::CMarket*>(record.get());
            if (market == nullptr || market->market() != "sub") {
                continue;
            }
            Json rights = Json::array();
            for (const auto& right : market->rights()) {
                if (right.type() == "REAL" || right.type() == "DELAYED") {
                    rights.push_back({{"market_type", right.markettype()},
                                      {"right", right.type() == "REAL" ? "REALTIME" : "DELAYED"}});
                }
            }
            reply = Json::object();
            reply["callback"] = stringKey(request, "callback");
            reply["phone_token"] = token ? token->access_token() : std::string();
            reply["quotation_expired_time"] = market->expiresin();
            reply["quotation_ip"] = market->ip();
            reply["quotation_port"] = market->port();
            reply["quotation_token"] = market->accesstoken();
            reply["rights"] = rights.empty() ? Json() : rights;
        }
    }
    NLOG_DEBUG << " type:" << type << " result:" << masked(reply, {"quotation_token", "phone_token"});
    emit sigGetAccessToken(dump(reply));
}

void CH5Aip::enterQuotation(QString param)
{
    const Json request = parseRequest(param);
    QString exchange;
    QString product;
    long long index = -1;
    const auto stocks = request.find("new_stock");
    const auto position = request.find("position");
    if (stocks != request.end() && stocks->is_array() && position != request.end() && position->is_number()) {
        const double value = std::trunc(position->get<double>());
        if (value >= 0 && value < static_cast<double>(stocks->size())) {
            index = static_cast<long long>(value);
            const Json& stock = (*stocks)[static_cast<std::size_t>(index)];
            if (stock.is_object()) {
                exchange = QString::fromStdString(stringKey(stock, "exchange_code"));
                product = QString::fromStdString(stringKey(stock, "product_code"));
            }
        }
    }
    NLOG_DEBUG << " nIndex:" << index << " qsExchange:" << exchange << " qsProduct:" << product;
    emit sigEnterQuotation(exchange, product);
}

void CH5Aip::getAppInfo(QString param)
{
    const Json request = parseRequest(param);
    const auto token = m_userData ? m_userData->getLoginToken() : nullptr;
    Json reply = Json::object();
    reply["appTheme"] = themeText(settingsValue(&cfg::CSettingsConfigureItem::getSkin)).toStdString();
    reply["appVersion"] = kAppVersion;
    reply["callback"] = stringKey(request, "callback");
    reply["channel"] = "bu dong a";
    reply["deviceId"] = token ? token->deviceid() : std::string();
    reply["isInternational"] = false;
    reply["klineTheme"] =
        klineThemeText(settingsValue(&cfg::CSettingsConfigureItem::getUpColor)).toStdString();
    reply["language"] = languageText(userLanguage()).toStdString();
    reply["osType"] = "PC";
    reply["osVersion"] = "win10";
    const QString text = dump(reply);
    NLOG_DEBUG << " result:" << text;
    emit sigGetAppInfo(text);
}

void CH5Aip::openPdf(QString param)
{
    const Json request = parseRequest(param);
    const QString url = QString::fromStdString(stringKey(request, "pdfUrl"));
    const QString title = QString::fromStdString(stringKey(request, "pdfTitle"));
    NLOG_DEBUG << " url:" << url.section(QLatin1Char('?'), 0, 0) << " title:" << title;
    emit sigNotfiyOpenPdf(url, title, false);
}

void CH5Aip::getOptionalStock(QString param)
{
    const Json request = parseRequest(param);
    Json data = Json::array();
    if (m_userData) {
        const int customType = utils::GetMessageTypeId(std::make_shared<datacenter::CCustomCode>());
        for (const auto& record : m_userData->getDataList(customType)) {
            if (const auto* code = dynamic_cast<const datacenter::CCustomCode*>(record.get())) {
                data.push_back({{"marketType", code->exchange()}, {"securityCode", code->instr_code()}});
            }
        }
    }
    Json reply = Json::object();
    reply["callback"] = stringKey(request, "callback");
    reply["data"] = data.empty() ? Json() : data;
    const QString text = dump(reply);
    NLOG_DEBUG << " result:" << text;
    emit sigGetOptionalStock(text);
}

void CH5Aip::startNvWeb(QString param)
{
    const Json parsed = Json::parse(param.toStdString(), nullptr, false);
    if (parsed.is_discarded()) {
        NLOG_INFO << " request is not JSON (" << param.size() << " characters)";
    }
    const QString url =
        QString::fromStdString(stringKey(parsed.is_object() ? parsed : Json::object(), "url"));
    // A page's query may hold tokens of its own: the address is logged without it.
    NLOG_INFO << " url:" << url.section(QLatin1Char('?'), 0, 0);
    emit sigNotfiyStartNvWeb(url, QString(), QString());
}

void CH5Aip::startLogin(QString param)
{
    m_callback = QString::fromStdString(stringKey(parseRequest(param), "callback"));
    NLOG_DEBUG << "startLogin____m_callback:" << m_callback;
    emit sigStartLoginMessageToPc();
}

void CH5Aip::getMt5Acc()
{
    std::string account;
    if (m_dataCenter) {
        if (const auto fx = m_dataCenter->getCurrentFxAccount()) {
            if (const auto info = fx->getAccountInfo()) {
                account = info->tradeaccountnumber();
            }
        }
    }
    const auto token = m_userData ? m_userData->getLoginToken() : nullptr;
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    Json reply = Json::object();
    reply["account"] = account;
    reply["token"] = token ? token->access_token() : std::string();
    reply["url"] = system != nullptr ? system->getAccount() : std::string();
    NLOG_INFO << " data:" << masked(reply, {"token"});
    emit sigMt5Acc(dump(reply));
}

void CH5Aip::sendAccountNumberSLOT(QString param)
{
    const auto token = m_userData ? m_userData->getLoginToken() : nullptr;
    Json reply = Json::object();
    reply["account_type"] = "B";
    reply["callback"] = m_callback.toStdString();
    reply["login_state"] = true;
    reply["phone_token"] = token ? token->access_token() : std::string();
    reply["trade_account"] = param.toStdString();
    NLOG_DEBUG << " result:" << masked(reply, {"phone_token"});
    emit sigStartLogin(dump(reply));
}

}  // namespace norva::pylon::ui
