// What the rest of the system relies on of the generated quote classes: the oneof switching
// and getters, copies that are independent and carry unknown fields, moves of KlineData and
// the descriptor index that the message-type ids build on.

#include <gtest/gtest.h>

#include <utility>

#include "common_msg_def.pb.h"
#include "quote_msg_def.pb.h"

namespace {
namespace nc = norva::common;
namespace nq = norva::quote;

// A oneof holds one member at a time, so mutable access to future frees the stock record. The
// stock pointer taken earlier dangles from then on and must not be used.
TEST(QuoteOneof, MutableMemberSwitchesTheCaseAndDestroysThePreviousMember)
{
    nq::QuoteSnapshot snapshot;
    EXPECT_EQ(snapshot.data_case(), nq::QuoteSnapshot::DATA_NOT_SET);
    nq::StockSnapshot* stock = snapshot.mutable_stock();
    // The case values are the field numbers: stock is field 17 and future is field 18. Renumbering
    // a member changes what data_case() returns.
    EXPECT_EQ(snapshot.data_case(), 17);
    // Asking for the member that is already active returns the existing object, so values set
    // earlier are not reset.
    EXPECT_EQ(snapshot.mutable_stock(), stock);
    stock->set_preclose(5);
    snapshot.mutable_future()->set_settlement_price(7);
    EXPECT_EQ(snapshot.data_case(), 18);
    EXPECT_FALSE(snapshot.has_stock());
    // The getter falls back to the default instance once another member is active, hence 0 and not
    // the old 5.
    EXPECT_EQ(snapshot.stock().preclose(), 0);
}

TEST(QuoteOneof, GetterOfAnotherMemberReadsTheDefaultAndKeepsTheCase)
{
    nq::QuoteSnapshot snapshot;
    snapshot.mutable_stock()->set_preclose(5);
    // A const getter on an inactive member returns a default record without creating it, so a read
    // cannot drop the active stock.
    EXPECT_EQ(snapshot.future().settlement_price(), 0);
    EXPECT_EQ(snapshot.data_case(), 17);
    snapshot.clear_data();
    EXPECT_EQ(snapshot.data_case(), 0);
    EXPECT_EQ(snapshot.stock().preclose(), 0);
}

TEST(QuoteOneof, TradeTickEnumMembersReplaceEachOther)
{
    nq::TradeTick tick;
    tick.set_stock(nq::AUTO);
    EXPECT_EQ(tick.tradeType_case(), 5);
    tick.set_future(nq::FUTURE_TRADE_TYPE_O);
    EXPECT_EQ(tick.tradeType_case(), 6);
    // The inactive enum member reads as its zero value, not as the AUTO stored before the switch.
    EXPECT_EQ(tick.stock(), 0);
    tick.clear_tradeType();
    EXPECT_EQ(tick.tradeType_case(), 0);
}

TEST(QuoteCopy, CopyIsIndependentAndTakesTheSourceMember)
{
    nq::QuoteSnapshot source;
    source.mutable_cbbc()->set_strikeprice(1234500);
    nq::QuoteSnapshot target;
    target.mutable_stock()->set_preclose(1);
    // CopyFrom clears the target first, so its stock member is gone even though the source never
    // mentions stock.
    target.CopyFrom(source);
    EXPECT_EQ(target.data_case(), nq::QuoteSnapshot::kCbbc);
    source.mutable_cbbc()->set_strikeprice(1);
    EXPECT_EQ(target.cbbc().strikeprice(), 1234500);
}

TEST(QuoteCopy, UnknownFieldsOfTheSourceSurviveAndThoseOfTheTargetDoNot)
{
    nq::QuoteCommonInfo source;
    // Tag 0x1a is field 3 with five bytes of text; f8 01 is 248 = 31 * 8 + 0, an undeclared varint
    // field 31 holding 7. The literal is split because "\x05" followed directly by "00700" would
    // be read as one long hex escape.
    ASSERT_TRUE(
        source.ParseFromString(std::string("\x1a\x05"
                                           "00700"
                                           "\xf8\x01\x07",
                                           10)));
    nq::QuoteCommonInfo target;
    // The tag 80 02 is 256 = 32 * 8, so the target starts with a different unknown field, 32. Were
    // it to survive the copy, the byte comparison below would fail.
    ASSERT_TRUE(target.ParseFromString(std::string("\x80\x02\x09", 3)));
    target.CopyFrom(source);
    EXPECT_EQ(target.SerializeAsString(), source.SerializeAsString());
    // Copying a message onto itself has to be a no-op; clearing first would lose the code.
    target.CopyFrom(target);
    EXPECT_EQ(target.instr_code(), "00700");
}

TEST(QuoteMove, MoveConstructionEmptiesTheSourceAndMoveAssignmentExchanges)
{
    nq::KlineData first;
    first.set_klinekey(20230613093000ULL);
    first.set_peroid_type(nq::DAY);
    nq::KlineData second;
    second.set_klinekey(20230613160000ULL);
    // The new object starts empty and takes over the content of the source, which leaves the
    // source with nothing to serialise.
    nq::KlineData moved(std::move(first));
    EXPECT_EQ(moved.klinekey(), 20230613093000ULL);
    EXPECT_EQ(first.ByteSizeLong(), 0u);  // NOLINT(bugprone-use-after-move): documented state
    // Both objects live outside an arena, so move assignment swaps their contents: second ends up
    // with the key and period that moved held.
    moved = std::move(second);
    EXPECT_EQ(moved.klinekey(), 20230613160000ULL);
    EXPECT_EQ(second.klinekey(), 20230613093000ULL);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(second.peroid_type(), nq::DAY);         // NOLINT(bugprone-use-after-move)
}

TEST(QuoteMetadata, IndexFileAndFullNameOfTheDescriptors)
{
    // An index is the zero-based position of the message in its file. Inserting or reordering a
    // message shifts the index of those after it, which these fixed positions reveal.
    EXPECT_EQ(nq::ExInfo::descriptor()->index(), 0);
    EXPECT_EQ(nq::QuoteMsgCarrier::descriptor()->index(), 1);
    EXPECT_EQ(nq::QuoteSnapshot::descriptor()->index(), 107);
    EXPECT_EQ(nq::MarketBalance::descriptor()->index(), 167);
    EXPECT_EQ(nq::QuoteSnapshot::descriptor()->full_name(), "norva.quote.QuoteSnapshot");
    // This compares pointers: the pool keeps one descriptor object per file, so both routes must
    // lead to the same one.
    EXPECT_EQ(nq::QuoteSnapshot::descriptor()->file(),
              google::protobuf::DescriptorPool::generated_pool()->FindFileByName("quote_msg_def.proto"));
    EXPECT_EQ(nc::InstrumentInfo::descriptor()->index(), 8);
}

TEST(CommonRecords, AbsentSubRecordsReadAsDefaults)
{
    nc::InstrumentInfo info;
    EXPECT_EQ(info.base().instr_code(), "");
    EXPECT_EQ(info.base().exchange(), nc::UNKNOWN);
    EXPECT_EQ(info.future().is_master_instr(), false);
    // Writing through future creates it, and the following write through opt replaces it, as both
    // belong to the instrData oneof.
    info.mutable_future()->set_is_master_instr(true);
    info.mutable_opt()->set_strikeprice(1);
    EXPECT_FALSE(info.has_future());
    EXPECT_EQ(info.instrData_case(), nc::InstrumentInfo::kOpt);
}

}  // namespace
