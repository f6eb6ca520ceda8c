/*
 * Exercises the panel groups of the main UI: how a group pools and creates panels, wires their
 * signals to its own, routes instrument messages, and builds, switches and saves the window layout
 * of each trade type. A layout passes from XML into the config, from there through loadAllWindows
 * into dock trees, and through loadLayoutFromConfig onto the screen; saveLayoutToConfig and the
 * config's save take it back to the file. The groups are shared state reached through
 * CPanelGroupCenter, so PanelGroupTest deletes them after a test and several tests use group ids
 * of their own. LayoutTest adds a started group 0 on a fixed layout. Recording panels and signal
 * spies make calls across the group visible.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTextStream>

#include <map>

#include "common/net/log_capture.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/dock_window.h"
#include "ui_main_test_support.h"

namespace norva::test {
namespace {

using pylon::ui::CPanelGroup;
using pylon::ui::CPanelGroupCenter;
using pylon::ui::ITradeDockableWidget;
using pylon::uicore::CLayoutPage;
using pylon::uicore::IDockableWidget;
using pylon::uicore::IDockElement;

// The layout XML in these tests writes the types as plain numbers, "2" for kTrade and "1" for
// kQuote, and the checks compare them with these constants. If the enum is renumbered, the XML
// strings have to follow.
constexpr auto kTrade = pylon::client::TRADE_TYPE;
constexpr auto kQuote = pylon::client::QUOTE_TYPE;

// True when a single line holds a and, somewhere after it, b. The search for b starts behind the
// first a, so "msec." standing before a does not count, nor does a match spread over two lines.
// With the default empty b the first find decides alone, since an empty string is found at any
// position up to the line's end.
bool logHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b = std::string())
{
    for (const std::string& line : lines) {
        const auto at = line.find(a);
        if (at != std::string::npos && line.find(b, at + a.size()) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Fills in the instrument code and leaves the other fields at their protobuf defaults. The routing
// test later looks the message up by its type id and this code, so the code alone tells two
// samples apart.
pylon::data::IMessagePtr instrument(const std::string& code)
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_instr_code(code);
    return info;
}

// The groups outlive a test, as the program keeps them for its run: the pools and trees a test
// fills would reach the next one, which then releases the web views of a type it never showed.
class PanelGroupTest : public UiMainTest
{
protected:
    // Deferred deletes run while the groups still exist, then the groups go, then the base
    // fixture. values() yields a list of its own, so a group leaving the map while it is deleted
    // would not disturb the loop.
    void TearDown() override
    {
        runDeferredDeletes();
        qDeleteAll(CPanelGroupCenter::panelGroups().values());
        UiMainTest::TearDown();
    }
};

// Follows panels through acquire, reset and acquire again. A panel in use is not handed out a
// second time, resetPanels frees it without destroying it, and the next acquire takes it from the
// pool instead of making a new one.
TEST_F(PanelGroupTest, PoolsGiveFreePanelsOfTheirOwnTradeTypeAndReuseThemAfterReset)
{
    auto capture = CLogCapture::attach();
    CPanelGroup* g = group(0);
    g->resetPanels();
    const CLayoutPage unknown("chart", "");
    // An unknown key gives no panel but still leaves an empty pool under its name, which the next
    // two checks pin down. A null page gives no panel either.
    EXPECT_EQ(g->acquireWidget(&unknown, kTrade), nullptr);
    ASSERT_TRUE(g->panelPools().value(kTrade).contains("chart"));
    EXPECT_TRUE(g->panelPools().value(kTrade).value("chart").isEmpty());
    EXPECT_EQ(g->acquireWidget(nullptr, kTrade), nullptr);

    const CLayoutPage trade("trade", "p1");
    // Read before the first acquire, so that the later check can count creations: two acquires
    // with an empty pool add 2, and the two after the reset add nothing.
    const int before = pylon::ui::panelInstanceCounter("trade");
    IDockableWidget* first = g->acquireWidget(&trade, kTrade);
    IDockableWidget* second = g->acquireWidget(&trade, kTrade);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getParam(), "p1");
    EXPECT_TRUE(qobject_cast<ITradeDockableWidget*>(first)->inUse());
    EXPECT_EQ(qobject_cast<ITradeDockableWidget*>(first)->tradeType(), kTrade);

    g->resetPanels();
    EXPECT_FALSE(qobject_cast<ITradeDockableWidget*>(first)->inUse());
    EXPECT_FALSE(qobject_cast<ITradeDockableWidget*>(second)->inUse());
    // Compared as a set because the order in which freed panels come back is not part of the
    // contract. That both pointers turn up also shows that the first acquire marked its panel as
    // used before the second one ran.
    const QSet<IDockableWidget*> again = {g->acquireWidget(&trade, kTrade), g->acquireWidget(&trade, kTrade)};
    EXPECT_EQ(again, (QSet<IDockableWidget*>{first, second}));
    EXPECT_EQ(pylon::ui::panelInstanceCounter("trade"), before + 2);

    // The same page under another trade type must give a panel outside the two above, and one that
    // carries the type it was asked for.
    IDockableWidget* quote = g->acquireWidget(&trade, kQuote);
    EXPECT_FALSE(again.contains(quote));
    EXPECT_EQ(qobject_cast<ITradeDockableWidget*>(quote)->tradeType(), kQuote);

    const auto lines = capture->finish();
    EXPECT_TRUE(logHas(lines, "PT! Panel group 0 create widget trade time = ", "msec."));
    EXPECT_TRUE(logHas(lines, "PT! Panel group 0 create widget trade time total = ", " setParam = "));
    g->resetPanels();
}

// Panels are numbered per key, not per group: the counter holds the number the next panel of that
// key will get. If it stands at n, the "trade" panel of group 30 gets n and that of group 31 gets
// n + 1, while "act" counts on its own.
TEST_F(PanelGroupTest, FactoryNumbersEachClassAndKnowsOnlyItsEightKeys)
{
    auto capture = CLogCapture::attach();
    CPanelGroup* g = group(30);
    const int trades = pylon::ui::panelInstanceCounter("trade");
    const int acts = pylon::ui::panelInstanceCounter("act");
    // The factory's result is held in a unique_ptr here, as no window or pool takes the panel
    // over. The same holds for the other direct calls of createWidget in these tests.
    std::unique_ptr<QObject> a(g->createWidget("trade", kTrade));
    std::unique_ptr<QObject> b(group(31)->createWidget("trade", kTrade));
    std::unique_ptr<QObject> c(g->createWidget("act", kTrade));
    EXPECT_EQ(qobject_cast<ITradeDockableWidget*>(a.get())->instanceNumber(), trades);
    EXPECT_EQ(qobject_cast<ITradeDockableWidget*>(b.get())->instanceNumber(), trades + 1);
    EXPECT_EQ(qobject_cast<ITradeDockableWidget*>(c.get())->instanceNumber(), acts);

    // Snapshot taken before the keys that must fail, so that a rejected key can be shown to use up
    // no number. "Act" differs from a real key only in case, which makes the lookup
    // case-sensitive.
    QMap<QString, int> counters;
    for (const QString& key : pylon::ui::panelKeys()) {
        counters[key] = pylon::ui::panelInstanceCounter(key);
    }
    for (const char* key : {"Act", "chart", "pst", ""}) {
        EXPECT_EQ(g->createWidget(key, kTrade), nullptr) << key;
    }
    for (const QString& key : pylon::ui::panelKeys()) {
        EXPECT_EQ(pylon::ui::panelInstanceCounter(key), counters[key]) << key.toStdString();
    }

    // Keeps the panels alive until the end of the test, so each one is checked while the earlier
    // ones still exist. The loop also produces the creation log lines examined below.
    std::vector<std::unique_ptr<QObject>> all;
    for (const QString& key : pylon::ui::panelKeys()) {
        all.emplace_back(g->createWidget(key, kTrade));
        auto* panel = qobject_cast<ITradeDockableWidget*>(all.back().get());
        ASSERT_NE(panel, nullptr) << key.toStdString();
        EXPECT_EQ(panel->key(), key);
        EXPECT_EQ(panel->copyDelegate(), CPanelGroupCenter::getInstance()) << key.toStdString();
    }
    const auto lines = capture->finish();
    EXPECT_TRUE(logHas(lines, " CMaskPanel time = ", "msec."));
    EXPECT_TRUE(logHas(lines, " CPanelTrade time = ", "msec."));
    // The timing lines name a class for some panels, but no line may carry this one, although a
    // panel has been made for every key by now.
    EXPECT_FALSE(logHas(lines, "CNewsInfoWidget"));
}

// Asking the centre for a copy in a group that does not exist creates the group on the way, with
// neither windows nor a main window.
TEST_F(PanelGroupTest, CopiesForAnUnknownGroupMakeTheGroupWithoutWindows)
{
    ASSERT_FALSE(CPanelGroupCenter::panelGroups().contains(77));
    const CLayoutPage page("report", "");
    ITradeDockableWidget* copy = CPanelGroupCenter::getInstance()->createCopy(77, &page, kTrade);
    ASSERT_NE(copy, nullptr);
    // The map is asked before group(77) is called again, so the entry can only stem from
    // createCopy.
    ASSERT_TRUE(CPanelGroupCenter::panelGroups().contains(77));
    EXPECT_TRUE(group(77)->windows().isEmpty());
    EXPECT_EQ(group(77)->mainWindow(), nullptr);
    EXPECT_EQ(copy->tradeType(), kTrade);
    group(77)->resetPanels();
}

// What one emission reached: the journal lines of the panel, the group signals that fired and
// whether the group switched its trade type.
struct Reach
{
    QStringList panelCalls;
    QStringList groupSignals;
    bool typeChanged = false;
};

// Calls a method of obj with plain arguments for its parameter types.
void invokeWithSample(QObject* obj, const QMetaMethod& method, int typeValue)
{
    // QMetaMethod::invoke takes up to ten arguments, and a default-constructed QGenericArgument
    // marks an unused place. The entries filled below only point at the locals of this function,
    // so these must live until invoke returns, as they do with a direct connection.
    QVector<QGenericArgument> args(10);
    const QString text = QStringLiteral("x");
    const pylon::data::IMessagePtr message = instrument("00700");
    void* pointer = nullptr;
    int number = typeValue;
    bool flag = true;
    auto tradeType = static_cast<pylon::client::MianNavTreeType>(typeValue);
    for (int i = 0; i < method.parameterCount(); ++i) {
        const QByteArray type = method.parameterTypes().at(i);
        if (type == "int") {
            args[i] = QGenericArgument("int", &number);
        } else if (type == "bool") {
            args[i] = QGenericArgument("bool", &flag);
        } else if (type.endsWith("MianNavTreeType")) {
            // The type is passed under the name the method itself reports, because invoke compares
            // type names as text. Matching the end of the name accepts it with or without its
            // namespace.
            args[i] = QGenericArgument(type.constData(), &tradeType);
        } else if (type == "QString") {
            args[i] = QGenericArgument("QString", &text);
        } else if (type == "void*") {
            args[i] = QGenericArgument("void*", &pointer);
        } else {
            // Whatever is left is taken to be the message pointer. A signal with a new parameter
            // type needs a branch of its own above, or its slot would read the bytes of message as
            // that type.
            args[i] = QGenericArgument(type.constData(), &message);
        }
    }
    // invoke returns false when the argument names do not fit the method, which would otherwise
    // look like a signal that reaches nobody. ASSERT_TRUE leaves only this helper; the calling
    // test records the failure and goes on.
    ASSERT_TRUE(method.invoke(obj, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5],
                              args[6], args[7], args[8], args[9]))
        << method.methodSignature().toStdString();
}

// Collects signals from method index from onwards. Indices of inherited methods come first, so
// passing the method count of a base class, or the method offset of the class itself, leaves out
// the signals of its ancestors.
QList<QMetaMethod> signalsOf(const QMetaObject* meta, int from)
{
    QList<QMetaMethod> out;
    for (int i = from; i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal) {
            out.append(meta->method(i));
        }
    }
    return out;
}

// Derives the real wiring by firing each signal and noting what reacts, then compares it with two
// tables. Whole maps are compared, so an extra connection fails as surely as a missing one. A
// signal that reaches nothing gets no entry, which is why a panel without connections is listed
// with an empty map.
TEST_F(PanelGroupTest, FactoryWiresEachKeyExactlyAsItsConnectionList)
{
    // Group signal -> panel slots reached, and panel signal -> group reaction, per key.
    using Expected = std::map<std::string, std::map<std::string, QStringList>>;
    // The keys are full signatures, spelled exactly as declared, odd spellings included. The
    // values are journal lines of the panel: the slot's name followed by the arguments it notes.
    // The 3 is the number passed to invokeWithSample and the x its sample text; pointers and
    // messages leave no trace in the line.
    const Expected incoming = {
        {"act", {{"sigSettingDataChanged(int,int)", {"slotSettingDataChanged 3 3"}}}},
        {"trade",
         {{"sigDispatchInstrumentDataChange(norva::pylon::data::IMessagePtr)", {"slotInstrumentDataChange"}},
          {"sigSettingDataChanged(int,int)", {"slotSettingDataChanged 3 3"}},
          {"sigDispachPriceDataChange(QString)", {"slotPriceDataChange x"}},
          {"sigShowTradingPage(int)", {"slotShowTradingPage 3"}},
          {"sigTradeModifyClicked(QString,void*)", {"slotTradeModifyClicked x"}},
          {"sigTradeCancelClicked(QString,void*)", {"slotTradeCancelClicked x"}},
          {"sigOrderHisClicked(int)", {"slotOrderHisClicked 3"}},
          {"sigHoldTradeModefyClicked(QString,void*)", {"slotHoldTradeModifyClicked x"}},
          {"sigHoldTradeCancelClicked(QString,void*)", {"slotHoldTradeCancelClicked x"}},
          {"sigHoldTradeAllCancelClicked(QString,void*)", {"slotHoldTradeAllCancelClicked x"}},
          {"sigSelfTradeClicked(int)", {"slotSelfTradeClicked 3"}},
          {"sigKeyChange(int)", {"KeyChangeSLOT 3"}},
          {"sigTradeReleaseWeb()", {"slotChartReleaseWeb"}},
          {"sigTradeCreateWeb()", {"slotChartCreateWeb"}}}},
        {"quoterList",
         {{"sigSettingDataChanged(int,int)", {"slotSettingDataChanged 3 3"}},
          {"sigIPOSubClicked()", {"slotIPOSubcription"}},
          {"sigIPOReleaseWeb()", {"slotIPOReleaseWeb"}},
          {"sigIPOCreateWeb()", {"slotIPOCreateWeb"}}}},
        {"mt5Trade", {}},
        {"customerCode",
         {{"sigDispatchInstrumentDataChange(norva::pylon::data::IMessagePtr)", {"slotInstrumentDataChange"}},
          {"sigSettingDataChanged(int,int)", {"slotSettingDataChanged 3 3"}}}},
        {"report",
         {{"sigDispatchInstrumentDataChange(norva::pylon::data::IMessagePtr)", {"slotInstrumentDataChange"}},
          {"sigSettingDataChanged(int,int)", {"slotSettingDataChanged 3 3"}}}},
        {"mt5Mask", {{"sigSettingDataChanged(int,int)", {"slotSettingDataChanged 3 3"}}}},
        {"news", {{"sigNewsReleaseWeb()", {"slotReleaseWeb"}}, {"sigNewsCreateWeb()", {"slotCreateWeb"}}}},
    };
    // "type" marks a trade-type switch of the group.
    const QStringList kType = {"type"};
    // Here the key is the panel's signal and the value names the group signals it sets off. Full
    // signatures are needed, since "report" has two signals called sigDataChange: the one with a
    // QString leads to the price signal, the one with a message to the instrument signal.
    const Expected outgoing = {
        {"act",
         {{"sigTypeChange(int)", kType},
          {"sigTradeModifyClicked(QString,void*)", {"sigTradeModifyClicked"}},
          {"sigTradeCancelClicked(QString,void*)", {"sigTradeCancelClicked"}},
          {"sigHoldTradeModefyClicked(QString,void*)", {"sigHoldTradeModefyClicked"}},
          {"sigHoldTradeCancelClicked(QString,void*)", {"sigHoldTradeCancelClicked"}},
          {"sigHoldTradeAllCancelClicked(QString,void*)", {"sigHoldTradeAllCancelClicked"}},
          {"sigOrderHisClicked(int)", {"sigOrderHisClicked"}},
          {"sigSelfTradeClicked(int)", {"sigSelfTradeClicked"}},
          {"sigIPOSubClicked()", {"sigIPOSubClicked"}},
          {"sigDataChange(norva::pylon::data::IMessagePtr)", {"sigDispatchInstrumentDataChange"}}}},
        {"trade",
         {{"sigTypeChange(int)", kType},
          {"sigDataChange(norva::pylon::data::IMessagePtr)", {"sigDispatchInstrumentDataChange"}},
          {"sigGlobalEvent(int)", {"sigGlobalEvent"}},
          {"sigDataChangePrice(QString)", {"sigDispachPriceDataChange"}}}},
        {"quoterList",
         {{"sigDataChange(norva::pylon::data::IMessagePtr)", {"sigDispatchInstrumentDataChange"}},
          {"sigTypeChange(int)", kType},
          {"sigShowTradingPage(int)", {"sigShowTradingPage"}}}},
        {"mt5Trade", {}},
        {"customerCode",
         {{"sigDataChange(norva::pylon::data::IMessagePtr)", {"sigDispatchInstrumentDataChange"}},
          {"sigGlobalEvent(int)", {"sigGlobalEvent"}},
          {"sigTypeChange(int)", kType},
          {"sigShowTradingPage(int)", {"sigShowTradingPage"}}}},
        {"report",
         {{"sigDataChange(QString)", {"sigDispachPriceDataChange"}},
          {"sigDataChange(norva::pylon::data::IMessagePtr)", {"sigDispatchInstrumentDataChange"}},
          {"sigShowTradingPage(int)", {"sigShowTradingPage"}}}},
        {"mt5Mask", {{"sigTypeChange(int)", kType}}},
        {"news",
         {{"sigTypeChange(int)", kType}, {"sigDataChange(norva::pylon::data::IMessagePtr)", {"sigDispatchInstrumentDataChange"}}}},
    };

    // Each key gets a group of its own, so the panel under test is the only one made in it and no
    // panel of an earlier key can answer.
    int groupId = 40;
    for (const QString& key : pylon::ui::panelKeys()) {
        SCOPED_TRACE(key.toStdString());
        CPanelGroup* g = group(groupId++);
        std::unique_ptr<QObject> made(g->createWidget(key, kTrade));
        auto* panel = qobject_cast<CRecordingPanel*>(made.get());
        ASSERT_NE(panel, nullptr);

        std::map<std::string, QStringList> seenIn;
        for (const QMetaMethod& signal : signalsOf(g->metaObject(), QObject::staticMetaObject.methodCount())) {
            if (signal.name() == "destroyed" || signal.name() == "objectNameChanged") {
                continue;
            }
            // The journal is shared by the recording panels, so it is emptied before each signal;
            // what calls() returns afterwards belongs to this one emission.
            CRecordingPanel::journal().clear();
            invokeWithSample(g, signal, 3);
            if (!panel->calls().isEmpty()) {
                seenIn[signal.methodSignature().toStdString()] = panel->calls();
            }
        }
        // at() throws when panelKeys() yields a key the table lacks, so a newly added panel cannot
        // slip through without its expected connections.
        EXPECT_EQ(seenIn, incoming.at(key.toStdString()));

        std::map<std::string, QStringList> seenOut;
        const int typeValue = 3;
        // Starts at the methods that CRecordingPanel itself declares, so signals inherited from
        // its base classes are not fired.
        for (const QMetaMethod& signal : signalsOf(panel->metaObject(), CRecordingPanel::staticMetaObject.methodOffset())) {
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            QList<QMetaMethod> groupSignals = signalsOf(g->metaObject(), QObject::staticMetaObject.methodCount());
            for (const QMetaMethod& groupSignal : groupSignals) {
                // The "2" is the code the SIGNAL() macro puts before a signature, and QSignalSpy
                // expects it in its text form. The spies are rebuilt for each panel signal and
                // therefore start empty.
                spies.emplace_back(std::make_unique<QSignalSpy>(g, ("2" + groupSignal.methodSignature()).constData()));
            }
            const int typeBefore = g->currentTradeType();
            // The value must differ from the group's current type, or a switch could not be
            // noticed. A group on type 0 is sent 3; once that has switched it, the following
            // signals are sent 1 instead of 3.
            invokeWithSample(panel, signal, typeValue == typeBefore ? 1 : typeValue);
            QStringList reached;
            // A switch can fire further group signals of its own, such as those for the web views.
            // It is therefore noted as "type" alone and the spies are ignored.
            if (g->currentTradeType() != typeBefore) {
                reached = kType;
            } else {
                for (int i = 0; i < groupSignals.size(); ++i) {
                    if (!spies[i]->isEmpty()) {
                        reached.append(QString::fromLatin1(groupSignals.at(i).name()));
                    }
                }
            }
            if (!reached.isEmpty()) {
                seenOut[signal.methodSignature().toStdString()] = reached;
            }
        }
        EXPECT_EQ(seenOut, outgoing.at(key.toStdString()));
    }
}

// An instrument sent by one panel goes to the data store first and then to the connected panels in
// the order they were made. Here the last one made is the sender, and "trade" still hears of it
// first.
TEST_F(PanelGroupTest, InstrumentsAreStoredThenReachThePanelsInCreationOrderAndNothingElseIsRouted)
{
    CPanelGroup* g = group(21);
    std::unique_ptr<QObject> trade(g->createWidget("trade", kTrade));
    std::unique_ptr<QObject> report(g->createWidget("report", kTrade));
    std::unique_ptr<QObject> outline(g->createWidget("customerCode", kTrade));
    // Has no connection for instruments, as the table of incoming signals shows, and so serves as
    // the panel that must stay silent.
    std::unique_ptr<QObject> mask(g->createWidget("mt5Mask", kTrade));
    const auto userData = pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter()->getUserData("");
    ASSERT_TRUE(userData);
    // The id depends on the message type, not its content, so any code will do for the sample.
    const int type = pylon::utils::GetMessageTypeId(instrument("0"));
    QStringList order;
    bool storedFirst = true;
    for (QObject* object : {trade.get(), report.get(), outline.get()}) {
        auto* panel = qobject_cast<CRecordingPanel*>(object);
        // Runs inside the panel's slot, which is the only moment when the order of storing and
        // delivering can be seen. One delivery ahead of the store turns storedFirst false for
        // good. panel is captured by value since the loop variable changes, the rest by reference
        // as it outlives the emissions.
        panel->onInstrument = [&, panel](CRecordingPanel*) {
            order.append(panel->key());
            storedFirst = storedFirst && userData->getData(type, "09988") == panel->lastMessage;
        };
    }
    const auto message = instrument("09988");
    emit qobject_cast<CRecordingPanel*>(outline.get())->sigDataChange(message);
    EXPECT_EQ(order, (QStringList{"trade", "report", "customerCode"}));
    EXPECT_TRUE(storedFirst);
    EXPECT_EQ(userData->getData(type, "09988"), message);

    order.clear();
    CRecordingPanel::journal().clear();
    // A message of another type and a null pointer must both stop at the group without a single
    // slot call. The null case matters because its type cannot be asked for.
    emit qobject_cast<CRecordingPanel*>(outline.get())->sigDataChange(std::make_shared<norva::quote::QuoteSnapshot>());
    emit qobject_cast<CRecordingPanel*>(trade.get())->sigDataChange(pylon::data::IMessagePtr());
    EXPECT_TRUE(CRecordingPanel::journal().isEmpty());
    EXPECT_TRUE(qobject_cast<CRecordingPanel*>(mask.get())->calls().isEmpty());
}

// The file knows group 0 alone. Saving group 9 must add an entry with id 9 and leave that of group
// 0 as it was; the save and reload show that both survive the file.
TEST_F(PanelGroupTest, AGroupWithoutAnEntrySavesOneUnderItsOwnId)
{
    loadLayoutFile(R"(<Layout><PanelGroup panelgroup_id="0" trade_type="2" navtree="n"/></Layout>)");
    group(9)->saveLayoutToConfig();
    config()->save();
    config()->load(QString());
    ASSERT_TRUE(config()->m_mapLayout.contains(9));
    EXPECT_EQ(config()->m_mapLayout[9].id, 9);
    EXPECT_EQ(config()->m_mapLayout[0].tradeType, kTrade);
    EXPECT_EQ(config()->m_mapLayout[0].navtree, "n");
}

// The window is added twice by hand and announced once more through the window manager, yet one
// emission must arrive once. Repeated connections would give a count of 2 or 3 below.
TEST_F(PanelGroupTest, TheMainWindowsSignalsReachTheGroupOnceHoweverOftenItIsAdded)
{
    CTestGroupWindow main(0);
    group(0)->addWindow(&main);
    group(0)->addWindow(&main);
    emit pylon::uicore::CDockWindowManager::instance()->sigAddWindow(&main);
    EXPECT_EQ(group(0)->mainWindow(), &main);
    QSignalSpy settings(group(0), &CPanelGroup::sigSettingDataChanged);
    QSignalSpy instruments(group(0), &CPanelGroup::sigDispatchInstrumentDataChange);
    emit main.sigSettingDataChanged(1, 2);
    emit main.sigDataChange(instrument("00005"));
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings.at(0).at(1).toInt(), 2);
    EXPECT_EQ(instruments.size(), 1);
    // The announcement goes out to whoever listens to the manager, so this makes sure that another
    // group does not adopt the window.
    EXPECT_EQ(group(1)->mainWindow(), nullptr);
}

// Runs through seven type values, of which just one equals the current type of group 0, hence the
// single emission. Group 1 is given 4 and group 0 is given 5, so the value received also tells
// which call it came from.
TEST_F(PanelGroupTest, RunningOrdersLeaveOnlyGroupZeroForItsCurrentType)
{
    QSignalSpy one(group(1), &CPanelGroup::sigRunningOrders);
    QSignalSpy zero(group(0), &CPanelGroup::sigRunningOrders);
    for (int type = 0; type <= 6; ++type) {
        group(1)->slotRunningOrders(static_cast<pylon::client::MianNavTreeType>(type), 4);
        group(0)->slotRunningOrders(static_cast<pylon::client::MianNavTreeType>(type), 5);
    }
    EXPECT_TRUE(one.isEmpty());
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero.at(0).at(0).toInt(), 5);
}

TEST_F(PanelGroupTest, TheLockClearsDockDragAndEveryGroupsWindowsStopTakingLayoutChanges)
{
    CTestGroupWindow main(0);
    group(0)->addWindow(&main);
    auto* floating = new pylon::uicore::CDockWindow(QString(), QString(), nullptr);
    pylon::uicore::IDockWindow* floatingDock = floating;
    // The id is set before the window is added, so that it already names group 5 when that group
    // takes it.
    floatingDock->setGroupId(5);
    group(5)->addWindow(floatingDock);
    ASSERT_TRUE(group(0)->windows().contains(&main));

    // Sent through the manager, as opposed to the direct slot call below. The config flag is the
    // inverse of the lock: locked means that dragging docks is disabled.
    emit pylon::uicore::CDockWindowManager::instance()->sigLock(true);
    EXPECT_FALSE(config()->m_bEnableDockDrag);
    EXPECT_FALSE(main.rootPanel()->isLayoutEditable());
    EXPECT_FALSE(floatingDock->rootPanel()->isLayoutEditable());

    // Group 3 has no windows in this test. That its slot unlocks those of groups 0 and 5 shows
    // that the lock acts on all groups, whichever one receives it.
    group(3)->slotLock(false);
    EXPECT_TRUE(config()->m_bEnableDockDrag);
    EXPECT_TRUE(main.rootPanel()->isLayoutEditable());
    EXPECT_TRUE(floatingDock->rootPanel()->isLayoutEditable());
    // It was announced to group 0 before it moved to group 5: neither keeps it once it is gone.
    delete floating;
    EXPECT_FALSE(group(5)->windows().contains(floatingDock));
    EXPECT_FALSE(group(0)->windows().contains(floatingDock));
}

// Group 0 shows trade type 2 in three windows: A floating, the main window, B floating; type 1
// has the main window only.
const QByteArray kLayout = R"(
<Global enabledockdrag="1"/>
<DefaultLayout/>
<Layout>
  <PanelGroup panelgroup_id="0" trade_type="2" last_trade_type="1" navtree="stored-nav">
    <TypedLayout trade_type="2">
      <LayoutWindow screen_id="0" is_main="0" maximized="0" left="200" top="150" width="500" height="400">
        <Widget factor="1"><Page id="report" param="a"/><Page id="chart" param=""/></Widget>
      </LayoutWindow>
      <LayoutWindow screen_id="0" is_main="1" maximized="0" left="30" top="40" width="1000" height="700">
        <Container orientation="h" factor="1"><Widget factor="700"><Page id="quoterList" param=""/><Page id="customerCode" param=""/></Widget><Container orientation="v" factor="500"><Widget factor="450"><Page id="report" param=""/></Widget><Widget factor="250"><Page id="trade" param=""/></Widget></Container></Container>
      </LayoutWindow>
      <LayoutWindow screen_id="0" is_main="0" maximized="0" left="800" top="120" width="400" height="300">
        <Widget factor="1"><Page id="news" param="b"/></Widget>
      </LayoutWindow>
    </TypedLayout>
    <TypedLayout trade_type="1">
      <LayoutWindow screen_id="0" is_main="1" maximized="1" left="0" top="0" width="800" height="600">
        <Widget factor="1"><Page id="quoterList" param=""/></Widget>
      </LayoutWindow>
    </TypedLayout>
    <TypedLayout trade_type="0">
      <LayoutWindow screen_id="0" is_main="0" maximized="0" left="10" top="10" width="300" height="200">
        <Widget factor="1"><Page id="act" param=""/></Widget>
      </LayoutWindow>
    </TypedLayout>
  </PanelGroup>
</Layout>)";

// Brings group 0 up on kLayout the way the program starts it, so that a test begins with trade
// type 2 on screen in three windows.
class LayoutTest : public PanelGroupTest
{
protected:
    // The order matters: the config must be loaded before the trees are built from it, and the
    // main window must belong to the group before loadAllWindows, which builds the shown type's
    // main tree inside that window. loadLayoutFromConfig then puts the trees on screen.
    void SetUp() override
    {
        PanelGroupTest::SetUp();
        loadLayoutFile(kLayout);
        m_main = std::make_unique<CTestGroupWindow>(0);
        g = group(0);
        g->addWindow(m_main.get());
        g->loadAllWindows();
        g->loadLayoutFromConfig();
    }
    // The panels are freed while their window still exists, then the window goes, and the base
    // fixture deletes the groups last. After that g points to nothing valid.
    void TearDown() override
    {
        g->resetPanels();
        m_main.reset();
        PanelGroupTest::TearDown();
    }

    // windows() has no dependable order, so the rectangles are sorted by their left edge: for
    // kLayout the one at 200 comes before the one at 800. The main window is left out, as the
    // tests check it apart.
    QList<QRect> floatingRects() const
    {
        QList<QRect> rects;
        for (auto* window : g->windows()) {
            if (!window->isMainWindow()) {
                rects.append(dynamic_cast<QWidget*>(window)->geometry());
            }
        }
        std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        return rects;
    }

    std::unique_ptr<CTestGroupWindow> m_main;
    CPanelGroup* g = nullptr;
};

// Loading has two stages: loadAllWindows builds the trees without showing them, and
// loadLayoutFromConfig shows them. The main window's tree is already a child of its root panel in
// the first stage, but hidden and not yet its root element.
TEST_F(PanelGroupTest, TheMainTreeShownFirstIsBuiltInTheMainWindowWithNewPanelsInTheirPages)
{
    loadLayoutFile(kLayout);
    // These makers give each panel the parent they receive, so parentWidget() tells where the
    // group wanted it created. They must be registered before loadAllWindows, which makes the
    // panels.
    for (const QString& key : pylon::ui::panelKeys()) {
        pylon::ui::registerPanelMaker(key, [key](int n, QWidget* parent) {
            auto* panel = new CRecordingPanel(key, n);
            panel->setParent(parent);
            return panel;
        });
    }
    CTestGroupWindow main(0);
    CPanelGroup* g = group(0);
    g->addWindow(&main);
    g->loadAllWindows();
    const auto roots = g->dockRoots().value(kTrade);
    ASSERT_EQ(roots.size(), 3);
    EXPECT_EQ(roots[0]->parentWidget(), main.rootPanel());
    EXPECT_TRUE(roots[0]->isHidden());
    EXPECT_EQ(main.rootPanel()->rootElement(), nullptr);
    // The floating windows' trees and those of the type not shown are built apart.
    EXPECT_EQ(roots[1]->parentWidget(), nullptr);
    EXPECT_EQ(roots[2]->parentWidget(), nullptr);
    EXPECT_EQ(g->dockRoots().value(kQuote).first()->parentWidget(), nullptr);
    // Each panel has to sit in its tab page from the start, rather than being made elsewhere and
    // moved there when the tree is shown.
    for (IDockableWidget* panel : roots[0]->panels()) {
        EXPECT_NE(dynamic_cast<pylon::uicore::CDockTabPage*>(panel->parentWidget()), nullptr)
            << panel->key().toStdString();
    }

    g->loadLayoutFromConfig();
    // The very tree built earlier becomes the root element; showing a type does not build a second
    // one.
    EXPECT_EQ(main.rootPanel()->rootElement(), roots[0].data());
    EXPECT_FALSE(roots[0]->isHidden());
    EXPECT_EQ(keysOf(roots[0]), (QStringList{"quoterList", "customerCode", "report", "trade"}));
    g->resetPanels();
}

// The file lists floating window A, the main window and floating window B, while the roots come as
// main, A, B. A holds only "report", because the "chart" page beside it has a key the factory does
// not know and so gives no panel.
TEST_F(LayoutTest, RootsPutTheMainWindowFirstAndEveryWindowOpensAtItsRectangle)
{
    EXPECT_EQ(g->currentTradeType(), kTrade);
    const auto roots = g->dockRoots().value(kTrade);
    ASSERT_EQ(roots.size(), 3);
    EXPECT_EQ(keysOf(roots[0]), (QStringList{"quoterList", "customerCode", "report", "trade"}));
    EXPECT_EQ(keysOf(roots[1]), QStringList{"report"});
    EXPECT_EQ(keysOf(roots[2]), QStringList{"news"});
    EXPECT_EQ(m_main->rootPanel()->rootElement(), roots[0].data());
    EXPECT_EQ(m_main->geometry(), QRect(30, 40, 1000, 700));
    // Showing the layout selects the type in the main window once and passes the stored navigation
    // text on once.
    EXPECT_EQ(m_main->selected, QList<int>{kTrade});
    EXPECT_EQ(m_main->navigations, QStringList{"stored-nav"});
    EXPECT_EQ(g->windows().size(), 3);
    EXPECT_EQ(floatingRects(), (QList<QRect>{QRect(200, 150, 500, 400), QRect(800, 120, 400, 300)}));
    // Every stored type got its panels at start-up.
    EXPECT_EQ(g->dockRoots().value(kQuote).size(), 1);
    EXPECT_EQ(g->dockRoots().value(0).size(), 1);
}

// Trees of a type that is left are kept and shown again on return, so the panels must be identical
// objects and not just equal in kind.
TEST_F(LayoutTest, SwitchingAwayAndBackShowsTheSamePanelsAndEachTypeHasItsWebSignals)
{
    const QSet<IDockableWidget*> shown = shownPanels(g);
    // Four panels in the main window plus "report" and "news" in the floating ones; the unknown
    // "chart" adds none.
    ASSERT_EQ(shown.size(), 6);
    // An arbitrary start value that shows which switches write the origin: going to kQuote leaves
    // the 3 alone, returning to kTrade sets 1, and SELF_TYPE further down sets 2.
    pylon::ui::setTradeLoginOrigin(3);
    m_main->changeTradeType(kQuote);
    EXPECT_EQ(g->currentTradeType(), kQuote);
    EXPECT_EQ(pylon::ui::tradeLoginOrigin(), 3);
    // Type 1 stores its main window as maximised, and both floating windows of type 2 have gone
    // with the switch.
    EXPECT_TRUE(m_main->isMaximized());
    EXPECT_EQ(g->windows().size(), 1);
    // Both types contain a "quoterList" page, yet each has its own panel for it, so the two sets
    // share nothing.
    EXPECT_TRUE(shownPanels(g).intersect(shown).isEmpty());
    m_main->changeTradeType(kTrade);
    EXPECT_EQ(shownPanels(g), shown);
    EXPECT_EQ(pylon::ui::tradeLoginOrigin(), 1);

    // Set up after the first switches, so the counts below start from zero with kTrade on screen.
    QSignalSpy mt5Create(g, &CPanelGroup::sigMt5CreateWeb);
    QSignalSpy mt5Release(g, &CPanelGroup::sigMt5ReleaseWeb);
    QSignalSpy newsCreate(g, &CPanelGroup::sigNewsCreateWeb);
    QSignalSpy ipoCreate(g, &CPanelGroup::sigIPOCreateWeb);
    QSignalSpy tradeCreate(g, &CPanelGroup::sigTradeCreateWeb);
    QSignalSpy ipoRelease(g, &CPanelGroup::sigIPOReleaseWeb);
    QSignalSpy tradeRelease(g, &CPanelGroup::sigTradeReleaseWeb);
    m_main->changeTradeType(pylon::client::MT5_TYPE);
    EXPECT_EQ(mt5Create.size(), 1);
    EXPECT_EQ(mt5Release.size(), 0);
    EXPECT_EQ(ipoRelease.size(), 1);
    EXPECT_EQ(tradeRelease.size(), 1);
    // Only the create spies are cleared. The release spies go on counting, so the 2 expected after
    // the next switch means one more emission, not two.
    mt5Create.clear();
    ipoCreate.clear();
    tradeCreate.clear();
    m_main->changeTradeType(pylon::client::MT5_MASK);
    EXPECT_EQ(mt5Create.size() + newsCreate.size() + ipoCreate.size() + tradeCreate.size(), 0);
    EXPECT_EQ(ipoRelease.size(), 2);
    EXPECT_EQ(tradeRelease.size(), 2);
    EXPECT_EQ(mt5Release.size(), 0);  // type 4 has no stored layout, so no panels

    m_main->changeTradeType(pylon::client::SELF_TYPE);
    EXPECT_EQ(pylon::ui::tradeLoginOrigin(), 2);
    // Type 0 has no main-window entry: the main window opens maximised beside its floating one.
    EXPECT_TRUE(m_main->isMaximized());
    EXPECT_EQ(floatingRects(), QList<QRect>{QRect(10, 10, 300, 200)});
    const QSet<IDockableWidget*> self = shownPanels(g);
    // The single panel is "act" from the floating window; the main window has no tree for this
    // type.
    ASSERT_EQ(self.size(), 1);
    // Saved on the way out with a main-window entry without a tree, type 0 comes back whole.
    m_main->changeTradeType(kTrade);
    m_main->changeTradeType(pylon::client::SELF_TYPE);
    EXPECT_EQ(floatingRects(), QList<QRect>{QRect(10, 10, 300, 200)});
    EXPECT_EQ(shownPanels(g), self);
}

// The start places the stored type without a switch into it: once the panels are started, the
// web views of that type alone are made, and none is released.
TEST_F(LayoutTest, TheStartMakesTheWebViewsOfTheStoredTypeOnly)
{
    // Each row gives a stored type and how often each kind of web view is to be created for it:
    // kTrade makes one for trade, kQuote one for IPO, and SELF_TYPE none at all.
    const struct {
        int type;
        int trade, ipo, news, mt5;
    } cases[] = {{kTrade, 1, 0, 0, 0}, {kQuote, 0, 1, 0, 0}, {pylon::client::SELF_TYPE, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        config()->m_mapLayout[0].tradeType = c.type;
        g->loadLayoutFromConfig();
        // The spies come after loadLayoutFromConfig and before startPanels, so they count just
        // what the start itself emits.
        QSignalSpy trade(g, &CPanelGroup::sigTradeCreateWeb);
        QSignalSpy ipo(g, &CPanelGroup::sigIPOCreateWeb);
        QSignalSpy news(g, &CPanelGroup::sigNewsCreateWeb);
        QSignalSpy mt5(g, &CPanelGroup::sigMt5CreateWeb);
        QSignalSpy tradeRelease(g, &CPanelGroup::sigTradeReleaseWeb);
        QSignalSpy ipoRelease(g, &CPanelGroup::sigIPOReleaseWeb);
        QSignalSpy newsRelease(g, &CPanelGroup::sigNewsReleaseWeb);
        QSignalSpy mt5Release(g, &CPanelGroup::sigMt5ReleaseWeb);
        g->startPanels();
        EXPECT_EQ(trade.size(), c.trade) << c.type;
        EXPECT_EQ(ipo.size(), c.ipo) << c.type;
        EXPECT_EQ(news.size(), c.news) << c.type;
        EXPECT_EQ(mt5.size(), c.mt5) << c.type;
        EXPECT_EQ(tradeRelease.size() + ipoRelease.size() + newsRelease.size() + mt5Release.size(), 0) << c.type;
    }
}

// The lock is on while the file is written and released straight afterwards. The "0" read back
// therefore comes from the moment of saving, not from the later state.
TEST_F(LayoutTest, SaveWritesEveryWindowKeepsTheStoredNavigationAndTheLockGoesToTheFile)
{
    emit pylon::uicore::CDockWindowManager::instance()->sigLock(true);
    for (auto* window : g->windows()) {
        ASSERT_NE(window->rootPanel()->rootElement(), nullptr);
        EXPECT_FALSE(window->rootPanel()->rootElement()->firstDockWidget()->isLayoutEditable());
    }
    // Copies the live windows into the config in memory; the file is not written until the
    // config's own save below.
    g->saveLayoutToConfig();
    const auto& entry = config()->m_mapLayout[0];
    EXPECT_EQ(entry.navtree, "stored-nav");
    EXPECT_EQ(entry.tradeType, kTrade);
    ASSERT_EQ(entry.typedLayouts[kTrade].windows.size(), 3);
    config()->save();
    emit pylon::uicore::CDockWindowManager::instance()->sigLock(false);

    QDomDocument saved;
    // The user file is stored encrypted, so it is decrypted before it can be parsed as XML.
    ASSERT_TRUE(saved.setContent(config_test::decryptWithOpenssl(userFile())));
    EXPECT_EQ(saved.documentElement().firstChildElement("Global").attribute("enabledockdrag"), "0");
    const QDomElement group0 = saved.documentElement().firstChildElement("Layout").firstChildElement("PanelGroup");
    EXPECT_EQ(group0.attribute("navtree"), "stored-nav");
    EXPECT_EQ(group0.attribute("trade_type"), "2");
    QDomElement typed = group0.firstChildElement("TypedLayout");
    // The entries of the types can come in any order. If type 2 is absent, nextSiblingElement ends
    // in a null element, which the assertion after the loop reports.
    while (!typed.isNull() && typed.attribute("trade_type") != "2") {
        typed = typed.nextSiblingElement("TypedLayout");
    }
    ASSERT_FALSE(typed.isNull());
    // Window order follows the window set; match the windows by their rectangle.
    std::map<int, QDomElement> byLeft;
    for (QDomElement w = typed.firstChildElement("LayoutWindow"); !w.isNull(); w = w.nextSiblingElement("LayoutWindow")) {
        // Keyed by the left edge, which differs for the three windows: 200, 30 and 800. Two
        // windows saved with the same left edge would fall together and fail the size check.
        byLeft[w.attribute("left").toInt()] = w;
    }
    ASSERT_EQ(byLeft.size(), 3u);
    // The sizes are the live ones; the shape and the pages are what was stored.
    const auto treeOf = [](const QDomElement& window) {
        QString text;
        QTextStream stream(&text);
        window.firstChildElement().save(stream, -1);
        return text.remove(QRegularExpression(" factor=\"[0-9]+\""));
    };
    const QString example = QString(kExampleLayout).remove(QRegularExpression(" factor=\"[0-9]+\""));
    const QDomElement a = byLeft.at(200), main = byLeft.at(30), b = byLeft.at(800);
    EXPECT_EQ(main.attribute("is_main"), "1");
    EXPECT_EQ(a.attribute("is_main"), "0");
    EXPECT_EQ(b.attribute("is_main"), "0");
    EXPECT_EQ(main.attribute("maximized"), "0");
    EXPECT_EQ(main.attribute("screen_id"), "0");
    EXPECT_EQ(main.attribute("width") + "x" + main.attribute("height"), "1000x700");
    EXPECT_EQ(b.attribute("top") + " " + b.attribute("width") + " " + b.attribute("height"), "120 400 300");
    EXPECT_TRUE(sameAfterC14n(treeOf(main), example));
    // Window A was loaded with "report" and "chart". As "chart" never became a panel, what is
    // saved from the live tree holds "report" alone.
    EXPECT_TRUE(sameAfterC14n(treeOf(a), R"(<Widget><Page id="report" param="a"/></Widget>)"));
    EXPECT_TRUE(sameAfterC14n(treeOf(b), R"(<Widget><Page id="news" param="b"/></Widget>)"));
}

// kLayout has no entry for this type, so the main window opens maximised and empty. Switching to
// it adds nothing to the config; saving then writes one main window whose root is null, meaning no
// tree.
TEST_F(LayoutTest, AMainWindowWithoutATreeIsSavedWithoutALayoutElement)
{
    m_main->changeTradeType(pylon::client::NEWSDATA_TYPE);
    EXPECT_TRUE(m_main->isMaximized());
    EXPECT_TRUE(config()->m_mapLayout[0].typedLayouts.value(pylon::client::NEWSDATA_TYPE).windows.isEmpty());
    g->saveLayoutToConfig();
    const auto windows = config()->m_mapLayout[0].typedLayouts.value(pylon::client::NEWSDATA_TYPE).windows;
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0].isMain);
    EXPECT_EQ(windows[0].root, nullptr);
    // The type left was saved on the way.
    EXPECT_EQ(config()->m_mapLayout[0].typedLayouts.value(kTrade).windows.size(), 3);
}

// Runs the real default configuration from the source tree through the same start-up, so a change
// to that XML has to be matched here: its version, the pages of each type and the side bar items.
TEST_F(PanelGroupTest, TheShippedDefaultGivesGroupZeroATreePerTradeTypeAndTheSideBarButtons)
{
    ASSERT_TRUE(QDir().mkpath(appFolder() + "/config"));
    // NORVA_SOURCE_DIR must be a string literal, as it is joined to the path at compile time.
    // QFile::copy does not overwrite, so it would fail if the target already existed.
    ASSERT_TRUE(QFile::copy(NORVA_SOURCE_DIR "/assets/config/clientConfig.xml", configFile("clientConfig.xml")));
    config()->load(QString());
    ASSERT_EQ(config()->m_nVersion, 4);
    ASSERT_TRUE(config()->m_mapDefaultLayout.contains(0));
    CTestGroupWindow main(0);
    CPanelGroup* g = group(0);
    g->addWindow(&main);
    g->loadAllWindows();
    g->loadLayoutFromConfig();
    EXPECT_EQ(g->currentTradeType(), kQuote);
    EXPECT_TRUE(main.isMaximized());
    // Trade type to the panel keys of its single tree, in tree order. A type with a floating
    // window as well would have more than one root and fail the size check in the loop.
    const std::map<int, QStringList> expected = {
        {0, {"act"}},
        {1, {"quoterList", "customerCode", "report"}},
        {2, {"trade"}},
        {3, {"news"}},
        {4, {"mt5Trade"}},
        {5, {"mt5Mask"}},
    };
    for (const auto& [type, keys] : expected) {
        ASSERT_EQ(g->dockRoots().value(type).size(), 1) << type;
        EXPECT_EQ(keysOf(g->dockRoots().value(type).first()), keys) << type;
    }
    ASSERT_EQ(main.navigations.size(), 1);
    QStringList names;
    // The navigation text is a comma-separated list whose items have their fields joined by
    // hyphens. The first three are put together for the comparison, so fields 4, 0 and MT5 become
    // "40MT5". The fifth names a picture that the resource manager must be able to supply, hence
    // the check for at least five fields.
    for (const QString& item : main.navigations.first().split(',')) {
        const QStringList parts = item.split('-');
        ASSERT_GE(parts.size(), 5) << item.toStdString();
        names.append(parts[0] + parts[1] + parts[2]);
        EXPECT_FALSE(pylon::uicore::CUIResMgr::getInstance()->pixmap(parts[4]).isNull()) << parts[4].toStdString();
    }
    EXPECT_EQ(names, (QStringList{"00我的", "11行情", "20交易", "30资讯", "40MT5"}));
    // The user section is the same layout.
    EXPECT_EQ(config()->m_mapLayout[0].navtree, config()->m_mapDefaultLayout[0].navtree);
    // Frees the panels while main still exists: the window is a local and is destroyed before
    // TearDown deletes the group.
    g->resetPanels();
}

}  // namespace
}  // namespace norva::test
