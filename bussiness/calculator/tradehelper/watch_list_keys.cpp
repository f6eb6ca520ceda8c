/*
 * Builds the text key of a watch-list record, collects a user's stored records and picks an
 * instrument's display name. The functions share no state, and each answers a null pointer with an
 * empty or placeholder result. The display name follows the interface language set at the time of
 * the call, so a name already fetched does not change with the setting.
 */
#include "bussiness/calculator/tradehelper/watch_list_keys.h"

#include <cstdint>
#include <limits>

#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::tradehelper {

std::string MakeCustomCodeKey(const std::shared_ptr<datacenter::CCustomCode>& code)
{
    if (!code) {
        return std::string();
    }
    // A number beyond the enum's 32 bits has no name either; it must not wrap onto one.
    const std::int64_t exchange = code->exchange();
    std::string name;
    // 4294967297, for example, would be cut to 1 by the cast; here it leaves name empty instead.
    if (exchange >= std::numeric_limits<std::int32_t>::min() && exchange <= std::numeric_limits<std::int32_t>::max()) {
        norva::common::InstrBaseInfo base;
        base.set_exchange(static_cast<norva::common::ExchangeType>(static_cast<std::int32_t>(exchange)));
        name = utils::GetExchangeName(base);
    }
    return name + "_" + code->instr_code();
}

std::vector<std::shared_ptr<datacenter::CCustomCode>> GetCustomCodeList(
    const std::shared_ptr<datacenter::CUserData>& userData, int typeId)
{
    std::vector<std::shared_ptr<datacenter::CCustomCode>> out;
    if (!userData) {
        return out;
    }
    for (const auto& record : userData->getDataList(typeId)) {
        // A failed cast adds its null, so positions match the stored list and callers must test
        // each element.
        out.push_back(std::dynamic_pointer_cast<datacenter::CCustomCode>(record));
    }
    return out;
}

QString GetInstrDisplayName(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument) {
        return QStringLiteral("--");
    }
    const auto& base = instrument->base();
    const auto* userItem = cfg::CConfigureMgr::getInstance()->getUserItem();
    const int language = userItem != nullptr ? userItem->getLanguage() : 0;
    std::vector<const std::string*> order;
    if (language == 1) {
        order = {&base.tc_simple_name(), &base.tc_full_name(), &base.en_simple_name(), &base.en_full_name()};
    } else if (language == 2) {
        // Chinese names are no fallback here: an instrument with only those gives an empty string,
        // not "--".
        order = {&base.en_simple_name(), &base.en_full_name()};
    } else {
        order = {&base.cn_simple_name(), &base.cn_full_name(), &base.en_simple_name(), &base.en_full_name()};
    }
    for (const std::string* name : order) {
        if (!name->empty()) {
            return QString::fromStdString(*name);
        }
    }
    return QString();
}

}  // namespace norva::pylon::tradehelper
