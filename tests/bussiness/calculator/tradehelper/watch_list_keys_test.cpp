/*
 * Checks the helpers that name a watch-list record, list the stored records and choose an
 * instrument's display name. The list case joins the first two: it hands the key maker to the data
 * center helpers, fills a user's store by record type and reads it back. Null and unknown inputs
 * sit beside the normal ones, so the fallbacks are pinned too.
 */
#include <gtest/gtest.h>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/user_data/user_data.h"

namespace {

using namespace norva::pylon;

std::shared_ptr<datacenter::CCustomCode> code(std::int64_t exchange, const std::string& instrument)
{
    auto record = std::make_shared<datacenter::CCustomCode>();
    record->set_exchange(exchange);
    record->set_instr_code(instrument);
    record->set_markettab("HK_STOCK");
    return record;
}

TEST(WatchListKeys, KeyIsExchangeNameAndCode)
{
    EXPECT_EQ(tradehelper::MakeCustomCodeKey(nullptr), "");
    EXPECT_EQ(tradehelper::MakeCustomCodeKey(code(15, "00700")), "SEHK_00700");
    EXPECT_EQ(tradehelper::MakeCustomCodeKey(code(0, "X")), "UNKNOWN_X");
    EXPECT_EQ(tradehelper::MakeCustomCodeKey(code(777, "X")), "_X");
    // The low 32 bits of this value are all zero, so a key maker that narrowed the exchange to int
    // would see 0 and give UNKNOWN_X.
    EXPECT_EQ(tradehelper::MakeCustomCodeKey(code(std::int64_t(1) << 40, "X")), "_X");
}

TEST(WatchListKeys, ListFollowsTheStore)
{
    utils::InitMessageTypeRegistry();
    datacenter::DataCenterHelpers helpers;
    helpers.m_fnCustomCodeKey = [](const std::shared_ptr<datacenter::CCustomCode>& record) {
        return tradehelper::MakeCustomCodeKey(record);
    };
    datacenter::setDataCenterHelpers(std::move(helpers));
    auto user = std::make_shared<datacenter::CUserData>(3000);
    const int typeId = utils::GetMessageTypeId(std::make_shared<datacenter::CCustomCode>());
    EXPECT_TRUE(tradehelper::GetCustomCodeList(user, typeId).empty());
    EXPECT_TRUE(tradehelper::GetCustomCodeList(nullptr, typeId).empty());
    // SEHK_00700 goes in before NASDAQ_AAPL, the reverse of alphabetical order, so the checks
    // below tell insertion order from key order.
    user->setData(typeId, "SEHK_00700", code(15, "00700"));
    user->setData(typeId, "NASDAQ_AAPL", code(36, "AAPL"));
    const auto list = tradehelper::GetCustomCodeList(user, typeId);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->instr_code(), "00700");
    EXPECT_EQ(list[1]->instr_code(), "AAPL");
}

TEST(WatchListKeys, DisplayNameInTheDefaultLanguage)
{
    EXPECT_EQ(tradehelper::GetInstrDisplayName(nullptr), "--");
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    EXPECT_EQ(tradehelper::GetInstrDisplayName(info), "");
    info->mutable_base()->set_en_full_name("Tencent Holdings");
    EXPECT_EQ(tradehelper::GetInstrDisplayName(info), "Tencent Holdings");
    info->mutable_base()->set_tc_simple_name("騰訊");
    // The simplified full name must win over the English full name and the traditional short name
    // that are already set.
    info->mutable_base()->set_cn_full_name("腾讯控股");
    EXPECT_EQ(tradehelper::GetInstrDisplayName(info), "腾讯控股");
}

}  // namespace
