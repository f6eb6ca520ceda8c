// Type ids and enum names of the securities schema as the message-type registry gives them.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <memory>

#include "ayers_data.pb.h"
#include "common/msg/message_type_registry.h"

namespace {

namespace gp = google::protobuf;
namespace ag = norva::ayers_gateway;
using norva::pylon::utils::GetEnumValueName;
using norva::pylon::utils::GetMessageTypeId;

class AyersRegistry : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { norva::pylon::utils::InitMessageTypeRegistry(); }
};

TEST_F(AyersRegistry, EveryMessageIdRunsFrom1000To1075InDeclarationOrder)
{
    const auto* file = ag::TradeMsgCarrier::descriptor()->file();
    ASSERT_EQ(file->message_type_count(), 76);
    for (int i = 0; i < file->message_type_count(); ++i) {
        const gp::Descriptor* descriptor = file->message_type(i);
        SCOPED_TRACE(descriptor->name());
        std::shared_ptr<gp::Message> message(
            gp::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
        EXPECT_EQ(GetMessageTypeId(message), 1000 + i);
    }
    EXPECT_EQ(GetMessageTypeId(std::make_shared<ag::ClientAuthRsp>()), 1007);
    EXPECT_EQ(GetMessageTypeId(std::make_shared<ag::QryClientOrderSubRsp>()), 1044);
    EXPECT_EQ(GetMessageTypeId(std::make_shared<ag::MultiOrderTradeAllocationRsp>()), 1075);
}

TEST_F(AyersRegistry, CurrencyAndExchangeNamesAreKeys)
{
    EXPECT_EQ(GetEnumValueName(ag::PortfolioCashRsp(), "ccy", 3), "HKD");
    EXPECT_EQ(GetEnumValueName(ag::CcyEnqSubRsp(), "ccy", 0), "CurrencyNA");
    EXPECT_EQ(GetEnumValueName(ag::ClientBalanceSubRsp(), "ccy", 99), "");
    EXPECT_EQ(GetEnumValueName(ag::QryClientOrderSubRsp(), "exchange_code", 14), "SGX");
    EXPECT_EQ(GetEnumValueName(ag::TradeMsgCarrier(), "type", 9), "PUSH_DUPLICATE_LOGIN");
}

}  // namespace
