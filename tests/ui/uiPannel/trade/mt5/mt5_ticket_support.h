/*
 * Puts an order ticket, inside its panel, on top of process-wide services and gives the cases
 * short helpers to drive it. SetUp fills the shared data center and installs providers that hand
 * out that center, a recording quote proxy and an idle status client. A case then calls
 * fxAccount() and makePanel(), and the helpers that go through m_ticket or page() work only after
 * makePanel(). Most actions on the widgets run the event loop before they return, so a check can
 * follow directly. TearDown removes the panel and the providers, because the singletons live on
 * into the next case.
 */
#pragma once

// The MT5 ticket and panel on the business center's data center (the ticket's code input
// searches it): EURUSD (digits 5, stop level 10) and USDJPY (digits 3, instant execution) in the
// contract data, the forex account M3001, the settings file open, and where a case needs the wire
// the real trade client against the trade stand-in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "mt5_msg.pb.h"
#include "support/chinese_texts.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/mt5/order_param_mt5_logined_widget.h"
#include "ui/uiPannel/trade/mt5/panel_mt5_logined_widget.h"

namespace mt5_ticket_test {

using namespace trade_login_test;
namespace mt5 = norva::mt5;
namespace pbc = norva::common;
namespace op = norva::pylon::ui::order_param;
using norva::pylon::ui::COderParamPanelMt5Logined;
using norva::pylon::ui::CPanelMt5Logined;
using norva::pylon::uicore::CParameterCell;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;

// Drops the query, so no trade status ever comes back through this client.
class CIdleTradeStatus : public norva::pylon::oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string&, int) override {}
};

// The stop level counts points of the last digit: with 5 digits a level of 10 is 0.00010, so at an
// ask of 1.10020 a buy limit may reach 1.10010. Precision and forex digits are set from one
// argument and so agree.
inline InstrumentPtr fxSymbol(const char* code, std::uint32_t digits, int stopLevel, int execMode)
{
    auto info = std::make_shared<pbc::InstrumentInfo>();
    info->mutable_base()->set_exchange(pbc::FX);
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_cn_simple_name(code);
    info->mutable_proc()->set_category_type(static_cast<pbc::CategoryType>(pbc::FOREX));
    info->set_precision(digits);
    info->mutable_forex()->set_digits(digits);
    info->mutable_forex()->set_stop_level(stopLevel);
    info->mutable_forex()->set_exec_mode(static_cast<pbc::ExecutionMode>(execMode));
    info->mutable_forex()->set_contract_size(100000);
    return info;
}

// The decoded fields of hex bytes of the mt5 message type, by protoc.
inline std::map<std::string, std::string> protocDecode(const std::string& hex, const char* type)
{
    // The counter separates calls within one process and the pid separates processes, so test
    // programs running side by side don't share files.
    static int s_count = 0;
    const std::string base =
        ::testing::TempDir() + "mt5tkt_" + std::to_string(getpid()) + "_" + std::to_string(++s_count);
    {
        // The inner scope closes the stream, which flushes the bytes to disk before protoc reads
        // the file.
        std::ofstream out(base + ".bin", std::ios::binary);
        // Two hex digits make one byte, so "0a10" writes 0x0a and 0x10. A single digit left at the
        // end is skipped, and a pair that does not start with a hex digit makes stoi throw.
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            out.put(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
    }
    const std::string command = std::string("'") + NORVA_PROTOC + "' -I'" + NORVA_SOURCE_DIR +
                                "/proto/Trade/mt5' --decode=norva.mt5." + type + " mt5_msg.proto < '" + base +
                                ".bin' > '" + base + ".txt'";
    // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value;
    // after a failure the map holds whatever could be read.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(base + ".txt");
    std::map<std::string, std::string> fields;
    std::string line;
    // Splits at the first ": ", so the line "digits: 5" gives key digits and value 5. String
    // values keep their quotes, nested fields keep their indent in the key, and a repeated field
    // keeps its last value.
    while (std::getline(in, line)) {
        const auto colon = line.find(": ");
        if (colon != std::string::npos) {
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    std::remove((base + ".bin").c_str());
    std::remove((base + ".txt").c_str());
    return fields;
}

// A decoded field as text, whether the stand-in wrote it as a number or a string.
inline std::string field(const json& object, const char* name)
{
    // operator[] on a const json object requires the key to exist, so a missing one is answered
    // here with an empty text.
    if (!object.is_object() || !object.contains(name)) {
        return std::string();
    }
    const json& value = object[name];
    // dump() would put quotes around a string; taking the text itself makes "5" and 5 compare
    // equal.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

class Mt5TicketTest : public TradeLoginTest
{
protected:
    static void SetUpTestSuite()
    {
        TradeLoginTest::SetUpTestSuite();
        // Static, so the directory with the settings file stays until the program ends. Settings
        // therefore carry over between cases, and SetUp resets the quick-order value each time.
        static QTemporaryDir s_profile;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(
            s_profile.filePath(QStringLiteral("setting.ini")).toStdString());
    }

    void SetUp() override
    {
        setenv("TZ", "Asia/Hong_Kong", 1);
        // A changed TZ takes effect for the C library's local time once tzset() has read it.
        tzset();
        TradeLoginTest::SetUp();
        // The static's initialiser runs once per process, while SetUp runs for each case, so the
        // center is initialised a single time.
        static const bool s_center = [] {
            norva::pylon::bussiness::CBussinessCenter::getInstance()->Init();
            return true;
        }();
        (void)s_center;
        m_dataCenter = std::dynamic_pointer_cast<dc::CDataCenter>(
            norva::pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter());
        ASSERT_TRUE(m_dataCenter);
        m_dataCenter->clearAccounts();
        m_dataCenter->setUserData("85260000001", m_user);
        m_dataCenter->getContractData()->Initialize(
            {fxSymbol("EURUSD", 5, 10, 2), fxSymbol("USDJPY", 3, 10, 1)}, false);
        // Some cases install a callback that returns true; clearing it here keeps it from reaching
        // the next case.
        CCommonPage::setUiReady(nullptr);
        const std::shared_ptr<dc::IDataCenter> shared = m_dataCenter;
        norva::pylon::tradehelper::setDataCenterProvider([shared] { return shared; });
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(shared, 9);
        norva::pylon::uicore::setSellOrBuyServices(
            {[shared] { return shared; },
             [this] { return std::static_pointer_cast<norva::pylon::proxy::CProxyQuoteClient>(m_proxy); },
             [] { return std::make_shared<CIdleTradeStatus>(); }});
        quickly(0);
    }

    void TearDown() override
    {
        // The panel goes before the host it was built on. In a case that never called makePanel()
        // the pointer is null and delete does nothing.
        delete m_panel;
        m_panel = nullptr;
        m_host.reset();
        if (auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing()) {
            popup->hide();
        }
        // The quote provider captured this fixture, so it has to be replaced before the fixture is
        // destroyed.
        norva::pylon::uicore::setSellOrBuyServices({});
        norva::pylon::tradehelper::setDataCenterProvider({});
        m_dataCenter->clearAccounts();
        TradeLoginTest::TearDown();
    }

    static void quickly(int value)
    {
        norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->setMt5QuicklyOrder(value);
    }

    void fxAccount(bool loggedIn)
    {
        addAccounts({{"M3001", "FOREX", "MT5", "OPEN", false, false, loggedIn}});
        m_dataCenter->setCurrentAccount(std::string("M3001"));
    }

    void makePanel()
    {
        m_host = std::make_unique<norva::test::CRecordingHost>();
        m_host->resize(1600, 900);
        m_panel = new CPanelMt5Logined(m_host.get(), m_host.get(), services());
        m_panel->createUI();
        m_panel->setGeometry(0, 0, 1600, 900);
        m_host->show();
        m_ticket = m_panel->ticket();
        QApplication::processEvents();
    }

    norva::pylon::ui::COrderParamPage* page() const { return m_ticket->ticketPage(); }
    void choose(const char* key) { m_ticket->setInstrumentCode(QString::fromLatin1(key), false); }
    void market(double bid, double ask) { page()->setMt5Quote(bid, ask); }
    CParameterCell* cell(int id) const { return m_ticket->cell(id); }
    // Visibility is judged relative to the ticket, so a hidden ancestor above it doesn't matter.
    bool rowShown(int id) const { return page()->getParamRow(id)->isVisibleTo(m_ticket); }
    void kind(int index)
    {
        m_ticket->combo(op::kMt5Type)->setCurrentIndex(index);
        QApplication::processEvents();
    }
    void pendingType(int type)
    {
        // Looks the type up by its item data, 2 to 7, and not by its position in the list; an
        // unknown type gives -1, which clears the selection.
        auto* types = m_ticket->combo(op::kMt5Direction);
        types->setCurrentIndex(types->findData(type));
        QApplication::processEvents();
    }
    void press(int id)
    {
        QTest::mouseClick(page()->getButton(id), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Reads the row's state, not the button's; lockTradeButtons() is checked on the buttons
    // themselves.
    bool tradeEnabled() const { return page()->getParamRow(op::kMt5Trade)->isEnabled(); }

    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    std::unique_ptr<norva::test::CRecordingHost> m_host;
    CPanelMt5Logined* m_panel = nullptr;
    COderParamPanelMt5Logined* m_ticket = nullptr;
};

}  // namespace mt5_ticket_test
