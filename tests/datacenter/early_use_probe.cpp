// Runs the user store in a process that has neither built the message-type registry nor
// registered any data-center helper when it first uses it, as a store used early in start-up
// would. Prints one line per check and exits 0 when every check holds.
#include <iostream>
#include <string>

#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"

namespace {

using norva::pylon::datacenter::CCustomCode;
using norva::pylon::datacenter::CUserData;
using norva::pylon::datacenter::Record;
using norva::pylon::datacenter::recordTypeId;

int g_nFailures = 0;

void check(bool ok, const std::string& what)
{
    std::cout << (ok ? "ok   " : "FAIL ") << what << std::endl;
    g_nFailures += ok ? 0 : 1;
}

std::shared_ptr<CCustomCode> watchEntry(const std::string& name)
{
    auto entry = std::make_shared<CCustomCode>();
    entry->set_exchange(15);
    entry->set_instr_code("00700");
    entry->set_name(name);
    return entry;
}

}  // namespace

int main()
{
    CUserData user(3000);
    // The first use, before the registry exists, asks for the K-line type ids.
    user.setData(recordTypeId<CCustomCode>(), "early", watchEntry("early"));
    user.removeData(recordTypeId<CCustomCode>(), "early", nullptr);

    norva::pylon::utils::InitMessageTypeRegistry();
    auto bar = std::make_shared<norva::quote::KlineData>();
    bar->set_klinekey(7);
    bar->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(1));
    const int klineType = norva::pylon::utils::GetMessageTypeId(bar);
    user.setData(klineType, "HK_00700", bar);
    std::vector<std::shared_ptr<norva::quote::KlineData>> cached;
    user.getKlineData(klineType, "HK_00700", 1, cached);
    check(cached.size() == 1 && cached.front() == bar, "a K-line bar set after the registry is built is cached");
    check(user.getData(klineType, "HK_00700") == nullptr, "the bar is not filed as an ordinary record");

    auto stock = std::make_shared<norva::common::InstrumentInfo>();
    stock->mutable_base()->set_exchange(norva::common::SEHK);
    stock->mutable_proc()->set_category_type(norva::common::STOCKS);
    user.setHKLevel1Count(0);
    check(user.getMarketRightLevel(stock, false) == 1, "HK level 1 is granted for an SEHK stock with no helper");

    const int watchType = recordTypeId<CCustomCode>();
    const std::string key = norva::pylon::datacenter::dataCenterCustomCodeKey(watchEntry(""));
    check(key == "SEHK_00700", "the default watch-list key is the exchange name, '_' and the code: " + key);
    for (const char* name : {"a", "b", "c"}) {
        user.setData(watchType, key, watchEntry(name));
    }
    const auto list = user.getDataListAs<CCustomCode>(watchType);
    check(list.size() == 1 && list.front()->name() == "c", "three sets of one watch-list key give one entry");
    user.removeData(watchType, key, nullptr);
    check(user.getDataList(watchType).empty() && user.getData(watchType, key) == nullptr,
          "removeData removes the entry");
    return g_nFailures == 0 ? 0 : 1;
}
