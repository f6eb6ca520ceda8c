#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datacenter/contract_data.h"
#include "test_support.h"

namespace norva::pylon::datacenter {
namespace {

constexpr int kHkfe = 16;
constexpr int kFuture = 2;

InstrumentPtr future(const std::string& code, int productType, bool master, const std::string& expiry,
                     const std::string& counter = "")
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(norva::common::HKFE);
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_base()->set_counter_code(counter);
    instrument->mutable_proc()->set_category_type(norva::common::FUTURE);
    instrument->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(productType));
    instrument->mutable_future()->set_is_master_instr(master);
    instrument->mutable_future()->set_expire_date(expiry);
    return instrument;
}

std::vector<std::string> groupCodes(const CContractData& contracts, const std::string& key)
{
    std::vector<InstrumentPtr> group;
    std::vector<std::string> out;
    if (contracts.getMainContractGroup(key, group, "", false) != 0) {
        out.push_back("<none>");
        return out;
    }
    for (const auto& item : group) {
        out.push_back(item->base().instr_code());
    }
    return out;
}

class ContractUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override { m_contracts.Initialize(test::loadInstrumentFixture(), false); }

    std::vector<InstrumentPtr> masters()
    {
        std::vector<InstrumentPtr> out;
        m_contracts.getMasterInstruments(kHkfe, kFuture, out);
        return out;
    }

    CContractData m_contracts;
};

TEST_F(ContractUpdateTest, AddingAKnownCodeKeepsTheStoredRecordButJoinsListsWhereMissing)
{
    auto stored = m_contracts.findInstrument(kHkfe, "HSI2701");
    m_contracts.addInstruments({future("HSI2701", 1, false, "20270128")});
    EXPECT_EQ(m_contracts.findInstrument(kHkfe, "HSI2701"), stored);

    auto dated = future("HSI2703", 1, false, "20270330");
    m_contracts.addInstruments({dated});
    EXPECT_EQ(m_contracts.findInstrument(kHkfe, "HSI2703"), dated);
    EXPECT_EQ(groupCodes(m_contracts, "HKFE_HSImain"),
              (std::vector<std::string>{"HSImain", "HSI2701", "HSI2702", "HSI2703", "HSIA2702", "HSIB2702"}));
}

TEST_F(ContractUpdateTest, ADatedContractWithoutGroupLeavesAnEmptyGroupThatTheNextAdditionHeads)
{
    m_contracts.addInstruments({future("MCH2701", 1, false, "20270128")});
    std::vector<InstrumentPtr> group;
    ASSERT_EQ(m_contracts.getMainContractGroup("HKFE_MCHmain", group, "", false), 0);
    EXPECT_TRUE(group.empty());
    m_contracts.addInstruments({future("MCH2702", 1, false, "20270225")});
    EXPECT_EQ(groupCodes(m_contracts, "HKFE_MCHmain"), (std::vector<std::string>{"MCH2702"}));
}

TEST_F(ContractUpdateTest, InterestRateFuturesAreOutsideTheChangeLists)
{
    m_contracts.addInstruments({future("HIB2701", 4, true, "20991231")});
    EXPECT_EQ(m_contracts.findInstrumentByCode("HIB2701"), nullptr);
    EXPECT_EQ(masters().size(), 2u);
}

TEST_F(ContractUpdateTest, RemovingTheMasterMakesTheEarliestSiblingTheGroupHead)
{
    m_contracts.removeInstruments({future("HSImain", 1, true, "")});
    EXPECT_EQ(m_contracts.findInstrument(kHkfe, "HSImain"), nullptr);
    std::vector<std::string> left;
    for (const auto& master : masters()) {
        left.push_back(master->base().instr_code());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"CUS"}));
    EXPECT_EQ(groupCodes(m_contracts, "HKFE_HSImain"),
              (std::vector<std::string>{"HSI2701", "HSI2702", "HSIA2702", "HSIB2702"}));
}

TEST_F(ContractUpdateTest, UpdateWithoutItsProductTableStillUpdatesMastersAndGroups)
{
    auto forex = future("CUSmain", 3, true, "20991231");
    forex->mutable_base()->set_exchange(norva::common::SGX);
    m_contracts.updateInstruments({forex});
    EXPECT_EQ(m_contracts.findInstrumentByCode("CUSmain"), nullptr);
    std::vector<InstrumentPtr> out;
    EXPECT_EQ(m_contracts.getMasterInstruments(14, kFuture, out), 0);

    auto renewed = future("HSI2702", 1, false, "20270226");
    m_contracts.updateInstruments({renewed});
    EXPECT_EQ(m_contracts.findInstrument(kHkfe, "HSI2702"), renewed);
    std::vector<InstrumentPtr> group;
    m_contracts.getMainContractGroup("HKFE_HSImain", group, "", false);
    EXPECT_NE(std::find(group.begin(), group.end(), renewed), group.end());
    EXPECT_EQ(groupCodes(m_contracts, "HKFE_HSImain").size(), 5u);
}

TEST_F(ContractUpdateTest, AddRemoveUpdateOfOneCodeEndsWithTheUpdateRecord)
{
    auto added = future("HSI2704", 1, false, "20270429");
    auto removed = future("HSI2704", 1, false, "20270429");
    auto updated = future("HSI2704", 1, false, "20270430");
    m_contracts.addInstruments({added});
    m_contracts.removeInstruments({removed});
    m_contracts.updateInstruments({updated});
    EXPECT_EQ(m_contracts.findInstrument(kHkfe, "HSI2704"), updated);
    std::vector<InstrumentPtr> group;
    m_contracts.getMainContractGroup("HKFE_HSImain", group, "", false);
    EXPECT_NE(std::find(group.begin(), group.end(), updated), group.end());
    EXPECT_EQ(std::find(group.begin(), group.end(), added), group.end());
}

TEST_F(ContractUpdateTest, ChangesPublishNothing)
{
    int calls = 0;
    auto handle = m_contracts.subscribe(recordTypeId<QuoterUpdate>(), "", [&](const Record&) { ++calls; });
    m_contracts.addInstruments({future("HSI2705", 1, false, "20270530")});
    m_contracts.removeInstruments({future("HSI2705", 1, false, "20270530")});
    m_contracts.updateInstruments({future("HSI2705", 1, false, "20270530")});
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace norva::pylon::datacenter
