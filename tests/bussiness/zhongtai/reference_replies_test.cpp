// Each reply fixture of the reference-data families through its road: the error-code request
// against the stand-in, the other replies through the dispatch. A row names the records the
// stores publish (key, then the record's one-line text, in store order) and a log text.

#include <google/protobuf/text_format.h>

#include "client_msg_def.pb.h"
#include "datacenter/contract_data.h"
#include "tests/bussiness/zhongtai/reference_fixture.h"

namespace {

using namespace zhongtai_test;

// Takes the id from a default-built T, because GetMessageTypeId wants a message object and not a
// type. The object is dropped at once and none of its fields matter.
template <typename T>
int typeOf()
{
    return utils::GetMessageTypeId(std::make_shared<T>());
}

enum class Road
{
    ErrorCodes,  // QueryErrorCodeList against the stand-in serving the fixture
    Dispatch,    // the fixture as the reply of reqId
};

// Rows are filled by position, so a new field in the middle would shift the values of the rows
// below. The last two fields have defaults; a row that sets before must spell out logCount too, as
// in 1, "news.json".
struct FixtureRow
{
    const char* name;
    const char* fixture;
    Road road;
    // Read only on the Dispatch road; error-code rows pass 0.
    unsigned int reqId;
    // Compared whole: order and repeats count, so two records under PARAMSK are listed twice. An
    // empty list means the reply must publish nothing of the observed type.
    std::vector<std::string> records;  // "key text"; text in protobuf text form, any spacing
    const char* log;                   // a text logged exactly logCount times
    int logCount = 1;
    const char* before = "";  // a fixture handled first, outside the observation
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FixtureRow. A failed row is then shown by its name instead of as raw bytes.
void PrintTo(const FixtureRow& row, std::ostream* out)
{
    *out << row.name;
}

// The type a row's road stores.
int storedType(const FixtureRow& row)
{
    using namespace norva::pylon::datacenter;
    // The road is tested first, since reqId is 0 in error-code rows and would fall to the coupon
    // default.
    if (row.road == Road::ErrorCodes) {
        return typeOf<CZhongtaiErrorCodeInfo>();
    }
    switch (row.reqId) {
    case zhongtai::ID_QUERY_COLLECTION_NEWS_REQ:
        return typeOf<CCollectionNews>();
    case zhongtai::ID_NEW_STOCKS_SUMMARY_INFO_REQ:
        return typeOf<CNewStocksSummaryInfo>();
    // Covers the coupon list and also the add, delete, redeem and accept requests. Those rows
    // expect no records, so for them the check is that no coupon is published.
    default:
        return typeOf<CCouponInfo>();
    }
}

// "key text" with the text in the one-line form of the record type's text format.
std::string normalised(int type, const std::string& expected)
{
    // The key ends at the first space or line break. kSummary breaks the line after "unknow", and
    // a row text that starts with a space has the empty key: " size: 20" splits at 0 into "" and
    // "size: 20".
    const auto space = expected.find_first_of(" \n");
    const std::string key = expected.substr(0, space);
    // Without the npos case, npos + 1 would wrap to 0 and the key itself would be parsed as the
    // record text. A key alone stands for a record with no field set.
    const std::string text = space == std::string::npos ? std::string() : expected.substr(space + 1);
    std::shared_ptr<google::protobuf::Message> record;
    using namespace norva::pylon::datacenter;
    // Type ids come from a call at run time, so they can't be switch labels. The branches mirror
    // storedType: a type added there needs a branch here, or its text would be parsed as a
    // CCouponInfo.
    if (type == typeOf<CZhongtaiErrorCodeInfo>()) {
        record = std::make_shared<CZhongtaiErrorCodeInfo>();
    } else if (type == typeOf<CCollectionNews>()) {
        record = std::make_shared<CCollectionNews>();
    } else if (type == typeOf<CNewStocksSummaryInfo>()) {
        record = std::make_shared<CNewStocksSummaryInfo>();
    } else {
        record = std::make_shared<CCouponInfo>();
    }
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. After a bad text the test goes on and compares with whatever was parsed.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, record.get())) << text;
    // Printing the parsed record again removes the literal's own line breaks and indentation, so
    // the long constants below may be laid out freely.
    return key + " " + utils::messageToSingleLine(record);
}

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one ReferenceTest already has.
class ReferenceReplies : public ReferenceTest, public ::testing::WithParamInterface<FixtureRow>
{
protected:
    // The fixture is passed apart from the row, so the same road serves both row.before and
    // row.fixture.
    void handle(const FixtureRow& row, const std::string& fixture)
    {
        if (row.road == Road::ErrorCodes) {
            // The script is set anew on each call, since it holds the one fixture to serve. The
            // request that follows must have finished when handle returns: the test reads the
            // store log without waiting.
            m_peer.script("GET", "/info/trans/errorCode/list", json::array({{{"body", fixtureText(fixture)}}}));
            m_client->QueryErrorCodeList();
        } else {
            m_reply->dispatch(row.reqId, fixtureText(fixture));
        }
    }
};

TEST_P(ReferenceReplies, StoresTheRecordsAndLogsOfItsPart)
{
    const FixtureRow& row = GetParam();
    login();
    CStoreLog stored(global(), storedType(row));
    if (*row.before != '\0') {
        handle(row, row.before);
        // Without this check a row that expects no records could pass although its first reply had
        // already failed. NewsLabelListMixed needs news.json stored first, to show that the
        // damaged reply then publishes nothing over it.
        ASSERT_FALSE(stored.records().empty()) << "the earlier reply stored nothing";
        stored.clear();
    }
    // Opened after the earlier reply, because the counts are exact. NewsEmptyContent expects its
    // "-->>" text once, and news.json logs the same text, so a window opened earlier would count
    // 2.
    CLogWindow log;
    handle(row, row.fixture);

    std::vector<std::string> expected;
    for (const std::string& record : row.records) {
        expected.push_back(normalised(storedType(row), record));
    }
    EXPECT_EQ(stored.records(), expected);
    EXPECT_EQ(log.count(row.log), row.logCount) << row.log;
}

const char* const kCoupon1 = R"(O1 convert_way: "AUTO" coupon_type: "COMMISSION" order_id: "O1" status: "NEW"
    convert_time: "2026-01-01" coupon_instruction: "免佣" coupon_name: "港股免佣"
    linked_markets: "HK_STOCK" linked_markets: "US_STOCK")";
// Has no coupon_instruction and no linked_markets: a field left out here must be missing from the
// stored record's text too.
const char* const kCoupon2 = R"(O2 convert_way: "MANUAL" coupon_type: "CASH" order_id: "O2" status: "USED"
    convert_time: "2026-01-02" coupon_name: "现金券")";
const char* const kSummary = R"(unknow
    dark { exchange_code: "SEHK" market_code: "HK" name: "新股甲" stock_code: "02555" }
    dark { exchange_code: "SEHK" market_code: "HK" name: "新股乙" stock_code: "02556" }
    data { amount: "1000" status: "SUBSCRIBING" } data { amount: "0" status: "LISTED" }
    notice_amount: "2" notice_text: "两只新股招股中")";
// The literal opens with a space, which makes the key empty. reading is 3000000000, above the
// signed 32-bit maximum of 2147483647, so a value narrowed on the way would not match. The second
// stock_list and the second content set one field each and still count as entries.
const char* const kNews = R"( content {
      cover_uri: "https://img.norva.test/1.png" label: "港股" labelList: "港股" labelList: "科技" vip: true
      reading: 3000000000 author: "研究部" authoruri: "https://norva.test/a" summary: "业绩"
      information_id: "N1" information_source: "诺瓦" title: "腾讯业绩" release_time: "2026-01-02 09:30:00"
      investment_column: "个股"
      stock_list { exchange_name: "香港" exchange_type: "SEHK" instr_code: "00700" market_name: "港股"
                   market_type: "HK_STOCK" cn_full_name: "腾讯控股有限公司" cn_simple_name: "腾讯控股"
                   en_full_name: "Tencent Holdings" en_simple_name: "Tencent" tc_full_name: "騰訊控股有限公司"
                   tc_simple_name: "騰訊控股" }
      stock_list { instr_code: "09988" }
      stock_rating { instr_code: "00700" price: "420.5" report_time: "2026-01-01" stock_name: "腾讯" stock_rating: "买入" } }
    content { release_time: "2026-01-03 10:00:00" }
    size: 2 total_pages: 3 page: 1)";
// Part of the JSON library's type error. The rows that use it all serve code_not_number.json, each
// to a different request.
const char* const kTypeNotNumber = "type must be number, but is string";

using zhongtai::ZhongTaiReqId;

// The rows fix two ways of failing. Coupons and error codes are published one by one, so those
// before the damaged entry stay: CouponsThirdWithoutStatus still expects O1 and O2. News and the
// summary are published whole, so in NewsLabelListMixed and SummaryWithoutNoticeText one bad field
// leaves nothing. The lambda turns each row's name into part of the test's name, which GoogleTest
// requires to be unique in the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReferenceReplies,
    ::testing::Values(
        // Trade error codes: stored one by one under type name and code.
        FixtureRow{"ErrorCodes", "error_codes.json", Road::ErrorCodes, 0,
                   {R"(FUTURES1001 code: "1001" oms_code: "E1001" en_error_desc: "Margin short" cn_error_desc: "保证金不足" tc_error_desc: "保證金不足")",
                    R"(FUTURES7 code: "7" oms_code: "E7" en_error_desc: "Closed" cn_error_desc: "已收市" tc_error_desc: "已收市")",
                    R"(PARAMSK type: PARAMS code: "K" en_error_desc: "Bad price" cn_error_desc: "价格错误" tc_error_desc: "價格錯誤")",
                    R"(PARAMSK type: PARAMS code: "K" en_error_desc: "Bad price 2" cn_error_desc: "价格错误二" tc_error_desc: "價格錯誤二")",
                    R"(STOCK7 type: STOCK code: "7" oms_code: "S7" en_error_desc: "Suspended" cn_error_desc: "停牌")",
                    R"(FOREX10019 type: FOREX code: "10019" oms_code: "M1" en_error_desc: "No money" cn_error_desc: "资金不足" tc_error_desc: "資金不足")"},
                   " reqId:53"},
        FixtureRow{"ErrorCodesParamsAsArray", "error_codes_params_array.json", Road::ErrorCodes, 0,
                   {R"(STOCK8 type: STOCK code: "8" oms_code: "S8" en_error_desc: "e" cn_error_desc: "c" tc_error_desc: "t")",
                    R"(FOREX9 type: FOREX code: "9" oms_code: "M9" en_error_desc: "e" cn_error_desc: "c" tc_error_desc: "t")"},
                   " reqId:53"},
        FixtureRow{"ErrorCodesWithoutOmsCode", "error_codes_missing_oms.json", Road::ErrorCodes, 0,
                   {R"(FUTURES1 code: "1" oms_code: "F1" en_error_desc: "e" cn_error_desc: "c" tc_error_desc: "t")"},
                   "key 'omsCode' not found"},
        FixtureRow{"ErrorCodesNullCode", "error_codes_null_code.json", Road::ErrorCodes, 0,
                   {R"(PARAMS type: PARAMS oms_code: "A" en_error_desc: "first")",
                    R"(PARAMS type: PARAMS oms_code: "B" en_error_desc: "second")"},
                   "type must be string, but is number"},
        FixtureRow{"ErrorCodesWithoutData", "error_codes_no_data.json", Road::ErrorCodes, 0, {}, " reqId:53"},
        FixtureRow{"ErrorCodesCode500", "brokers_code_500.json", Road::ErrorCodes, 0, {}, " logic err:500"},
        // News: one record under the empty key, only from a whole reply.
        FixtureRow{"News", "news.json", Road::Dispatch, zhongtai::ID_QUERY_COLLECTION_NEWS_REQ, {kNews},
                   "ID_QUERY_COLLECTION_NEWS_REQ -->>"},
        // Its third entry is a text: skipped as damaged, not stored as an empty headline.
        FixtureRow{"NewsEntryNotAnObject", "news.json", Road::Dispatch, zhongtai::ID_QUERY_COLLECTION_NEWS_REQ,
                   {kNews}, " news entry 2 is string, not an object: skipped"},
        FixtureRow{"NewsEmptyContent", "news_empty_content.json", Road::Dispatch, zhongtai::ID_QUERY_COLLECTION_NEWS_REQ,
                   {" size: 20"}, "ID_QUERY_COLLECTION_NEWS_REQ -->>", 1, "news.json"},
        FixtureRow{"NewsLabelListMixed", "news_label_list_mixed.json", Road::Dispatch,
                   zhongtai::ID_QUERY_COLLECTION_NEWS_REQ, {}, "type must be string, but is number", 1, "news.json"},
        FixtureRow{"NewsWithoutData", "news_data_missing.json", Road::Dispatch, zhongtai::ID_QUERY_COLLECTION_NEWS_REQ, {},
                   "key 'data' not found"},
        FixtureRow{"NewsCodeNotNumber", "code_not_number.json", Road::Dispatch, zhongtai::ID_QUERY_COLLECTION_NEWS_REQ,
                   {}, kTypeNotNumber},
        FixtureRow{"AddCollectionNews", "code_not_number.json", Road::Dispatch, zhongtai::ID_ADD_COLLECTION_NEWS_REQ, {},
                   kTypeNotNumber},
        FixtureRow{"DelCollectionNews", "code_not_number.json", Road::Dispatch, zhongtai::ID_DEL_COLLECTION_NEWS_REQ, {},
                   kTypeNotNumber},
        // Coupons: one by one under the order id.
        FixtureRow{"CouponsThirdWithoutStatus", "coupons_third_without_status.json", Road::Dispatch,
                   zhongtai::ID_QUERY_COUPONS_LIST_REQ, {kCoupon1, kCoupon2}, "key 'status' not found"},
        FixtureRow{"CouponsObjectOfTwo", "coupons_object_of_two.json", Road::Dispatch, zhongtai::ID_QUERY_COUPONS_LIST_REQ,
                   {R"(O-A convert_way: "w" coupon_type: "c" order_id: "O-A" status: "s" convert_time: "t1" coupon_instruction: "i" coupon_name: "first name")",
                    R"(O-B convert_way: "w" coupon_type: "c" order_id: "O-B" status: "s" convert_time: "t2" coupon_instruction: "i" coupon_name: "second name")"},
                   "ID_QUERY_COUPONS_LIST_REQ -->>"},
        FixtureRow{"CouponsTypeNumber", "coupons_type_number.json", Road::Dispatch, zhongtai::ID_QUERY_COUPONS_LIST_REQ,
                   {R"(O1 convert_way: "w" coupon_type: "c" order_id: "O1" status: "s" convert_time: "t" coupon_instruction: "i" coupon_name: "n")"},
                   "type must be string, but is number"},
        FixtureRow{"CouponsSameOrderId", "coupons_same_order_id.json", Road::Dispatch, zhongtai::ID_QUERY_COUPONS_LIST_REQ,
                   {R"(O1 convert_way: "w" coupon_type: "c" order_id: "O1" status: "s" convert_time: "t" coupon_instruction: "i" coupon_name: "old")",
                    R"(O1 convert_way: "w" coupon_type: "c" order_id: "O1" status: "s" convert_time: "t" coupon_instruction: "i" coupon_name: "new")"},
                   "type must be string, but is number"},
        FixtureRow{"CouponsEmpty", "coupons_empty.json", Road::Dispatch, zhongtai::ID_QUERY_COUPONS_LIST_REQ, {},
                   "ID_QUERY_COUPONS_LIST_REQ -->>"},
        FixtureRow{"RedeemCouponsCrm", "code_not_number.json", Road::Dispatch, zhongtai::ID_REDEEM_COUPONS_CRM_REQ, {},
                   kTypeNotNumber},
        FixtureRow{"AcceptCouponsCrm", "code_not_number.json", Road::Dispatch, zhongtai::ID_ACCEPT_COUPONS_CRM_REQ, {},
                   kTypeNotNumber},
        FixtureRow{"RedeemCoupons", "code_not_number.json", Road::Dispatch, zhongtai::ID_REDEEM_COUPONS_REQ, {},
                   kTypeNotNumber},
        // IPO centre: one summary under "unknow", only from a whole reply.
        FixtureRow{"Summary", "ipo_summary.json", Road::Dispatch, zhongtai::ID_NEW_STOCKS_SUMMARY_INFO_REQ, {kSummary},
                   "ID_NEW_STOCKS_SUMMARY_INFO_REQ -->>"},
        FixtureRow{"SummaryDarkStockCodeNumber", "ipo_dark_stock_code_number.json", Road::Dispatch,
                   zhongtai::ID_NEW_STOCKS_SUMMARY_INFO_REQ, {}, "type must be string, but is number", 1,
                   "ipo_summary.json"},
        FixtureRow{"SummaryWithoutNoticeText", "ipo_without_notice_text.json", Road::Dispatch,
                   zhongtai::ID_NEW_STOCKS_SUMMARY_INFO_REQ, {}, "key 'noticeText' not found"},
        FixtureRow{"SummaryDarkAsObject", "ipo_dark_object.json", Road::Dispatch, zhongtai::ID_NEW_STOCKS_SUMMARY_INFO_REQ,
                   {R"(unknow data { amount: "5" status: "s" } notice_amount: "0")"}, "ID_NEW_STOCKS_SUMMARY_INFO_REQ -->>"},
        FixtureRow{"SummaryAmountNumber", "ipo_amount_number.json", Road::Dispatch, zhongtai::ID_NEW_STOCKS_SUMMARY_INFO_REQ,
                   {}, "type must be string, but is number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
