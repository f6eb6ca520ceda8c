/*
 * Builds the messages the cache tests store, searches captured log lines, and offers a fixture
 * with a cache database in a scratch folder. The builders fill their fields by fixed rules, so a
 * test can predict what it should read back from a few arguments. The fixture writes through the
 * cache client but inspects the file through a separate SQLite shell, so a check does not depend
 * on the client's own reading code.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/localData/sqlite_client.h"
#include "common/net/log_capture.h"
#include "quote_msg_def.pb.h"
#include "support/sqlite_shell.h"

namespace norva::test {

using norva::pylon::db::CSqliteCli;

// Exchange, category and product are the parts that choose the instrument's table. Name, lot size
// and price tick follow one pattern for all instruments, with non-ASCII text in the name so that
// encoding is exercised too.
inline norva::common::InstrumentInfo makeInstrument(const std::string& code,
                                                    norva::common::ExchangeType exchange,
                                                    norva::common::CategoryType category,
                                                    norva::common::ProductType product)
{
    norva::common::InstrumentInfo instrument;
    instrument.mutable_base()->set_instr_code(code);
    instrument.mutable_base()->set_exchange(exchange);
    instrument.mutable_base()->set_cn_simple_name("测试" + code);
    instrument.mutable_proc()->set_category_type(category);
    instrument.mutable_proc()->set_product_type(product);
    instrument.set_lot_size(500);
    instrument.set_price_tick(10);
    return instrument;
}

inline norva::common::InstrumentInfo hkStock(const std::string& code)
{
    return makeInstrument(code, norva::common::SEHK, norva::common::STOCKS,
                          norva::common::EQUITY_ORDINARY_SHARES);
}

// Also fills the future part of the message, which instruments from hkStock leave unset.
inline norva::common::InstrumentInfo hkFuture(const std::string& code)
{
    auto instrument =
        makeInstrument(code, norva::common::HKFE, norva::common::FUTURE, norva::common::EQUITY_INDEX_FUTURE);
    instrument.mutable_future()->set_contract_multiplier(50);
    instrument.mutable_future()->set_is_master_instr(true);
    return instrument;
}

// All values follow from the key and the close: a close of 100 gives open 99, high 102 and low 97,
// and key 5 gives volume 1005. Bars with different keys thus differ in volume even at the same
// close.
inline norva::quote::KlineData makeKline(std::uint64_t key, std::int64_t close)
{
    norva::quote::KlineData kline;
    kline.set_klinekey(key);
    kline.set_open(close - 1);
    kline.set_high(close + 2);
    kline.set_low(close - 3);
    kline.set_close(close);
    kline.set_vol(1000 + key);
    return kline;
}

// Bars are added in the order given, neither sorted nor checked for repeated keys. An empty list
// gives a response that has only its exchange, code and period.
inline std::shared_ptr<norva::quote::QueryKLineMsgRsp> klineResponse(
    norva::common::ExchangeType exchange, const std::string& code, norva::quote::KLinePeriodType period,
    const std::vector<norva::quote::KlineData>& bars)
{
    auto response = std::make_shared<norva::quote::QueryKLineMsgRsp>();
    response->set_exchange(exchange);
    response->set_code(code);
    response->set_peroid_type(period);
    for (const auto& bar : bars) {
        *response->add_kdata() = bar;
    }
    return response;
}

// Keeps the response's own order and any repeats, so comparing with a list also checks the
// sorting.
inline std::vector<std::uint64_t> keysOf(const norva::quote::QueryKLineMsgRsp& response)
{
    std::vector<std::uint64_t> keys;
    for (const auto& kline : response.kdata()) {
        keys.push_back(kline.klinekey());
    }
    return keys;
}

inline bool containsLine(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Counts lines and not occurrences: a line that holds the text twice counts once.
inline int countLines(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// The text form of a serialized common message given as hex, decoded by protoc.
inline std::string protocDecode(const std::string& hex, const std::string& type)
{
    // The schema folder is passed with -I so that the file can be named without its path. The
    // command needs xxd, which turns the hex back into bytes, and protoc on the machine that runs
    // the tests.
    const std::string schemas = std::string(NORVA_SOURCE_DIR) + "/proto/quote";
    return runShell("printf %s " + shellQuote(hex) + " | xxd -r -p | protoc -I" + shellQuote(schemas) +
                    " --decode=" + type + " common_msg_def.proto");
}

// A scratch folder with one cache client opened on "KLineDb" in it.
class CacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must name the same file as the folder and name given to Init, because shell() opens this
        // path directly.
        m_path = m_dir.file("KLineDb");
        m_client = std::make_shared<CSqliteCli>();
        m_client->Init(QString::fromStdString(m_dir.folder()), QStringLiteral("KLineDb"), 1);
    }

    // Re-opens the file as a new process would.
    void restart()
    {
        // The assignment drops the fixture's old client before Init opens the file again. A test
        // that holds its own copy of m_client keeps the old one alive beside the new.
        m_client = std::make_shared<CSqliteCli>();
        m_client->Init(QString::fromStdString(m_dir.folder()), QStringLiteral("KLineDb"), 1);
    }

    // Uses its own connection to the file, so it sees only what the client has committed.
    std::string shell(const std::string& sql) { return sqliteShell(m_path, sql); }
    // The file's table names in byte order, separated by blanks.
    std::string tables()
    {
        // The names are sorted in the inner SELECT because group_concat joins rows in the order it
        // receives them.
        return shell(
            "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
            "ORDER BY name);");
    }

    // Declared before the client on purpose of lifetime: members are destroyed in reverse order,
    // so the client is released before the folder object.
    CScratchDir m_dir;
    std::string m_path;
    std::shared_ptr<CSqliteCli> m_client;
};

}  // namespace norva::test
