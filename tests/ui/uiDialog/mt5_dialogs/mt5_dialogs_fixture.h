/*
 * Sets up the state the MT5 dialogs read and gives the tests independent answers to check them
 * against. The fixture's constructor sets the time zone and starts the business center once per
 * process, then loads the instruments and makes a user for each test. Its publish helpers write a
 * quote into that user's store and pump the event loop, so queued deliveries run before they
 * return. A record built by a dialog goes through protoc into a map from field name to text, and
 * expected values come from a Python program; both pass their data through temporary files,
 * removed after the read.
 */
#pragma once

// What the MT5 dialog tests share: the business center's data center with EURUSD (5 digits, stop
// level 10, lot step 0.01) and GBPUSD (instant execution), a logged-in user whose store the
// tests publish quotes into under the dialogs' keys, records read back by the real protoc, and
// rule tables evaluated by a small Python program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/meta_types.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "support/message_boxes.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the global
// namespace, where QString lives. Without it a failed comparison would not show the text in
// readable form.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace norva::test::mt5dlg {

namespace pbq = norva::quote;
using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

inline InstrumentPtr forexInstrument(const char* code, int stopLevel, std::uint64_t volumeStep, int execMode)
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(norva::common::FX);
    info->mutable_base()->set_instr_code(code);
    info->mutable_proc()->set_category_type(norva::common::FOREX);
    info->set_precision(5);
    info->mutable_forex()->set_stop_level(stopLevel);
    // Counted in 1/10000 of a lot, like the volume of an order: a step of 100 is 0.01 lot.
    info->mutable_forex()->set_volume_step(volumeStep);
    info->mutable_forex()->set_exec_mode(static_cast<norva::common::ExecutionMode>(execMode));
    return info;
}

// Needs the business center to be initialized; Mt5World's constructor does that before its first
// call here.
inline std::shared_ptr<pylon::datacenter::IDataCenter> center()
{
    return pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

// Makes the settings say upColor = mode (1 swaps rise and fall).
inline void writeUpColor(int mode)
{
    // The folder lives until the process ends and is then deleted with its files. Each call writes
    // a new file in it, setting1.ini, setting2.ini and so on, so a path already handed to the
    // settings is not rewritten.
    static QTemporaryDir folder;
    static int round = 0;
    const QString path = folder.path() + QStringLiteral("/setting%1.ini").arg(++round);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(QStringLiteral("[Common]\nupColor=%1\n").arg(mode).toUtf8());
        // Closing flushes the text to disk, which must happen before initSettings reads the file
        // by its path.
        file.close();
    }
    pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(path.toStdString());
}

class Mt5World : public ::testing::Test
{
protected:
    Mt5World()
    {
        // A static initializer runs once per process, so later tests skip this block. The zone is
        // set first, before the business center starts and before a test computes an expiry.
        static const bool once = [] {
            // Expiry seconds are local Hong Kong time, as the terminal's users have it.
            setenv("TZ", "Asia/Hong_Kong", 1);
            // Makes the C library take up the new TZ at once; the 1 passed to setenv overrides a
            // zone the environment already had.
            tzset();
            pylon::utils::InitMessageTypeRegistry();
            pylon::bussiness::registerMetaTypes();
            pylon::bussiness::CBussinessCenter::getInstance()->Init();
            return true;
        }();
        Q_UNUSED(once);
        // EURUSD gets stop level 10 and GBPUSD 15, so a test can tell a level read from the
        // instrument from a fixed one. A symbol outside this list, such as XAUUSD, has no
        // instrument.
        center()->getContractData()->Initialize(
            {forexInstrument("EURUSD", 10, 100, 0), forexInstrument("GBPUSD", 15, 0, 1)}, false);
        m_user = center()->createUserData("mt5-user");
        center()->setUserData("mt5-user", m_user);
        // The lambda holds its own shared pointer to the data center for as long as it is the
        // provider; the destructor puts an empty one in its place, so nothing of this test's setup
        // stays installed.
        const auto shared = center();
        pylon::tradehelper::setDataCenterProvider([shared] { return shared; });
        writeUpColor(0);
    }

    ~Mt5World() override { pylon::tradehelper::setDataCenterProvider({}); }

    // A snapshot of the symbol under "FX_<symbol>_0"; prices in 1e-5.
    void publishSnapshot(const std::string& symbol, std::int64_t bid, std::int64_t ask, int subType = 1,
                         std::int64_t last = -1)
    {
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_exchange(norva::common::FX);
        snapshot->mutable_common_info()->set_instr_code(symbol);
        snapshot->mutable_common_info()->set_precision(5);
        snapshot->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(subType));
        // A negative last means none was given, and the Bid stands in for it.
        snapshot->set_last(last < 0 ? bid : last);
        snapshot->mutable_forexs()->set_bid(bid);
        snapshot->mutable_forexs()->set_ask(ask);
        // The key ends in _0 whatever subType is, so a later snapshot of the same symbol goes
        // under the same key.
        m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>(), "FX_" + symbol + "_0", snapshot);
        settle();
    }

    void publishBasic(const std::string& symbol, std::int64_t preClose)
    {
        auto basic = std::make_shared<pbq::QuoteBasicInfo>();
        basic->mutable_common_info()->set_exchange(norva::common::FX);
        basic->mutable_common_info()->set_instr_code(symbol);
        basic->mutable_common_info()->set_precision(5);
        basic->set_pre_close(preClose);
        // Basic info is keyed without the _0 that the snapshot's key carries.
        m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteBasicInfo>(), "FX_" + symbol, basic);
        settle();
    }

    // The relay hands records over queued.
    static void settle()
    {
        // Several passes, because the handler of one queued call may itself queue another.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    std::shared_ptr<pylon::datacenter::CUserData> m_user;
};

// The action is a plain number so that test tables can list it; the cast does not check that it
// names an enum value.
inline std::shared_ptr<norva::mt5::PositionRsp> position(int action, std::uint64_t volume, double open,
                                                         double current, const char* symbol = "EURUSD")
{
    auto p = std::make_shared<norva::mt5::PositionRsp>();
    p->set_symbol(symbol);
    p->set_action(static_cast<norva::mt5::EnPositionAction>(action));
    p->set_digits(5);
    p->set_contract_size(100000);
    p->set_position(880011);
    p->set_time_create(1767225600);  // 2026-01-01 08:00 in Hong Kong
    p->set_price_open(open);
    p->set_price_current(current);
    p->set_volume(volume);
    p->set_profit(12.34);
    p->set_storage(-1.5);
    p->set_rate_profit(1);
    return p;
}

inline std::string temporaryBase(const char* what)
{
    // In an inline function this counter is shared by the whole program, so two calls never get
    // the same number; the process id keeps apart test programs running side by side in the same
    // folder.
    static int s_count = 0;
    return ::testing::TempDir() + "mt5dlg_" + what + "_" + std::to_string(getpid()) + "_" + std::to_string(++s_count);
}

// The fields protoc --decode gives for the record's bytes, "name: value" per line.
inline std::map<std::string, std::string> protocDecode(const google::protobuf::Message& message)
{
    const std::string base = temporaryBase("decode");
    {
        // The block ends before protoc starts, since only closing the stream guarantees that the
        // whole record is in the file.
        std::ofstream out(base + ".bin", std::ios::binary);
        out << message.SerializeAsString();
    }
    const std::string command = std::string("'") + NORVA_PROTOC + "' -I'" + NORVA_SOURCE_DIR +
                                "/proto/Trade/mt5' --decode=" + message.GetDescriptor()->full_name() +
                                " mt5_msg.proto < '" + base + ".bin' > '" + base + ".txt'";
    // An ASSERT would not compile in a function that returns a value, so a failed run is recorded
    // and the reading goes on with whatever was written.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(base + ".txt");
    std::map<std::string, std::string> fields;
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(": ");
        // A line without ": ", such as the opening of a nested message, is skipped, and of a
        // repeated field the last value stays. Enums come as their names. A field protoc does not
        // print has no entry, so at() throws and the test fails.
        if (colon != std::string::npos) {
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    std::remove((base + ".bin").c_str());
    std::remove((base + ".txt").c_str());
    return fields;
}

// Runs the Python program on the input lines and returns its output lines.
inline std::vector<std::string> runPython(const std::string& program, const std::vector<std::string>& input)
{
    const std::string base = temporaryBase("py");
    {
        std::ofstream script(base + ".py");
        script << program;
        // Both streams close at the end of the block, before Python opens the files.
        std::ofstream in(base + ".in");
        for (const std::string& line : input) {
            in << line << "\n";
        }
    }
    const std::string command = std::string(NORVA_PYTHON) + " '" + base + ".py' < '" + base + ".in' > '" + base + ".out'";
    // A program that stops with an error fails here and may leave fewer lines than expected, so
    // callers check the size before they index the result.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(base + ".out");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(out, line)) {
        lines.push_back(line);
    }
    for (const char* ext : {".py", ".in", ".out"}) {
        std::remove((base + ext).c_str());
    }
    return lines;
}

inline QString colorOf(pylon::uicore::CLabel* label)
{
    // value(0) gives an empty string when the label has no color key, where at(0) would be out of
    // range.
    return label->colorKeys().value(0);
}

}  // namespace norva::test::mt5dlg
