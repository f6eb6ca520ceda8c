// The futures ticket and the futures panel's order road on the business center's data center (the
// code input searches it), with the real trade clients against the gateway stand-ins where a case
// needs the wire.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <QAbstractItemView>
#include <QApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "base_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/chinese_texts.h"
#include "support/message_boxes.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"
#include "support/wheel_notch.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/account_login/item_delegates.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/future/account_info_widget.h"
#include "ui/uiPannel/trade/future/future_pages_support.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/future/order_param_hk_future_logined_widget.h"
#include "ui/uiPannel/trade/future/panel_future_logined_widget.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"
#include "ui/uiPannel/trade/future/open_position_page.h"
#include "ui/uiPannel/trade/future/today_deal_page.h"

namespace {

using namespace future_pages_test;
using norva::pylon::ui::CFutureTipContent;
using norva::pylon::ui::COderParamPanelHKFutureLogined;
using norva::pylon::ui::COrderTypeItemDelegate;
using norva::pylon::ui::CPanelFutureLogined;
using norva::pylon::ui::CPendingOrderData;
using norva::pylon::ui::futureTipContent;
using norva::pylon::uicore::CParameterCell;
using norva::test::CRecordingHost;
namespace op = norva::pylon::ui::order_param;
using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

// Stands in where the buy and sell widget asks for the trade status: it takes the query and never
// answers, so no reply can change the ticket in the middle of a test.
class CIdleTradeStatus : public norva::pylon::oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string&, int) override {}
};

// The tick counts in units of the precision, so 25 at precision 2 is a step of 0.25. Category 2 is
// used below for futures and 3 for the option.
InstrumentPtr contract(int exchange, const char* code, int category, int precision, int tick)
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_internal_code(std::string(code) + "I");
    info->mutable_base()->set_cn_simple_name(code);
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    info->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
    info->set_precision(static_cast<std::uint32_t>(precision));
    info->set_price_tick(static_cast<std::uint64_t>(tick));
    return info;
}

std::vector<InstrumentPtr> ticketContracts()
{
    // The list covers the differences the tests need: ticks of 1, 5 and 0.01 on HKFE, an option, a
    // CME contract and two main contracts. HSIZ6 is the one with a last trade date.
    auto hsi = contract(16, "HSIZ6", 2, 0, 1);
    hsi->mutable_future()->set_last_trade_date("20270129");
    auto mhi = contract(16, "MHIZ6", 2, 0, 5);
    auto hhi = contract(16, "HHIZ6", 2, 2, 1);
    auto option = contract(16, "HSI23000L6", 3, 0, 1);
    option->mutable_opt()->set_underlying_code("HSIZ6");
    auto es = contract(13, "ESZ6", 2, 2, 25);
    // Main contracts: one follows HSIZ6, the other no listed month.
    auto main = contract(16, "HSImain", 2, 0, 1);
    main->mutable_future()->set_is_master_instr(true);
    // The followed month is named by its code alone, without an exchange. The second main contract
    // leaves this empty and so cannot be turned into a month.
    main->mutable_future()->set_related_instr("HSIZ6");
    auto orphan = contract(16, "CUSmain", 2, 4, 1);
    orphan->mutable_future()->set_is_master_instr(true);
    return {hsi, mhi, hhi, option, es, main, orphan};
}

// The business center's data center is the one the code input searches: the test's accounts go
// there, the trade clients file into it.
class FutureTicketTest : public TradeLoginTest
{
protected:
    static void SetUpTestSuite()
    {
        TradeLoginTest::SetUpTestSuite();
        // The directory is static so that the settings file lasts as long as the process, and the
        // tests write into it instead of a user's own settings.
        static QTemporaryDir s_profile;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(
            s_profile.filePath(QStringLiteral("setting.ini")).toStdString());
    }

    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // The business center is a process-wide singleton, so it is initialised for the first test
        // and reused by the later ones.
        static const bool s_center = [] {
            norva::pylon::bussiness::CBussinessCenter::getInstance()->Init();
            return true;
        }();
        (void)s_center;
        // Replaces the data center made by the base fixture. The rest of the set-up, the proxy and
        // the trade clients have to work on this one, or the code input would search a different
        // store.
        m_dataCenter = std::dynamic_pointer_cast<dc::CDataCenter>(
            norva::pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter());
        ASSERT_TRUE(m_dataCenter);
        // The store outlives a single test, so accounts left by an earlier one are removed before
        // new ones are added.
        m_dataCenter->clearAccounts();
        m_dataCenter->setUserData("85260000001", m_user);
        m_dataCenter->getContractData()->Initialize(ticketContracts(), false);
        CCommonPage::setUiReady(nullptr);
        const std::shared_ptr<dc::IDataCenter> shared = m_dataCenter;
        norva::pylon::tradehelper::setDataCenterProvider([shared] { return shared; });
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(shared, 9);
        // The proxy lambda reads m_proxy through this when it is called, so the services must not
        // outlive the fixture; TearDown takes them back.
        norva::pylon::uicore::setSellOrBuyServices(
            {[shared] { return shared; },
             [this] { return std::static_pointer_cast<norva::pylon::proxy::CProxyQuoteClient>(m_proxy); },
             [] { return std::make_shared<CIdleTradeStatus>(); }});
        auto* settings = norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem();
        // The settings are shared by the whole process, and one test switches the option check
        // off, so each set-up puts it back on.
        settings->setOptionPriceCheck(1);
        settings->setOptionPriceCheckTime(0);
    }

    void TearDown() override
    {
        // The host goes first and takes the panel and ticket with it, while the services and the
        // data center they use are still in place.
        m_host.reset();
        norva::pylon::uicore::setSellOrBuyServices({});
        norva::pylon::tradehelper::setDataCenterProvider({});
        m_dataCenter->clearAccounts();
        TradeLoginTest::TearDown();
    }

    void futuresAccount(bool connectGts, bool loggedIn = true)
    {
        // The one flag fills both connection fields. With loggedIn false the account is known but
        // logged out, which lets a wire test see the login itself happen.
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", connectGts, connectGts, loggedIn}});
        m_dataCenter->setCurrentAccount(std::string("F1001"));
    }

    // The panel with its tabs and built ticket.
    void makePanel()
    {
        // Replacing the host destroys the one before together with its child panel, so m_panel and
        // m_ticket are good only until the next makePanel() or TearDown.
        m_host = std::make_unique<CRecordingHost>();
        m_host->resize(1400, 900);
        m_panel = new CPanelFutureLogined(m_host.get(), m_host.get(), services());
        m_panel->createUI();
        m_panel->setGeometry(0, 0, 1400, 900);
        m_host->show();
        m_ticket = m_panel->ticket();
        // The page is built by hand, because the helpers below reach straight for its cells and
        // lists. The event round after it runs whatever the building has queued.
        m_ticket->buildPage();
        QApplication::processEvents();
    }

    // The key is the exchange and the code written together, as in HKFEHSIZ6. The false marks a
    // contract handed over by another widget, not one chosen in the code box.
    void choose(const char* key) { m_ticket->setInstrumentCode(QString::fromLatin1(key), false); }
    void chooseType(const QString& text)
    {
        auto* list = m_ticket->orderTypeList();
        // findText gives -1 for a type the contract does not offer, and that clears the selection.
        // A test that is not sure of the type has to check the current text afterwards.
        list->setCurrentIndex(list->findText(text));
        QApplication::processEvents();
    }
    void chooseValidity(int code)
    {
        auto* list = m_ticket->validityList();
        // Looked up by the stored code and not by the text, so it works in either language; a code
        // that is not offered clears the selection.
        list->setCurrentIndex(list->findData(code));
        QApplication::processEvents();
    }
    CParameterCell* cell(int id) const { return m_ticket->cell(id); }
    // Asks whether the row would show inside the ticket, so the answer does not depend on the
    // window being on the screen.
    bool rowShown(int id) const { return m_ticket->ticketPage()->getParamRow(id)->isVisibleTo(m_ticket); }
    // The order checks take the last price from this tip on the ticket, so writing it is enough
    // and no quote has to arrive.
    void setLast(const char* price) { m_ticket->ticketPage()->setParamTip(op::kLastPrice, QString::fromLatin1(price)); }
    // Sets the side through the button's message without a click, so that the confirmation form
    // does not open.
    void side(int id) { m_ticket->handleMsg(5, static_cast<std::uint32_t>(id), 0, QString(), nullptr); }
    void press(int id)
    {
        // A real click, which runs the whole press: the checks, then the form or the refusal.
        QTest::mouseClick(m_ticket->ticketPage()->getButton(id), Qt::LeftButton);
        QApplication::processEvents();
    }

    // The texts of the boxes checkOrder shows; each answered with the button at answer.
    QStringList checkOrderTexts(bool* passed, int answer = 0)
    {
        // checkOrder blocks inside a box's own event loop, so a timer set up beforehand has to
        // find the box, note its text and answer it from there.
        QStringList texts;
        auto* timer = new QTimer;
        // The timer repeats, so a second box after the first is answered too.
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [&texts, answer] {
            auto* box = qobject_cast<norva::pylon::uicore::CMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                texts << box->textWidget()->text();
                // The index is held to the last button, so asking for button 1 on a box with a
                // single button presses that one.
                box->buttons().at(std::min<int>(answer, box->buttons().size() - 1))->click();
            }
        });
        timer->start();
        *passed = m_panel->checkOrder();
        // Stopped before the list is returned, since the timer's lambda writes into it by
        // reference.
        timer->stop();
        delete timer;
        return texts;
    }

    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    std::unique_ptr<CRecordingHost> m_host;
    // Owned by the host, and the ticket belongs to the panel, so neither pointer is deleted here.
    CPanelFutureLogined* m_panel = nullptr;
    COderParamPanelHKFutureLogined* m_ticket = nullptr;
};

// A ticket built in Chinese and switched to English keeps no Chinese caption or button.
TEST_F(FutureTicketTest, ALanguageChangeReachesEveryCaption)
{
    futuresAccount(true);
    makePanel();
    useLanguage(QStringLiteral("en_US"));
    // The language setting as the terminal hands it on.
    m_ticket->onSettingChanged(5000005, 2);
    // Collects what is still Chinese anywhere under the ticket, so a caption that was forgotten
    // shows up by its own text in the failure.
    const QStringList left = norva::test::chineseTextsIn(m_ticket);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    // The language is shared by the process and the other tests compare Chinese texts. The check
    // above is an EXPECT, so this line runs even after a failure.
    useLanguage(QStringLiteral("zh_CN"));
}

TEST_F(FutureTicketTest, TheOrderTypesFollowTheContract)
{
    futuresAccount(true);
    makePanel();
    // The three conditional types end the list of each contract below; only the part before them
    // depends on the contract.
    const QStringList advanced{QStringLiteral("限价升势触发"), QStringLiteral("限价跌势触发"), QStringLiteral("追踪止损单")};
    // Before a contract is chosen the ticket already offers the types of an HKFE future.
    EXPECT_EQ(m_ticket->orderTypeTexts(), QStringList({QStringLiteral("限价单"), QStringLiteral("竞价市价单")}) + advanced);
    // The list paints its group headers and items with the order-type delegate.
    EXPECT_NE(qobject_cast<COrderTypeItemDelegate*>(m_ticket->orderTypeList()->itemDelegate()), nullptr);
    // A combo box and its pop-up list can have different delegates, so the list is checked to use
    // the same one.
    EXPECT_EQ(m_ticket->orderTypeList()->view()->itemDelegate(), m_ticket->orderTypeList()->itemDelegate());
    struct Case
    {
        // The types expected in front of the conditional ones, and whether the T+1 box and the
        // over-price button are shown: both are for the HKFE contracts here and for neither on
        // CME.
        const char* key;
        QStringList normal;
        bool tPlusOne;
    } const cases[] = {
        {"HKFEHSIZ6", {QStringLiteral("限价单"), QStringLiteral("竞价市价单")}, true},
        {"HKFEHSI23000L6", {QStringLiteral("限价单")}, true},
        {"CMEESZ6", {QStringLiteral("限价单"), QStringLiteral("市价单"), QStringLiteral("限价止盈止损"), QStringLiteral("市价止盈止损")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        choose(c.key);
        ASSERT_TRUE(m_ticket->getCurrentInstrument());
        EXPECT_EQ(m_ticket->orderTypeTexts(), c.normal + advanced);
        // A new contract starts again on the limit order and one lot, whatever was chosen for the
        // one before.
        EXPECT_EQ(m_ticket->orderTypeList()->currentText(), QStringLiteral("限价单"));
        EXPECT_EQ(m_ticket->ticketPage()->getParamCell(op::kTPlusOne)->isVisibleTo(m_ticket), c.tPlusOne);
        EXPECT_EQ(rowShown(COderParamPanelHKFutureLogined::kSpreadButton), c.tPlusOne);
        EXPECT_EQ(cell(op::kQuantity)->intValue(), 1);
    }
}

// A main contract is held as the month it follows, whichever road hands it over, and its order
// names that month's exchange code; one without a listed month is held and refused, never sent.
TEST_F(FutureTicketTest, AMainContractIsHeldAsItsMonthOrRefused)
{
    futuresAccount(true);
    makePanel();
    // The two ways a contract can reach the ticket are told apart by the typed flag, and the last
    // field is the code expected in the request.
    struct Case
    {
        const char* key;
        bool typed;  // the code box's choice, else a hand-over
        const char* held;
        const char* sent;  // empty: no request
    } const cases[] = {
        {"HKFEHSImain", false, "HSIZ6", "HSIZ6I"},
        {"HKFEMHIZ6", false, "MHIZ6", "MHIZ6I"},
        {"HKFEHSImain", true, "HSIZ6", "HSIZ6I"},
        {"HKFECUSmain", false, "CUSmain", ""},
    };
    // MHIZ6 stands between the two HSImain cases, so that the second one has to resolve its month
    // anew and cannot pass on a contract left in the ticket.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.typed ? " typed" : " handed"));
        m_ticket->setInstrumentCode(QString::fromLatin1(c.key), c.typed);
        QApplication::processEvents();
        const auto held = m_ticket->getCurrentInstrument();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->base().instr_code(), c.held);
        side(op::kSell);
        const auto request = m_ticket->GetOrderReqByParam(true);
        // A refused order comes back as a null request, which is compared as an empty text. For
        // CUSmain that is the expected result, although the contract itself is held.
        EXPECT_EQ(request ? request->instr_code() : std::string(), c.sent);
    }
}

TEST_F(FutureTicketTest, TheRowsAndValiditiesFollowTheOrderType)
{
    futuresAccount(true);
    makePanel();
    choose("HKFEHSIZ6");
    setLast("23150");
    EXPECT_EQ(m_ticket->validityCodes(), QList<int>({0, 1, 2, 3, 4}));
    // Validity 4 is not offered for a trigger order, so the change of type below has to move the
    // choice to another one.
    chooseValidity(4);
    chooseType(QStringLiteral("限价升势触发"));
    EXPECT_FALSE(rowShown(op::kPrice));
    EXPECT_TRUE(rowShown(op::kTrigger));
    EXPECT_TRUE(rowShown(op::kChase));
    EXPECT_FALSE(rowShown(op::kGradient));
    // The list shrinks to the first three codes, and the choice that fell out becomes 当日有效 and
    // does not stay empty.
    EXPECT_EQ(m_ticket->validityCodes(), QList<int>({0, 1, 2}));
    EXPECT_EQ(m_ticket->validityList()->currentText(), QStringLiteral("当日有效"));
    // The tick of HSIZ6 is 1 at precision 0, so two ticks are 2.
    EXPECT_EQ(cell(op::kChase)->intValue(), 2) << "two ticks";

    chooseType(QStringLiteral("追踪止损单"));
    EXPECT_TRUE(rowShown(op::kGradient));
    EXPECT_TRUE(rowShown(op::kPosition));
    // Twenty ticks of 1 are 20, the starting distance of the trailing stop.
    EXPECT_EQ(cell(op::kGradient)->intValue(), 20) << "twenty ticks";

    chooseType(QStringLiteral("限价单"));
    // Going back to the limit order has to undo each of the changes: the price row returns, the
    // three conditional rows go and the full list of validities is back.
    EXPECT_TRUE(rowShown(op::kPrice));
    EXPECT_FALSE(rowShown(op::kTrigger));
    EXPECT_FALSE(rowShown(op::kChase));
    EXPECT_FALSE(rowShown(op::kPosition));
    EXPECT_EQ(m_ticket->validityCodes(), QList<int>({0, 1, 2, 3, 4}));

    // The date row: tomorrow to the last trade date, or a week without one.
    const QDate today = norva::pylon::uicore::calendarToday();
    // Validity 2 is the one with an end date, so choosing it brings up the date row.
    chooseValidity(2);
    ASSERT_TRUE(rowShown(op::kDate));
    auto* date = qobject_cast<norva::pylon::uicore::CSoftCalendarLineEdit*>(m_ticket->ticketPage()->getParamCell(op::kDate));
    EXPECT_EQ(date->date(), today.addDays(1));
    EXPECT_EQ(date->property("maximumDate").toDate().isValid() ? date->property("maximumDate").toDate() : QDate(2027, 1, 29),
              QDate(2027, 1, 29));
    choose("HKFEMHIZ6");
    // Leaving validity 2 and coming back fills the date row afresh for the new contract, whose
    // data has no last trade date.
    chooseValidity(1);
    chooseValidity(2);
    EXPECT_EQ(date->date(), today.addDays(1));
    chooseValidity(0);
    EXPECT_FALSE(rowShown(op::kDate));

    // A CME market order offers neither 长期有效 nor 限期有效, and a dated one becomes 当日有效.
    choose("CMEESZ6");
    // The dated choice is made while the limit order still offers it; the market order then lacks
    // code 2, so it falls back and its date row closes.
    chooseValidity(2);
    chooseType(QStringLiteral("市价单"));
    EXPECT_EQ(m_ticket->validityCodes(), QList<int>({0, 3, 4}));
    EXPECT_EQ(m_ticket->validityList()->currentText(), QStringLiteral("当日有效"));
    EXPECT_FALSE(rowShown(op::kDate));
}

TEST_F(FutureTicketTest, AWheelStepSnapsTheChaseToTheTick)
{
    futuresAccount(true);
    makePanel();
    // MHIZ6 has a tick of 5, so 17 goes down to 15 and 15 stays. HHIZ6 has a tick of 0.01: 0.57 *
    // 100 comes out just under 57 in a double, so cutting it off would give 0.56 instead of the
    // 0.57 expected.
    struct Case
    {
        const char* key;
        double value;
        double snapped;
    } const cases[] = {{"HKFEMHIZ6", 17, 15}, {"HKFEHHIZ6", 0.57, 0.57}, {"HKFEMHIZ6", 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        choose(c.key);
        chooseType(QStringLiteral("限价升势触发"));
        CParameterCell* chase = cell(op::kChase);
        // The cell holds a decimal or a whole number depending on the contract's precision. Type 6
        // is the decimal kind here, and the value has to be written and read by the matching call.
        if (chase->valueType(QString()) == 6) {
            chase->setDoubleValue(c.value);
        } else {
            chase->setIntValue(static_cast<int>(c.value));
        }
        // The message the ticket gets for a wheel step on the chase cell; the snapping is done in
        // answer to it.
        m_ticket->handleMsg(92, op::kChase, 1000, QString(), nullptr);
        const double now = chase->valueType(QString()) == 6 ? chase->doubleValue() : chase->intValue();
        EXPECT_DOUBLE_EQ(now, c.snapped);
        // Back to the limit order, so that the next case enters the trigger type again and does
        // not go on from this one's rows.
        chooseType(QStringLiteral("限价单"));
    }
}

TEST_F(FutureTicketTest, TheTrailingStopAllowsOnlyTheClosingSide)
{
    futuresAccount(true);
    makePanel();
    choose("HKFEHSIZ6");
    const auto store = m_dataCenter->getAccount("F1001");
    // With no position there is nothing to close, so neither side is offered and the position
    // reads 0.
    chooseType(QStringLiteral("追踪止损单"));
    auto* buy = m_ticket->ticketPage()->getButton(op::kBuy);
    auto* sell = m_ticket->ticketPage()->getButton(op::kSell);
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_FALSE(sell->isEnabled());
    EXPECT_EQ(cell(op::kPosition)->doubleValue(), 0);
    // A pushed short position of the current account frees the buy side.
    auto position = std::make_shared<esunny::PositionInfo>();
    position->set_account("F1001");
    position->set_instr_code("HSIZ6");
    position->set_position(3);
    // The record has a quantity and a direction, and the cell shows them as one signed number:
    // short 3 is -3. Only buying closes it.
    position->set_direct(esunny::SELL);
    // The push reaches the ticket through the event loop, hence the wait on the button and not an
    // immediate check.
    store->setData(dc::recordTypeId<esunny::PositionInfo>(), "HSIZ6", position);
    ASSERT_TRUE(waitFor([&] { return buy->isEnabled(); }));
    EXPECT_FALSE(sell->isEnabled());
    EXPECT_EQ(cell(op::kPosition)->doubleValue(), -3);
    // Another futures account's position changes nothing.
    addAccounts({{"F2002", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    auto other = std::make_shared<esunny::PositionInfo>(*position);
    other->set_account("F2002");
    other->set_direct(esunny::BUY);
    // Handed to the ticket directly, past the store, so the ticket itself has to compare the
    // account before it takes a position over.
    m_ticket->sigPositionCountSub(other);
    QApplication::processEvents();
    EXPECT_TRUE(buy->isEnabled());
    EXPECT_EQ(cell(op::kPosition)->doubleValue(), -3);
    // Long 3: sell only.
    auto longer = std::make_shared<esunny::PositionInfo>(*position);
    // The same contract turned round under the same key: the sides swap and the figure becomes +3.
    longer->set_direct(esunny::BUY);
    store->setData(dc::recordTypeId<esunny::PositionInfo>(), "HSIZ6", longer);
    ASSERT_TRUE(waitFor([&] { return sell->isEnabled(); }));
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_EQ(cell(op::kPosition)->doubleValue(), 3);
    // The limit order lifts the restriction, so buy is free again even though the account is long.
    chooseType(QStringLiteral("限价单"));
    EXPECT_TRUE(buy->isEnabled());
}

TEST_F(FutureTicketTest, CheckOrderHoldsTriggersAndStepsAgainstTheLastPrice)
{
    futuresAccount(true);
    makePanel();
    // One press of the checks: the contract, the order type, the side, the trigger and chase, the
    // last price and the text of the expected box.
    struct Case
    {
        const char* key;
        const char* type;
        int side;
        double trigger;
        double chase;
        const char* last;
        const char* message;  // "" passes
    } const cases[] = {
        {"HKFEHSIZ6", "限价升势触发", op::kBuy, 99, 2, "100", "涨势触发,触发价须高于当前价!"},
        {"HKFEHSIZ6", "限价升势触发", op::kBuy, 101, 2, "100", ""},
        {"HKFEHSIZ6", "限价跌势触发", op::kBuy, 101, 2, "100", "跌势触发,触发价须低于当前价!"},
        {"HKFEHSIZ6", "限价跌势触发", op::kSell, 99, 2, "100", ""},
        {"HKFEHSIZ6", "追踪止损单", op::kBuy, 100, 2, "100", "追踪止损买入,触发价须高于当前价!"},
        {"HKFEHSIZ6", "追踪止损单", op::kBuy, 101, 2, "100", ""},
        {"HKFEHSIZ6", "追踪止损单", op::kSell, 100, 2, "100", "追踪止损卖出,触发价须低于当前价!"},
        {"HKFEHSIZ6", "追踪止损单", op::kSell, 99, 2, "100", ""},
        {"HKFEMHIZ6", "限价升势触发", op::kBuy, 105, 3, "100", "追价输入无效!"},
        // Without a last price the trigger is not held against anything.
        {"HKFEHSIZ6", "限价跌势触发", op::kBuy, 101, 2, "", ""},
        {"HKFEHSIZ6", "追踪止损单", op::kSell, 100, 2, "", ""},
    };
    // The comparisons are strict for the trailing stop: with a last price of 100 a trigger of 100
    // is refused on both sides, 101 passes for a buy and 99 for a sell. The rise trigger needs a
    // price above the last and the fall trigger one below it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.type + " " + std::to_string(c.trigger) + " last " + c.last);
        m_panel->deleteLater();
        QApplication::processEvents();
        // A fresh panel for each case, so that a last price or a trigger from the case before
        // cannot decide this one.
        makePanel();
        choose(c.key);
        // An empty last price leaves the tip as the new ticket has it, which is the state before a
        // first quote.
        if (*c.last != 0) {
            setLast(c.last);
        }
        // The type comes before the values, since choosing it brings up the trigger and chase rows
        // and fills in their defaults.
        chooseType(QString::fromUtf8(c.type));
        side(c.side);
        cell(op::kTrigger)->setIntValue(static_cast<int>(c.trigger));
        // For MHIZ6 the chase of 3 is not a multiple of the tick 5, while its trigger of 105 lies
        // above the last price of 100 and fits the tick. The chase is therefore the one reason for
        // the refusal.
        cell(op::kChase)->setIntValue(static_cast<int>(c.chase));
        if (m_ticket->getCurrentInstrument()->price_tick() == 5) {
            cell(op::kChase)->setIntValue(3);
        }
        bool passed = false;
        const QStringList texts = checkOrderTexts(&passed);
        if (*c.message == 0) {
            EXPECT_TRUE(passed) << texts.join(QLatin1Char('|')).toStdString();
            // A pass has to be silent too: no box may have come up on the way.
            EXPECT_TRUE(texts.isEmpty());
        } else {
            EXPECT_FALSE(passed);
            // The whole list is compared, so exactly one box is expected and not the right one
            // among others.
            EXPECT_EQ(texts, QStringList(QString::fromUtf8(c.message)));
        }
    }
}

TEST_F(FutureTicketTest, AnOptionPriceFarFromTheLastAsksFirst)
{
    futuresAccount(true);
    makePanel();
    choose("HKFEHSI23000L6");
    setLast("100");
    side(op::kBuy);
    const QString question = QStringLiteral("委托价格偏离市场价格超过3倍, 是否确认仍要送出？");
    // The limits are a third and three times the last price. With 100 as the last, 100 / 34 = 2.94
    // and 299 / 100 = 2.99 are inside.
    for (int price : {34, 100, 299}) {
        cell(op::kPrice)->setIntValue(price);
        bool passed = false;
        EXPECT_EQ(checkOrderTexts(&passed), QStringList()) << price;
        EXPECT_TRUE(passed) << price;
    }
    // Just outside on both sides: 100 / 33 = 3.03 and 301 / 100 = 3.01.
    for (int price : {33, 301}) {
        cell(op::kPrice)->setIntValue(price);
        // Starts as the opposite of what is expected, so the check below shows that the call
        // really set it.
        bool passed = true;
        // No: refused; OK: it goes.
        EXPECT_EQ(checkOrderTexts(&passed, 1), QStringList(question)) << price;
        EXPECT_FALSE(passed) << price;
        // The same order once more, this time answered with the first button: it asks again, since
        // the earlier answer is not remembered.
        EXPECT_EQ(checkOrderTexts(&passed, 0), QStringList(question)) << price;
        EXPECT_TRUE(passed) << price;
    }
    // The cell still holds 301, which was asked about a moment ago, so the silence that follows
    // comes from the setting.
    norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->setOptionPriceCheck(0);
    bool passed = false;
    EXPECT_TRUE(checkOrderTexts(&passed).isEmpty());
    EXPECT_TRUE(passed);
    // A futures contract is never asked.
    norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem()->setOptionPriceCheck(1);
    choose("HKFEHSIZ6");
    setLast("100");
    // Ten times the last price, far beyond the limit that an option would be asked about.
    cell(op::kPrice)->setIntValue(1000);
    EXPECT_TRUE(checkOrderTexts(&passed).isEmpty());
    EXPECT_TRUE(passed);
}

TEST_F(FutureTicketTest, ANewInstrumentClosesOnlyAShownForm)
{
    futuresAccount(true);
    makePanel();
    // A result on the mask stays, and a hidden form sends no answer up.
    m_panel->resultView()->show();
    // Building the panel may have sent messages of its own; from here on the list holds only what
    // the new instrument causes.
    m_host->clear();
    m_panel->handleMsg(norva::pylon::uicore::msg::MsgCodeTyped, 0, 0, QStringLiteral("HKFE|HSIZ6"), nullptr);
    EXPECT_TRUE(m_panel->resultView()->isVisible());
    // A form that is not shown has nothing to answer, so closing it without looking would send a
    // refusal for an order nobody was confirming.
    EXPECT_TRUE(m_host->of(norva::pylon::ui::CTradeFormWidget::kFormMsg).empty());
    // A shown form is closed: its answer 0 goes up and the form goes.
    m_panel->resultView()->hide();
    // The form is shown directly, without an order behind it, since only its closing is tested.
    m_panel->confirmForm()->show();
    m_panel->handleMsg(norva::pylon::uicore::msg::MsgCodeLineEdit, 0, 0, QStringLiteral("HKFE|HHIZ6"), nullptr);
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    const auto answers = m_host->of(norva::pylon::ui::CTradeFormWidget::kFormMsg);
    // Exactly one answer: a second one would be taken as the answer to a later form.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front().w, 0u);
}

TEST_F(FutureTicketTest, ResultsOfRequestsAndPushes)
{
    auto error = std::make_shared<norva::base::ErrorMsg>();
    error->set_err_type(197);
    // The gateway's text comes without a full stop and the tip adds one, as the expected detail
    // shows.
    error->set_err_msg("下单通道繁忙");
    // With a type of 0 the error's own type decides. 197 is none of the three known failures, so
    // the heading is the general one.
    CFutureTipContent tip = futureTipContent(nullptr, error, 0);
    EXPECT_EQ(tip.heading, QStringLiteral("未知失败！"));
    EXPECT_EQ(tip.detail, QStringLiteral("下单通道繁忙。"));
    EXPECT_EQ(tip.title, QStringLiteral("系统警告"));
    EXPECT_TRUE(tip.values.isEmpty());
    for (const auto& [type, heading] : std::vector<std::pair<int, const char*>>{{191, "委托失败！"}, {193, "撤单失败！"}, {195, "改单失败！"}}) {
        // Error type and notification type agree here; a later case passes 0 for the second and
        // gets its heading from the error alone.
        error->set_err_type(static_cast<std::uint64_t>(type));
        EXPECT_EQ(futureTipContent(nullptr, error, type).heading, QString::fromUtf8(heading));
    }
    // The client's own time-out (code 1): a new order's state is unknown, never a failure; an
    // unanswered cancel or modify stays told as failed.
    auto unanswered = std::make_shared<norva::base::ErrorMsg>();
    // Id 1 with the same three types: only the new order, 191, changes its heading and icon,
    // because it may have reached the market although no answer came.
    unanswered->set_err_id(1);
    unanswered->set_err_msg("委托状态未知，请查询委托");
    for (const auto& [type, heading, icon] :
         std::vector<std::tuple<int, const char*, const char*>>{{191, "委托结果未知！", "img_global_msg_dialog_warning"},
                                                                {193, "撤单失败！", "norva_ico_fail"},
                                                                {195, "改单失败！", "norva_ico_fail"}}) {
        unanswered->set_err_type(static_cast<std::uint64_t>(type));
        const CFutureTipContent told = futureTipContent(nullptr, unanswered, type);
        EXPECT_EQ(told.heading, QString::fromUtf8(heading)) << type;
        EXPECT_EQ(told.icon, QString::fromUtf8(icon)) << type;
        EXPECT_EQ(told.detail, QStringLiteral("委托状态未知，请查询委托。")) << type;
    }

    auto order = std::make_shared<esunny::FutureOrderInfo>();
    order->set_exchange(norva::trade::common::HKFE);
    order->set_instr_code("HHIZ6");
    order->set_precision(2);
    order->set_direct(esunny::BUY);
    order->set_order_type(static_cast<esunny::OrderTypeType>(2));
    // 115 at precision 2 has to appear as 1.15.
    order->set_price(115);
    order->set_vol(2);
    order->set_state(esunny::FAIL);
    order->set_error_text("<b>资金不足</b>");
    tip = futureTipContent(order, nullptr, 191);
    EXPECT_EQ(tip.heading, norva::pylon::tradehelper::getOrderStatusText(12));
    // The order's own error text is expected unchanged, with no full stop added to it as there is
    // to a gateway error.
    EXPECT_EQ(tip.detail, QStringLiteral("<b>资金不足</b>"));
    EXPECT_EQ(tip.icon, QStringLiteral("img_global_msg_dialog_warning"));
    // Five rows for an order's result, led by the instruction; the failed cancel below has four
    // and starts with the code. The values are keyed by meaning, 0 for the code, 1 the side, 2 the
    // price and 3 the quantity.
    ASSERT_EQ(tip.rows.size(), 5);
    EXPECT_EQ(tip.rows.first().first, QStringLiteral("指令:"));
    const auto hhi = m_dataCenter->getContractData()->findInstrumentByKey("HKFE_HHIZ6");
    ASSERT_TRUE(hhi);
    // Which of the two codes is shown depends on a rule about the contract, so the expectation
    // asks the same rule and does not fix one of them.
    EXPECT_EQ(tip.values.value(0), norva::pylon::tradehelper::isShowInternalCode(hhi) ? QStringLiteral("HHIZ6I")
                                                                                      : QStringLiteral("HHIZ6"));
    EXPECT_EQ(tip.values.value(1), QStringLiteral("买入"));
    EXPECT_EQ(tip.values.value(2), QStringLiteral("1.15"));
    EXPECT_EQ(tip.values.value(3), QStringLiteral("2"));
    // A failed cancel names its order: the gateway's words and the order's rows.
    auto timedOut = std::make_shared<norva::base::ErrorMsg>();
    timedOut->set_err_type(193);
    timedOut->set_err_msg("已超时");
    // The notification type is 0 again, so 撤单失败！ comes from the error's type 193. The order still
    // supplies the rows, although its own state is a failure as well.
    tip = futureTipContent(order, timedOut, 0);
    EXPECT_EQ(tip.heading, QStringLiteral("撤单失败！"));
    EXPECT_EQ(tip.detail, QStringLiteral("已超时。"));
    EXPECT_EQ(tip.title, QStringLiteral("系统警告"));
    EXPECT_EQ(tip.icon, QStringLiteral("norva_ico_fail"));
    ASSERT_EQ(tip.rows.size(), 4);
    EXPECT_EQ(tip.rows.first().first, QStringLiteral("代码:"));
    EXPECT_EQ(tip.values.value(1), QStringLiteral("买入"));
    EXPECT_EQ(tip.values.value(2), QStringLiteral("1.15"));
    EXPECT_EQ(tip.values.value(3), QStringLiteral("2"));

    // The same record goes on with a new state, type and price, so each step below depends on what
    // the steps before it have set.
    order->set_state(esunny::QUEUED);
    order->set_order_type(static_cast<esunny::OrderTypeType>(17));
    tip = futureTipContent(order, nullptr, 191);
    EXPECT_EQ(tip.heading, QStringLiteral("委托已经提交成功"));
    EXPECT_EQ(tip.title, QStringLiteral("消息提示"));
    EXPECT_FALSE(tip.values.contains(2)) << "a conditional order shows no price";
    // Market orders carry no price: 市价 for each kind, HKFE's 竞价市价单 too, never a 0.
    for (int type : {1, 3, 11}) {
        order->set_order_type(static_cast<esunny::OrderTypeType>(type));
        order->set_price(0);
        // Both the answer to a new order and the answer to a cancel have to put the word there,
        // for each of the three market types.
        for (int reply : {191, 8}) {
            EXPECT_EQ(futureTipContent(order, nullptr, reply).values.value(2), QStringLiteral("市价")) << type;
        }
    }
    // A fill the gateway gives no price shows no 价格 row; a priced one its price.
    auto unpriced = std::make_shared<esunny::MatchInfo>();
    unpriced->set_exchange(norva::trade::common::HKFE);
    unpriced->set_instr_code("HSIZ6");
    unpriced->set_direct(esunny::BUY);
    unpriced->set_vol(1);
    tip = futureTipContent(unpriced, nullptr, 261);
    EXPECT_FALSE(tip.values.contains(2)) << tip.values.value(2).toStdString();
    // One row fewer than with a price: code, side and quantity remain.
    EXPECT_EQ(tip.rows.size(), 3);
    unpriced->set_price(19870);
    EXPECT_EQ(futureTipContent(unpriced, nullptr, 261).values.value(2), QStringLiteral("19870"));
    order->set_order_type(static_cast<esunny::OrderTypeType>(1));
    // The order is a market order again and only the notification type changes: 8 reports a cancel
    // and 9 a modification.
    EXPECT_EQ(futureTipContent(order, nullptr, 8).values.value(2), QStringLiteral("市价"));
    EXPECT_EQ(futureTipContent(order, nullptr, 8).heading, QStringLiteral("撤单响应成功"));
    EXPECT_EQ(futureTipContent(order, nullptr, 9).heading, QStringLiteral("改单响应成功"));

    // On the panel: 191 shows the result view, 261 the popup, the others nothing.
    futuresAccount(true);
    makePanel();
    // The notification goes into the panel's slot directly, so no gateway is needed. The event
    // round after it lets a queued display come up.
    m_panel->slotOrerNotify(order, nullptr, 191);
    QApplication::processEvents();
    EXPECT_TRUE(m_panel->resultView()->isVisible());
    // Hidden so that the next check shows whether the fill opened it again.
    m_panel->resultView()->hide();
    auto fill = std::make_shared<esunny::MatchInfo>();
    fill->set_exchange(norva::trade::common::HKFE);
    fill->set_instr_code("HSIZ6");
    fill->set_direct(esunny::SELL);
    fill->set_price(23150);
    fill->set_vol(2);
    m_panel->slotOrerNotify(fill, nullptr, 261);
    QApplication::processEvents();
    EXPECT_FALSE(m_panel->resultView()->isVisible());
    // Returns the shared popup if there is one, and it may be null, so it is checked before use.
    auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->contentTitleText()->text(), QStringLiteral("您的委托订单已成交"));
    // The popup is shared, so it is hidden before the loop, which needs both views closed to
    // notice one that opens.
    popup->hide();
    for (int type : {192, 194, 260}) {
        m_panel->slotOrerNotify(order, nullptr, type);
        QApplication::processEvents();
        EXPECT_FALSE(m_panel->resultView()->isVisible()) << type;
        EXPECT_FALSE(popup->isVisible()) << type;
    }
}

// A decoded field as text, whether the stand-in wrote it as a number or a string.
std::string field(const json& object, const char* name)
{
    // A missing field gives an empty text, so a comparison fails with a readable message instead
    // of throwing.
    if (!object.is_object() || !object.contains(name)) {
        return std::string();
    }
    const json& value = object[name];
    // A number is written out as its digits, so 23150 and "23150" compare alike.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The stand-in's decoded InsertOrderReq of the nth carrier, and its bytes.
struct Sent
{
    json inner;
    // The serialised request as hex digits, which have to go through fromHex before they are
    // parsed.
    std::string data;
};

class FutureTicketWireTest : public FutureTicketTest
{
protected:
    void loginOms()
    {
        startClients();
        // Added as logged out, so that the wait below can only end through the login that runs
        // over the wire.
        futuresAccount(true, false);
        m_oms->DoInitLogin("F1001", kPassword, std::string());
        ASSERT_TRUE(waitFor([&] { return m_dataCenter->getAccount("F1001")->getAccountInfo()->is_login(); }));
        m_dataCenter->setCurrentAccount(std::string("F1001"));
        // The panel is built after the login, so it starts with an account that can already trade.
        makePanel();
        // In this mode a press opens the confirmation form instead of sending at once, and
        // confirm() relies on that form.
        m_ticket->setPlaceOrderMode(true);
    }

    void placeLimit(const char* key, int price, int quantity, int sideId)
    {
        choose(key);
        // The type is set before the price, because the price row belongs to the limit order and
        // the change may refill the cells.
        chooseType(QStringLiteral("限价单"));
        cell(op::kPrice)->setIntValue(price);
        cell(op::kQuantity)->setIntValue(quantity);
        press(sideId);
    }

    void confirm(bool answered = true)
    {
        // A failed ASSERT leaves this helper only; the caller goes on and then fails on the
        // missing request.
        ASSERT_TRUE(m_panel->confirmForm()->isVisible());
        QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
        QApplication::processEvents();
        // For callers that expect no answer, or that want to look at the request before dealing
        // with the answer themselves.
        if (!answered) {
            return;
        }
        // The gateway's answer takes the mask's place; the next form comes after it.
        ASSERT_TRUE(waitFor([&] { return m_panel->resultView()->isVisible(); }, 20000));
        // The result view covers the panel like the form does, so it has to go before the next
        // press can reach the ticket.
        m_panel->resultView()->hide();
        // The fill's popup too, which lies over the panel.
        QTest::qWait(200);
        // Not each order is filled, so the popup may not exist.
        if (auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing()) {
            popup->hide();
        }
    }

    Sent omsOrder(size_t index)
    {
        // The index counts the insert requests of this test from 0. The wait covers the way over
        // the wire, and a time-out gives an empty Sent.
        const json sent = m_omsPeer->waitCarrier("cmd", "INSERT_ORDER_REQ", index, 20000);
        return sent.is_object() ? Sent{sent["inner"], sent["carrier"].value("data", "")} : Sent{};
    }
};

TEST_F(FutureTicketWireTest, ALimitBuyGoesOutAsShownAndOnce)
{
    loginOms();
    placeLimit("HKFEHSIZ6", 23150, 2, op::kBuy);
    // A price clicked while the form is open does not change what goes out.
    m_panel->setPrice(QStringLiteral("23160"));
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    // A double click and one more click on the same button: a form that sent on each of them would
    // place several orders.
    QTest::mouseDClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    const Sent sent = omsOrder(0);
    ASSERT_TRUE(sent.inner.is_object());
    // The price is the 23150 of the moment the form opened, not the 23160 clicked afterwards.
    EXPECT_EQ(field(sent.inner, "price"), "23150");
    EXPECT_EQ(field(sent.inner, "vol"), "2");
    EXPECT_EQ(field(sent.inner, "direct"), "BUY");
    EXPECT_EQ(field(sent.inner, "order_type"), "LIMIT");
    EXPECT_EQ(field(sent.inner, "is_add_one"), "Y");
    EXPECT_EQ(field(sent.inner, "account"), "F1001");
    // The exchange's internal code, not the HSIZ6 that the ticket shows.
    EXPECT_EQ(field(sent.inner, "instr_code"), "HSIZ6I");
    EXPECT_EQ(field(sent.inner, "session_id"), "9001");
    // Time for a second request to arrive, since the count below proves nothing if it is taken too
    // early.
    QTest::qWait(500);
    EXPECT_EQ(m_omsPeer->carriers("cmd", "INSERT_ORDER_REQ").size(), 1u) << "one order however often OK was pressed";
    // The account is linked to the OMS, so nothing may go out on the socket.io road as well.
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "INSERT_ORDER_REQ").empty());
    // protoc reads the captured bytes the same way.
    {
        // protoc reads a binary message from its standard input, so the bytes go through a file
        // that is connected to it.
        QTemporaryFile bytes;
        ASSERT_TRUE(bytes.open());
        bytes.write(QByteArray::fromHex(QByteArray::fromStdString(sent.data)));
        // The file is opened again by its name, so what is still buffered has to be written out
        // first.
        bytes.flush();
        QProcess protoc;
        protoc.setStandardInputFile(bytes.fileName());
        // Both directories are import roots, because the trade messages may draw on types from the
        // other folder. The message is named with its package, as --decode requires.
        protoc.start(QStringLiteral("protoc"),
                     {QStringLiteral("-I" NORVA_SOURCE_DIR "/proto/Trade/esunny"), QStringLiteral("-I" NORVA_SOURCE_DIR "/proto/quote"),
                      QStringLiteral("--decode=norva.trade_gateway.InsertOrderReq"), QStringLiteral("trade_msg_def.proto")});
        ASSERT_TRUE(protoc.waitForFinished(30000));
        const QString decoded = QString::fromUtf8(protoc.readAllStandardOutput());
        // These are lines of protobuf's text form: enums appear by name without quotes and strings
        // with them.
        for (const char* line : {"price: 23150", "vol: 2", "direct: BUY", "order_type: LIMIT", "is_add_one: \"Y\"",
                                 "vol_cond_type: ALL_VOL"}) {
            EXPECT_TRUE(decoded.contains(QString::fromLatin1(line))) << line << "\n" << decoded.toStdString();
        }
    }
    EXPECT_EQ(field(sent.inner, "vol_cond_type"), "ALL_VOL");
    // The answer and its pushes: the result view tells, the fill comes as the popup.
    ASSERT_TRUE(waitFor([&] { return m_panel->resultView()->isVisible(); }, 20000));
}

TEST_F(FutureTicketWireTest, TriggersSpreadsAndTheSocketIoGateway)
{
    loginOms();
    // 限价跌势触发: order type 17 with mode 1.
    choose("HKFEHSIZ6");
    chooseType(QStringLiteral("限价跌势触发"));
    cell(op::kTrigger)->setIntValue(23100);
    cell(op::kChase)->setIntValue(2);
    press(op::kSell);
    confirm();
    Sent sent = omsOrder(0);
    ASSERT_TRUE(sent.inner.is_object());
    // The type chosen on the ticket is split over two fields: SO says that it is conditional, and
    // the mode says that the trigger waits for a fall.
    EXPECT_EQ(field(sent.inner, "order_type"), "SO");
    EXPECT_EQ(field(sent.inner, "mode"), "1");
    EXPECT_EQ(field(sent.inner, "stop_price"), "23100");

    // The over-price switch: three ticks of 1 on a buy.
    chooseType(QStringLiteral("限价单"));
    // The button is a switch: this message opens the extra row and the same message further down
    // closes it.
    m_ticket->handleMsg(5, COderParamPanelHKFutureLogined::kSpreadButton, 0, QString(), nullptr);
    ASSERT_TRUE(rowShown(op::kSpread));
    cell(op::kSpread)->setIntValue(3);
    cell(op::kPrice)->setIntValue(23150);
    press(op::kBuy);
    confirm();
    sent = omsOrder(1);
    // 23150 + 3 ticks * 1 = 23153: a buy goes out above the typed price, while the price cell
    // keeps what was typed.
    EXPECT_EQ(field(sent.inner, "price"), "23153");
    m_ticket->handleMsg(5, COderParamPanelHKFutureLogined::kSpreadButton, 0, QString(), nullptr);
    EXPECT_FALSE(rowShown(op::kSpread));

    // A trigger of 1.15 at precision 2.
    choose("HKFEHHIZ6");
    chooseType(QStringLiteral("限价升势触发"));
    // 1.15 * 100 is just under 115 in a double, so the conversion has to round; cutting it off
    // would send 114.
    cell(op::kTrigger)->setDoubleValue(1.15);
    cell(op::kChase)->setDoubleValue(0.02);
    press(op::kBuy);
    confirm();
    sent = omsOrder(2);
    EXPECT_EQ(field(sent.inner, "stop_price"), "115");
    EXPECT_EQ(field(sent.inner, "precision"), "2");
    // Kept to be compared with the request that goes over the other gateway.
    const std::string omsBytes = sent.data;

    // The account off the OMS link: the same request reaches the socket.io gateway.
    m_dataCenter->getAccount("F1001")->getAccountInfo()->mutable_future()->set_is_connect_gts(false);
    // Logged out by hand together with the link flag, so that the wait for is_login below shows
    // the second login and not the first.
    m_dataCenter->getAccount("F1001")->getAccountInfo()->set_is_login(false);
    // The second client speaks to the socket.io gateway; its login request is awaited there before
    // the account's state is looked at.
    m_zhongTai->DoInitLogin("F1001", kPassword, std::string());
    ASSERT_TRUE(waitFor([&] { return !m_trade->carriers("cmd /futures", "LOGIN_REQ").empty(); }, 20000));
    ASSERT_TRUE(waitFor([&] { return m_dataCenter->getAccount("F1001")->getAccountInfo()->is_login(); }, 20000));
    QTest::qWait(500);
    // The ticket has not been touched since the last order, so this press has to build the same
    // request.
    press(op::kBuy);
    confirm();
    const json viaSio = m_trade->waitCarrier("cmd /futures", "INSERT_ORDER_REQ", 0, 20000);
    ASSERT_TRUE(viaSio.is_object());
    esunny::InsertOrderReq oms;
    esunny::InsertOrderReq sio;
    // Both captures are parsed back into messages, so one field can be cleared before the rest is
    // compared.
    ASSERT_TRUE(oms.ParseFromString(QByteArray::fromHex(QByteArray::fromStdString(omsBytes)).toStdString()));
    ASSERT_TRUE(sio.ParseFromString(
        QByteArray::fromHex(QByteArray::fromStdString(viaSio["carrier"].value("data", ""))).toStdString()));
    // The same fields but for the moment it was built.
    oms.clear_local_time();
    sio.clear_local_time();
    // Comparing the serialised forms covers each field, including those that no check names; the
    // texts are printed only if they differ.
    EXPECT_EQ(oms.SerializeAsString(), sio.SerializeAsString()) << oms.DebugString() << "\n" << sio.DebugString();
    // The three orders from before the switch. A fourth would mean that the last one went out on
    // both roads.
    EXPECT_EQ(m_omsPeer->carriers("cmd", "INSERT_ORDER_REQ").size(), 3u);
}

TEST_F(FutureTicketWireTest, ModifyAfterAFillIsRefusedAndCancelSendsTheRowsOrder)
{
    loginOms();
    const auto store = m_dataCenter->getAccount("F1001");
    // A working order as the gateway would report it, filed by hand, so the test does not have to
    // place one first.
    auto working = std::make_shared<esunny::FutureOrderInfo>();
    working->set_account("F1001");
    working->set_exchange(norva::trade::common::HKFE);
    working->set_instr_code("HSIZ6");
    working->set_order_no("OMS-77");
    working->set_order_type(static_cast<esunny::OrderTypeType>(2));
    working->set_direct(esunny::BUY);
    working->set_price(23000);
    working->set_vol(1);
    working->set_state(esunny::QUEUED);
    store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "OMS-77", working);
    // The login status is announced again so that the pending page takes in the order filed
    // directly into the store.
    emit m_oms->sigLoginStatus(norva::pylon::bussiness::IAS_LOGGED_IN, QString());
    auto* pending = m_panel->tabPage()->pendingOrderPage();
    ASSERT_TRUE(waitFor([&] { return m_panel->tabPage()->pendingOrderModel() != nullptr &&
                                     m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-77")); }));
    // The shared pointer keeps the row alive after the model drops it below, as its address has
    // been handed to the panel.
    const auto row = std::dynamic_pointer_cast<CPendingOrderData>(m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-77")));
    ASSERT_TRUE(row);
    (void)pending;

    // Modify: the ticket takes the order, then it is filled before 修改 is confirmed.
    m_panel->handleMsg(5000020, 17, 0, QStringLiteral("FUTURES"), static_cast<norva::pylon::uicore::IBaseHpfTableData*>(row.get()));
    EXPECT_TRUE(m_ticket->isModifyMode());
    // A copy and not a change in place: the ticket and the row go on holding the old record, as
    // they would when a push arrives.
    auto finished = std::make_shared<esunny::FutureOrderInfo>(*working);
    finished->set_state(esunny::FINISHED);
    store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "OMS-77", finished);
    ASSERT_TRUE(waitFor([&] { return !m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-77")); }));
    press(op::kModify);
    // No request goes out here, so there is no answer to wait for.
    confirm(false);
    auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentTitleText()->text(), QStringLiteral("订单已成交，改单失败"));
    popup->hide();
    EXPECT_FALSE(m_ticket->isModifyMode());
    // The buy button is back in place of the modify button, so the ticket is ready for a new order
    // after the refusal.
    EXPECT_TRUE(m_ticket->ticketPage()->getButton(op::kBuy)->isVisibleTo(m_ticket));
    QTest::qWait(300);
    // The store already knows that the order is finished, so the request is stopped before the
    // wire and not left to the gateway to refuse.
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "MOD_ORDER_REQ").empty());

    // Cancel from a row: the form stays until OK, then that row's order goes.
    auto second = std::make_shared<esunny::FutureOrderInfo>(*working);
    second->set_order_no("OMS-78");
    store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "OMS-78", second);
    ASSERT_TRUE(waitFor([&] { return m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-78")) != nullptr; }));
    const auto cancelRow = m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-78"));
    m_panel->handleMsg(5000021, 18, 0, QStringLiteral("FUTURES"), cancelRow.get());
    QTest::qWait(300);
    EXPECT_TRUE(m_panel->confirmForm()->isVisible());
    // The form alone sends nothing; the pause before this check would have let a premature request
    // arrive.
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "CANCEL_ORDER_REQ").empty());
    confirm(false);
    const json cancel = m_omsPeer->waitCarrier("cmd", "CANCEL_ORDER_REQ", 0, 20000);
    ASSERT_TRUE(cancel.is_object());
    // The number comes from the row that was passed in.
    EXPECT_EQ(cancel["inner"].value("order_no", ""), "OMS-78");
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
}

using norva::test::boxesWhile;

// What a modify loads is the order's: the trader's T+1, validity and order type come back for the
// next new order, and a quantity of 0 stays 0, is refused and sends nothing.
TEST_F(FutureTicketWireTest, AModifyLeavesTheNextOrderAsTheTraderSetIt)
{
    loginOms();
    const auto store = m_dataCenter->getAccount("F1001");
    auto working = std::make_shared<esunny::FutureOrderInfo>();
    working->set_account("F1001");
    working->set_exchange(norva::trade::common::HKFE);
    working->set_instr_code("HSIZ6");
    working->set_order_no("OMS-81");
    working->set_order_type(static_cast<esunny::OrderTypeType>(2));
    working->set_direct(esunny::BUY);
    working->set_price(23000);
    working->set_vol(1);
    // Validity 0 and T+1 off are the opposite of what the trader sets below, so a value left
    // behind by the loaded order can be seen.
    working->set_time_in_force(static_cast<esunny::TimeInForceType>(0));
    working->set_is_add_one("N");
    working->set_state(esunny::QUEUED);
    store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "OMS-81", working);
    // A second order with the same content, used for the cancel that is opened and then dropped.
    store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "OMS-82", [&] {
        auto copy = std::make_shared<esunny::FutureOrderInfo>(*working);
        copy->set_order_no("OMS-82");
        return copy;
    }());
    emit m_oms->sigLoginStatus(norva::pylon::bussiness::IAS_LOGGED_IN, QString());
    ASSERT_TRUE(waitFor([&] { return m_panel->tabPage()->pendingOrderModel() != nullptr &&
                                     m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-82")); }));
    choose("HKFEHSIZ6");
    // The trader's own choice, validity 1, which has to survive both the modify and the dropped
    // cancel.
    chooseValidity(1);
    auto* tPlusOne = qobject_cast<norva::pylon::uicore::CCheckBox*>(m_ticket->ticketPage()->getParamCell(op::kTPlusOne));
    ASSERT_NE(tPlusOne, nullptr);
    // T+1 is on by default here; the test needs it on, as the loaded order turns it off.
    ASSERT_TRUE(tPlusOne->isChecked());

    const auto row = m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-81"));
    m_panel->handleMsg(5000020, 17, 0, QStringLiteral("FUTURES"), static_cast<norva::pylon::uicore::IBaseHpfTableData*>(row.get()));
    ASSERT_TRUE(m_ticket->isModifyMode());
    EXPECT_FALSE(tPlusOne->isChecked()) << "the loaded order's own T+1";
    // While the order is loaded, the ticket shows that order's validity and not the trader's.
    EXPECT_EQ(m_ticket->validityList()->currentData().toInt(), 0);
    cell(op::kPrice)->setIntValue(23010);
    press(op::kModify);
    confirm(false);
    ASSERT_TRUE(m_omsPeer->waitCarrier("cmd", "MOD_ORDER_REQ", 0, 20000).is_object());
    EXPECT_FALSE(m_ticket->isModifyMode());
    // The choices are back once the modify has been sent, without waiting for the gateway's
    // answer.
    EXPECT_TRUE(tPlusOne->isChecked());
    EXPECT_EQ(m_ticket->validityList()->currentData().toInt(), 1);
    QTest::qWait(300);
    // The answer may come during the pause and cover the panel; whether it has done so does not
    // matter for this test.
    if (m_panel->resultView()->isVisible()) {
        m_panel->resultView()->hide();
    }

    // A cancel shown and not confirmed gives the choices back too.
    chooseType(QStringLiteral("竞价市价单"));
    const auto other = m_panel->tabPage()->pendingOrderModel()->findRow(QStringLiteral("OMS-82"));
    m_panel->handleMsg(5000021, 18, 0, QStringLiteral("FUTURES"), other.get());
    QTest::qWait(200);
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    // The ticket now shows the type of the order to be cancelled, 2 for the limit order, instead
    // of the 竞价市价单 chosen before.
    EXPECT_EQ(m_ticket->orderTypeList()->currentData(Qt::UserRole).toInt(), 2);
    QTest::mouseClick(m_panel->confirmForm()->cancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    // Type 1 is the trader's 竞价市价单 again, so closing the form without OK restores the ticket as a
    // sent request does.
    EXPECT_EQ(m_ticket->orderTypeList()->currentData(Qt::UserRole).toInt(), 1);
    EXPECT_TRUE(tPlusOne->isChecked());
    EXPECT_EQ(m_ticket->validityList()->currentData().toInt(), 1);
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "CANCEL_ORDER_REQ").empty());

    // The next new order goes out with the trader's T+1.
    chooseType(QStringLiteral("限价单"));
    cell(op::kPrice)->setIntValue(23150);
    cell(op::kQuantity)->setIntValue(2);
    press(op::kBuy);
    confirm(false);
    // Index 0, because the modify went out under its own command and this is the first insert of
    // the test.
    const Sent sent = omsOrder(0);
    ASSERT_TRUE(sent.inner.is_object());
    EXPECT_EQ(field(sent.inner, "is_add_one"), "Y");
    // GTC is how the trader's validity 1 appears in the request; the loaded orders had 0.
    EXPECT_EQ(field(sent.inner, "time_codition"), "GTC");
    QTest::qWait(300);
    if (m_panel->resultView()->isVisible()) {
        m_panel->resultView()->hide();
    }

    // A typed 0 stays 0, is told at the cell and refused at 买入: no form, nothing sent.
    auto* editor = cell(op::kQuantity)->editor();
    // Selecting the old value first makes the typed key replace it; otherwise the 0 would be added
    // to the 2.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0"));
    cell(op::kQuantity)->onEditingFinished();
    EXPECT_EQ(cell(op::kQuantity)->text(), QStringLiteral("0"));
    // The press shows a box that blocks until it is answered, so it runs inside the helper that
    // collects the texts and closes the boxes.
    const QStringList refused = boxesWhile([&] { press(op::kBuy); });
    EXPECT_EQ(refused, QStringList{QStringLiteral("请输入正确的委托数量")});
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    QTest::qWait(300);
    // Still the one order from before, so the refused press has sent nothing.
    EXPECT_EQ(m_omsPeer->carriers("cmd", "INSERT_ORDER_REQ").size(), 1u);
}

// 数量 emptied by the trader stays empty: 买入 says so and no order goes; the same press with lots
// typed sends them.
TEST_F(FutureTicketWireTest, EmptiedLotsAreRefusedAndTypedOnesGo)
{
    loginOms();
    // Puts 2 lots and a price into the ticket and proves that the press works. The form is then
    // closed, so that no order has gone out before the cell is emptied.
    placeLimit("HKFEHSIZ6", 23150, 2, op::kBuy);
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    m_panel->confirmForm()->closeForm();
    auto* editor = cell(op::kQuantity)->editor();
    editor->setFocus();
    editor->selectAll();
    // Deletes the selected value, and the Tab that follows leaves the cell, which is the moment
    // when a default could be written into it.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(cell(op::kQuantity)->text(), QString()) << "no default in the emptied cell";
    QTest::qWait(200);  // past the button's click debounce
    const QStringList refused = boxesWhile([&] { press(op::kBuy); });
    EXPECT_EQ(refused, QStringList{QStringLiteral("请输入数量")});
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    QTest::qWait(300);
    // Neither the form that was closed nor the press with the empty cell has led to a request.
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "INSERT_ORDER_REQ").empty());

    editor->setFocus();
    // The cell is empty, so nothing has to be selected before typing.
    QTest::keyClicks(editor, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::qWait(200);
    press(op::kBuy);
    confirm(false);
    const Sent sent = omsOrder(0);
    ASSERT_TRUE(sent.inner.is_object());
    // The 3 lots typed last, not the 2 from the start, and the price is the one set before the
    // cell was emptied.
    EXPECT_EQ(field(sent.inner, "vol"), "3");
    EXPECT_EQ(field(sent.inner, "price"), "23150");
}

// Keys typed into a cell stay as typed and the press refuses what no order carries, by name:
// never read as another number ("-5" as 5, "1e3" as 13, twelve digits cut to nine). "-" over a
// selected value and a digit is the number typed below zero; a "-" alone at the lowest lot steps
// and stays on it.
TEST_F(FutureTicketTest, AKeyTypedIsKeptAndTheUntradableIsRefusedAtThePress)
{
    futuresAccount(true, true);
    makePanel();
    choose("HKFEHSI23000L6");
    chooseType(QStringLiteral("限价单"));
    // The cell that is typed into, the keys, the text that has to remain after leaving the cell,
    // and the box of the refusal.
    struct Case
    {
        const char* name;
        int id;
        const char* keys;
        const char* shown;
        const char* refusal;  // the first box of the press, "" none of the kind
    };
    // The texts differ with the reason: something that is not a plain number, a number out of
    // range, and a fraction of a lot are each told in their own words.
    const Case cases[] = {
        {"minus five lots", op::kQuantity, "-5", "-5", "请输入正确的委托数量"},
        {"a price of minus five", op::kPrice, "-5", "-5", "请输入正确的委托价格"},
        {"a minus at the lowest lot", op::kQuantity, "-", "1", ""},
        {"an exponent in lots", op::kQuantity, "1e3", "1e3", "请输入正确的数量"},
        {"an exponent in the price", op::kPrice, "1e3", "1e3", "请输入正确的价格"},
        {"twelve digits of lots", op::kQuantity, "123456789012", "123456789012", "请输入正确的委托数量"},
        {"half a lot", op::kQuantity, "0.5", "0.5", "数量仅支持整数"},
        {"no lot", op::kQuantity, "0", "0", "请输入正确的委托数量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cells start valid in each case, so a refusal can only come from the one typed into.
        // The 12 lots show whether a key acted on the old value.
        cell(op::kQuantity)->setIntValue(c.id == op::kQuantity ? 12 : 1);
        cell(op::kPrice)->setIntValue(850);
        // The single minus is a step down and not a text, so this case starts at the lowest lot,
        // 1, and has to stay there.
        if (c.id == op::kQuantity && std::string(c.keys) == "-") {
            cell(op::kQuantity)->setIntValue(1);
        }
        auto* editor = cell(c.id)->editor();
        editor->setFocus(Qt::MouseFocusReason);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.keys));
        // Leaving the cell is when a value could be corrected silently, so the text is compared
        // after the Tab.
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(editor->text().toStdString(), c.shown);
        if (*c.refusal != '\0') {
            bool refused = false;
            // checkOrderParam returns true when it refuses, contrary to what its name suggests.
            const QStringList texts = norva::test::boxesWhile([&] { refused = m_ticket->checkOrderParam(); });
            EXPECT_TRUE(refused);
            EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), c.refusal);
        }
    }
}

// A wheel passing over the ticket, the focus on the chart, turns none of its drop-downs (类型,
// 期限) and steps none of its cells, whichever order type shows which rows.
TEST_F(FutureTicketTest, APassingWheelTurnsNoDropDownOrCell)
{
    futuresAccount(true, true);
    makePanel();
    // A plain line edit takes the chart's place. It sits in the lower right corner of the host and
    // holds the focus while the wheel passes over the ticket.
    auto* chart = new QLineEdit(m_host.get());
    chart->setGeometry(1300, 850, 80, 24);
    chart->show();
    QApplication::setActiveWindow(m_host.get());
    // The focus only counts in an active window, so the test cannot go on before the window has
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    for (const char* type : {"限价单", "竞价市价单", "限价升势触发", "追踪止损单"}) {
        SCOPED_TRACE(type);
        choose("HKFEHSIZ6");
        chooseType(QString::fromUtf8(type));
        // A type that is not offered leaves the list without a selection, which shows as another
        // text here.
        if (m_ticket->orderTypeList()->currentText() != QString::fromUtf8(type)) {
            continue;  // not offered for the contract
        }
        const norva::test::PassingWheel wheel = norva::test::passWheelOver(m_ticket, chart);
        // A lower bound on the widgets the wheel really reached; without it a ticket that showed
        // nothing would pass too.
        EXPECT_GE(wheel.passed, 4) << "类型, 期限, 价格 and 数量 at least";
        EXPECT_TRUE(wheel.changed.isEmpty()) << wheel.changed.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_ticket->orderTypeList()->currentText(), QString::fromUtf8(type));
    }
}

// A row command of the account overview carries that page's own row: the panel brings its orders
// tab, the pending page and the same order forward, then acts on the order the row holds.
TEST_F(FutureTicketWireTest, ARowFromTheAccountOverviewLoadsItsOrder)
{
    loginOms();
    const auto store = m_dataCenter->getAccount("F1001");
    auto working = std::make_shared<esunny::FutureOrderInfo>();
    working->set_account("F1001");
    working->set_exchange(norva::trade::common::HKFE);
    working->set_instr_code("HSIZ6");
    working->set_order_no("OMS-91");
    working->set_order_type(static_cast<esunny::OrderTypeType>(2));
    working->set_direct(esunny::SELL);
    working->set_price(23040);
    working->set_vol(3);
    working->set_state(esunny::QUEUED);
    // Differs from the first order in its number and its price, so it can be told later which of
    // the two was taken.
    auto other = std::make_shared<esunny::FutureOrderInfo>(*working);
    other->set_order_no("OMS-92");
    other->set_price(23090);
    store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "OMS-91", working);
    store->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "OMS-92", other);
    emit m_oms->sigLoginStatus(norva::pylon::bussiness::IAS_LOGGED_IN, QString());
    auto* tabs = m_panel->tabPage();
    ASSERT_TRUE(waitFor([&] { return tabs->pendingOrderModel() != nullptr && tabs->pendingOrderModel()->findRow(QStringLiteral("OMS-91")) &&
                                     tabs->pendingOrderModel()->findRow(QStringLiteral("OMS-92")); }));
    const auto instrument = m_dataCenter->getContractData()->findInstrumentByKey("HKFE_HSIZ6");
    ASSERT_TRUE(instrument);
    // The overview's page is another one: its row is not of this panel's model.
    CPendingOrderData overviewRow(std::make_shared<esunny::FutureOrderInfo>(*working), instrument);
    // Cast to the interface before it becomes void*, because the receiver casts back to that
    // interface and the addresses of the two types need not be equal.
    void* row = static_cast<norva::pylon::uicore::IBaseHpfTableData*>(&overviewRow);

    // Nothing to act on: no row, or a row that holds no order.
    tabs->setCurrentPage(0);
    m_panel->onTableAction(nullptr, 0);
    auto fill = std::make_shared<esunny::MatchInfo>();
    fill->set_exchange(norva::trade::common::HKFE);
    fill->set_instr_code("HSIZ6");
    fill->set_order_no("OMS-91");
    // A deal row carries the same order number but holds no order, so the panel has to look at the
    // kind of the row and not only at its key.
    norva::pylon::ui::CTodayDealData dealRow(fill, m_dataCenter.get());
    m_panel->onTableAction(static_cast<norva::pylon::uicore::IBaseHpfTableData*>(&dealRow), 0);
    // Still on the position page chosen above: the refused actions have not even switched the tab.
    EXPECT_EQ(tabs->shownPage(), static_cast<QWidget*>(tabs->positionPage()));
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    EXPECT_FALSE(m_panel->currentOrder());

    // Modify: the ticket takes the order in modify mode, the pending page shows its row.
    m_panel->onTableAction(row, 1);
    // The action code 1 is the modify and 0 is the cancel; both bring this page to the front.
    EXPECT_EQ(tabs->shownPage(), static_cast<QWidget*>(tabs->pendingOrderPage()));
    const auto selected = std::dynamic_pointer_cast<CPendingOrderData>(tabs->currentPendingOrder());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->key(), QStringLiteral("OMS-91"));
    ASSERT_TRUE(m_panel->currentOrder());
    // The panel now holds the order it is to modify; it lets go of it again once the request has
    // been sent.
    EXPECT_EQ(m_panel->currentOrder()->order_no(), "OMS-91");
    EXPECT_TRUE(m_ticket->isModifyMode());
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    EXPECT_EQ(cell(op::kPrice)->intValue(), 23040);
    EXPECT_EQ(cell(op::kQuantity)->intValue(), 3);
    // Only the price is changed, so the request has to take the quantity of 3 from the loaded
    // order.
    cell(op::kPrice)->setIntValue(23050);
    press(op::kModify);
    confirm();
    const json modify = m_omsPeer->waitCarrier("cmd", "MOD_ORDER_REQ", 0, 20000);
    ASSERT_TRUE(modify.is_object());
    EXPECT_EQ(modify["inner"].value("order_no", ""), "OMS-91");
    // A modify nests the new order values in orderReq, while the number of the order to be changed
    // stands beside it.
    EXPECT_EQ(field(modify["inner"]["orderReq"], "price"), "23050");
    EXPECT_EQ(field(modify["inner"]["orderReq"], "vol"), "3");
    EXPECT_FALSE(m_ticket->isModifyMode());
    EXPECT_FALSE(m_panel->currentOrder());

    // Cancel: the form shows the order until OK, then that order goes, not the one selected before.
    CPendingOrderData otherRow(std::make_shared<esunny::FutureOrderInfo>(*other), instrument);
    // The first order is selected on purpose, so that a cancel which used the selection would take
    // the wrong one.
    tabs->selectPendingOrder(QStringLiteral("OMS-91"));
    m_panel->onTableAction(static_cast<norva::pylon::uicore::IBaseHpfTableData*>(&otherRow), 0);
    EXPECT_EQ(tabs->shownPage(), static_cast<QWidget*>(tabs->pendingOrderPage()));
    EXPECT_EQ(tabs->currentPendingOrder()->key(), QStringLiteral("OMS-92"));
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    EXPECT_EQ(m_panel->confirmForm()->action(), 18);
    ASSERT_TRUE(m_panel->confirmForm()->confirmedOrderReq());
    // 23090 is the price of OMS-92; OMS-91 was filed with 23040, so the form is shown to hold the
    // right order.
    EXPECT_EQ(m_panel->confirmForm()->confirmedOrderReq()->price(), 23090);
    EXPECT_FALSE(m_ticket->isModifyMode());
    QTest::qWait(300);
    EXPECT_TRUE(m_omsPeer->carriers("cmd", "CANCEL_ORDER_REQ").empty());
    // The request is checked directly afterwards, so the helper does not wait for the result view.
    confirm(false);
    const json cancel = m_omsPeer->waitCarrier("cmd", "CANCEL_ORDER_REQ", 0, 20000);
    ASSERT_TRUE(cancel.is_object());
    EXPECT_EQ(cancel["inner"].value("order_no", ""), "OMS-92");
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    // The stand-in's CANCELED push takes the row away.
    EXPECT_TRUE(waitFor([&] { return !tabs->pendingOrderModel()->findRow(QStringLiteral("OMS-92")); }, 20000));
    EXPECT_EQ(m_omsPeer->carriers("cmd", "CANCEL_ORDER_REQ").size(), 1u);
}

}  // namespace

namespace {

using norva::pylon::ui::CAccountInfoWidget;

// Equity and margin are scaled integers at precision 2, so 4500000 is 45,000.00.
std::shared_ptr<esunny::FutureBalance> balance(int currency, std::int64_t equity, std::int64_t margin)
{
    auto record = std::make_shared<esunny::FutureBalance>();
    record->set_account("F1001");
    record->set_currency(static_cast<norva::trade::common::CurrencyType>(currency));
    record->set_precision(2);
    record->set_equity(equity);
    record->set_initial_margin(margin);
    return record;
}

// Builds an account record with one entry for each zone. What is available is set to half the
// equity and the risk rate to 0.25, so each figure on the bar can be traced to its entry.
std::shared_ptr<dc::CAccountInfo> accountRecord(const char* number, std::vector<std::pair<const char*, double>> zones)
{
    auto info = std::make_shared<dc::CAccountInfo>();
    info->set_tradeaccountnumber(number);
    info->set_type("FUTURES");
    info->set_status("OPEN");
    info->set_is_login(true);
    for (const auto& [zone, equity] : zones) {
        auto* entry = info->mutable_future()->add_total_info();
        entry->set_zone(zone);
        entry->set_equity(equity);
        entry->set_max_available(equity / 2);
        entry->set_risk_rate(0.25);
    }
    return info;
}

TEST_F(FutureTicketTest, TheSummaryBarShowsTheCurrentFuturesAccountsViews)
{
    futuresAccount(true);
    const auto store = m_dataCenter->getAccount("F1001");
    const int type = dc::recordTypeId<esunny::FutureBalance>();
    // The key tells the sum from the single currency, since both records carry the same currency
    // number. The risk rate is 4500000 / 1500000 = 300.00%.
    store->setData(type, "HKDSum", balance(3, 4500000, 1500000));
    store->setData(type, "HKD", balance(3, 3000000, 1000000));
    store->setData(type, "USD", balance(2, 100000, 0));
    CAccountInfoWidget bar(nullptr, services());
    bar.resize(240, 300);
    bar.show();
    bar.updateCurrencyList();
    auto* combo = bar.currencyCombo();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("基币汇总-HKD"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("港币资金-HKD"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("美元资金-USD"));
    // The separators are taken out, so the check is on the figure and not on its grouping.
    EXPECT_EQ(bar.figureText(0).remove(QLatin1Char(',')), QStringLiteral("45000.00"));
    EXPECT_EQ(bar.figureText(4), QStringLiteral("300.00%"));
    // The bar has already listed these currencies; running the update again must not double them.
    bar.updateCurrencyList();
    EXPECT_EQ(combo->count(), 3) << "later refreshes add nothing";
    // No margin: no risk rate.
    bar.showSumBalance(balance(3, 4500000, 0));
    EXPECT_EQ(bar.figureText(4), QStringLiteral("--"));

    // The account record: the summary view takes the ALL entry, 美元资金-USD the entry of zone 2.
    const auto record = accountRecord("F1001", {{"ALL", 45000}, {"3", 30000}, {"2", 1000}});
    store->setAccountInfo(record);
    bar.slotUpdateData(record);
    EXPECT_EQ(bar.figureText(0).remove(QLatin1Char(',')), QStringLiteral("45000.00"));
    // Here the rate comes from the entry's risk_rate of 0.25 and is not worked out from equity and
    // margin, hence 25.00% and no longer 300.00%.
    EXPECT_EQ(bar.figureText(4), QStringLiteral("25.00%"));
    combo->setCurrentIndex(2);
    QApplication::processEvents();
    // The choice is also handed to the bar as the combo's message, so the figures change without
    // relying on how a hidden selection is passed on.
    bar.handleMsg(62, CAccountInfoWidget::kCurrencyId, 2, QString(), nullptr);
    EXPECT_EQ(bar.figureText(0).remove(QLatin1Char(',')), QStringLiteral("1000.00"));
    // Half of the 1,000 in the zone 2 entry, which shows that the whole view has changed and not
    // the equity alone.
    EXPECT_EQ(bar.figureText(2).remove(QLatin1Char(',')), QStringLiteral("500.00"));

    // Another futures account's record changes nothing.
    addAccounts({{"F2002", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    // The 7 in both zones would show at once if the bar took over a record without comparing its
    // account number.
    bar.slotUpdateData(accountRecord("F2002", {{"ALL", 7}, {"2", 7}}));
    EXPECT_EQ(bar.figureText(0).remove(QLatin1Char(',')), QStringLiteral("1000.00"));
    // Clearing empties the list as well as the figures, and a figure without data is shown as --
    // and not as 0.
    bar.clearData();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(bar.figureText(0), QStringLiteral("--"));
}

}  // namespace
