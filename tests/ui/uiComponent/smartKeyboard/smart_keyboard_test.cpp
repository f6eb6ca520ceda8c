#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <algorithm>

#include <google/protobuf/text_format.h>

#include "bussiness/bussiness_center.h"
#include "bussiness/meta_types.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "configure/config_test_support.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "support/chinese_texts.h"
#include "ui/uiComponent/smartKeyboard/hpf_smart_keyboard_model.h"
#include "ui/uiComponent/smartKeyboard/key_board_assistant.h"
#include "ui/uiComponent/smartKeyboard/smart_keyboard_operator.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"
#include "ui/uiComponent/smartKeyboard/smart_keyboard_fixture.h"

namespace norva::test {
namespace {

using pylon::ui::CHpfSmartKeyboardData;
using pylon::ui::CHpfSmartKeyboardTableModel;
using pylon::ui::CHpfSmartKeyboarTraits;
using pylon::ui::CKeyBoardAssistant;
using pylon::ui::CStockCodeLineEdit;
using pylon::ui::CStockCodeSmartKeyboardWidget;
using pylon::ui::SmartKeyboardInstrument;

using smart_keyboard::contracts;
using smart_keyboard::fixtureInstruments;
using CRecorder = smart_keyboard::CRecorderT<pylon::uicore::CBaseWidget>;

class SmartKeyboardTest : public config_test::ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        smart_keyboard::loadFixtureContracts();
    }

    // The model filled from the fixture as a popup fills it, searched for text.
    QStringList search(const QString& text)
    {
        CHpfSmartKeyboardTableModel model;
        model.setViewTraits(new CHpfSmartKeyboarTraits(&model));
        std::vector<pylon::uicore::HpfRowPtr> rows;
        for (const auto& instrument : fixtureInstruments()) {
            rows.push_back(std::make_shared<CHpfSmartKeyboardData>(instrument));
        }
        model.setRows(rows);
        model.applySearch({2, 1}, {text});
        QStringList keys;
        for (int i = 0; i < model.rowCount(); ++i) {
            keys << model.rowAt(i)->key();
        }
        return keys;
    }

    void writeFilter(const QByteArray& body)
    {
        ASSERT_TRUE(config_test::writeText(configFile("FutureFilterConfig.txt"), body));
    }
};

TEST_F(SmartKeyboardTest, SearchOrdersMatchesByTheRulesOfTheText)
{
    // A digit text: the exact code, then codes by number, then English names.
    EXPECT_EQ(search("700"), (QStringList{"700", "00700", "07000", "47000", "BOEING"}));
    // Codes of equal numbers in the order of their texts.
    EXPECT_EQ(search("7"), (QStringList{"00700", "700", "07000", "47000", "BOEING"}));
    // Letters equal to a code's lower case are exact; initials match their pinyin letters.
    EXPECT_EQ(search("abc"), QStringList{"ABC"});
    EXPECT_EQ(search("tx"), QStringList{"00700"});
    EXPECT_EQ(search("TXKG"), QStringList{"00700"});
    // Letters mixed with digits look at codes and English names only: no initials are tried.
    EXPECT_EQ(search("a1"), QStringList{});
    EXPECT_EQ(search("HSIF"), QStringList{"HSI2601"});
    // The future shown by its internal code is not found by instr_code digits of it.
    EXPECT_FALSE(search("2601").contains("HSI2601"));
    EXPECT_EQ(search(QStringLiteral("腾讯")), QStringList{"00700"});
    EXPECT_EQ(search(QStringLiteral("騰訊控股")), QStringList{"00700"});
    // Empty: everything, the rows without Chinese short names (no initials) first.
    const QStringList all = search(QString());
    ASSERT_EQ(all.size(), 12);
    const QStringList named = {"00700", "ABC", "HSI2601", "HSI26000C6"};
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(named.contains(all[i]), i >= all.size() - named.size()) << all[i].toStdString();
    }
}

TEST_F(SmartKeyboardTest, AFutureShownByItsInternalCodeIsFoundByItsOwnCodeToo)
{
    // Typed from its start in any case, the month's own code (the one its name reads) finds it
    // first, as its shown code does; digits inside it still find nothing.
    const struct
    {
        const char* text;
        bool found;
    } cases[] = {{"HSI2601", true}, {"hsi2601", true}, {"HSI260", true}, {"HSIF6", true}, {"hsif6", true},
                 {"2601", false}, {"SI2601", false}};
    for (const auto& c : cases) {
        const QStringList keys = search(QString::fromLatin1(c.text));
        EXPECT_EQ(!keys.isEmpty() && keys.front() == QStringLiteral("HSI2601"), c.found) << c.text;
    }
    CHpfSmartKeyboardData row(smart_keyboard::fixtureInstruments()[5]);
    pylon::ui::SmartKeyboardMatch match;
    ASSERT_TRUE(CHpfSmartKeyboardTableModel::matchInstrument(0, row, QStringLiteral("HSI2601"), match));
    EXPECT_TRUE(match.bExact);
    EXPECT_EQ(match.nKind, 2);
    // The row still shows the internal code.
    EXPECT_EQ(row.displayCode(), QStringLiteral("HSIF6"));
}

TEST_F(SmartKeyboardTest, LettersMatchingInitialsAreANameMatchNotACode)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_instr_code("ABC");
    instrument->mutable_base()->set_cn_simple_name("阿布超");
    CHpfSmartKeyboardData row(instrument);
    pylon::ui::SmartKeyboardMatch match;
    ASSERT_TRUE(CHpfSmartKeyboardTableModel::matchInstrument(1, row, "abc", match));
    EXPECT_EQ(match.nKind, 1);
    EXPECT_TRUE(match.bExact);

    instrument->mutable_base()->set_cn_simple_name("艾比西");
    CHpfSmartKeyboardData plain(instrument);
    ASSERT_TRUE(CHpfSmartKeyboardTableModel::matchInstrument(1, plain, "abc", match));
    EXPECT_EQ(match.nKind, 2);
    EXPECT_TRUE(match.bExact);

    struct Case
    {
        const char* text;
        int kind;
    } cases[] = {{"", 1}, {"abc", 1}, {"700", 2}, {"腾讯", 3}, {"a1", 0}, {"a b", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CHpfSmartKeyboardTableModel::classify(QString::fromUtf8(c.text)), c.kind) << c.text;
    }
}

TEST_F(SmartKeyboardTest, TraitsRankMarketsBeforeAnythingElse)
{
    std::map<std::string, SmartKeyboardInstrument> byCode;
    for (const auto& instrument : fixtureInstruments()) {
        byCode[instrument->base().instr_code()] = instrument;
    }
    // SEHK stock, ETF, bond, US stock, HKFE future, CBBC, inline warrant.
    const std::vector<std::string> ranked = {"00700", "02800", "04200", "HSIC", "HSI2601", "60000", "47000"};
    const int ranks[] = {10, 9, 8, 7, 6, 5, 4};
    CHpfSmartKeyboardTableModel model;
    CHpfSmartKeyboarTraits traits(&model);
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(pylon::ui::smartKeyboardMarketRank(byCode[ranked[i]]), ranks[i]) << ranked[i];
        if (i > 0) {
            CHpfSmartKeyboardData higher(byCode[ranked[i - 1]]);
            CHpfSmartKeyboardData lower(byCode[ranked[i]]);
            EXPECT_LT(traits.compare(&higher, &lower), 0) << ranked[i];
            EXPECT_GT(traits.compare(&lower, &higher), 0) << ranked[i];
        }
    }
}

TEST_F(SmartKeyboardTest, FilterFileDropsListedFuturesWithOrWithoutCarriageReturns)
{
    for (const QByteArray& body :
         {QByteArray("HSI\n\nMHI\n"), QByteArray("HSI\r\nMHI\r\n"), QByteArray("HSI")}) {
        writeFilter(body);
        EXPECT_EQ(pylon::ui::readFutureFilterList(pylon::ui::futureFilterFilePath()).first(), "HSI")
            << body.toStdString();
        CStockCodeSmartKeyboardWidget popup(1, nullptr);
        popup.queryInstrumentInfo();
        EXPECT_FALSE(popup.getInstrumentInfo("HKFEHSI2601")) << body.toStdString();
        EXPECT_FALSE(popup.getInstrumentInfo("HKFEHSI26000C6")) << body.toStdString();
        EXPECT_TRUE(popup.getInstrumentInfo("NASDAQHSIC")) << body.toStdString();
        EXPECT_TRUE(popup.getInstrumentInfo("SEHK00700")) << body.toStdString();
    }
    // Spaces are part of a line; a missing file filters nothing.
    writeFilter(" HSI\n");
    EXPECT_EQ(pylon::ui::readFutureFilterList(pylon::ui::futureFilterFilePath()), QStringList{" HSI"});
    QFile::remove(configFile("FutureFilterConfig.txt"));
    EXPECT_TRUE(pylon::ui::readFutureFilterList(pylon::ui::futureFilterFilePath()).isEmpty());
    // A file far beyond any list of fragments is refused whole.
    writeFilter(QByteArray(2 << 20, 'H'));
    EXPECT_TRUE(pylon::ui::readFutureFilterList(pylon::ui::futureFilterFilePath()).isEmpty());
}

TEST_F(SmartKeyboardTest, AnUpdateRebuildsEveryPopupsCacheAndAPlainRecordNone)
{
    CStockCodeSmartKeyboardWidget first(1, nullptr);
    CStockCodeSmartKeyboardWidget second(1, nullptr);
    first.queryInstrumentInfo();
    second.queryInstrumentInfo();
    ASSERT_TRUE(second.getInstrumentInfo("SEHK07000"));

    // A record saying nothing changed leaves both caches as they are, though the tables changed.
    auto fewer = fixtureInstruments();
    fewer.erase(std::remove_if(fewer.begin(), fewer.end(),
                               [](const auto& i) { return i->base().instr_code() == "07000"; }),
                fewer.end());
    auto quiet = std::make_shared<pylon::datacenter::QuoterUpdate>();
    quiet->set_isupdate(false);
    contracts()->setData(pylon::datacenter::recordTypeId<pylon::datacenter::QuoterUpdate>(), "QUpdate",
                         quiet);
    first.filter("7");
    second.filter("7");
    EXPECT_TRUE(first.getInstrumentInfo("SEHK07000"));

    // A reload: both drop the removed instrument at their next run, not only the first to see it.
    contracts()->Initialize(fewer, false);
    first.filter("7");
    second.filter("7");
    EXPECT_FALSE(first.getInstrumentInfo("SEHK07000"));
    EXPECT_FALSE(second.getInstrumentInfo("SEHK07000"));
    EXPECT_TRUE(second.getInstrumentInfo("SEHK00700"));
}

class EntryTest : public SmartKeyboardTest
{
protected:
    void SetUp() override
    {
        SmartKeyboardTest::SetUp();
        recorder = std::make_unique<CRecorder>();
        recorder->resize(400, 200);
        entry = new CStockCodeLineEdit(7, 1, "norva_search_bg", 15, 25, 11, 13, recorder.get());
        entry->setGeometry(10, 10, 220, 24);
        recorder->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(recorder.get()));
        entry->lineEdit()->setFocus();
    }
    void TearDown() override
    {
        recorder.reset();
        SmartKeyboardTest::TearDown();
    }

    void type(const QString& text) { QTest::keyClicks(entry->lineEdit(), text); }
    // Waits out the filter timer.
    void settle() { QTest::qWait(CStockCodeLineEdit::kFilterIntervalMs + 100); }
    std::vector<smart_keyboard::RecordedMsg> codeMsgs() const
    {
        std::vector<smart_keyboard::RecordedMsg> out;
        for (const auto& m : recorder->msgs) {
            if (m.code == pylon::uicore::msg::MsgCodeTyped || m.code == pylon::uicore::msg::MsgCodeLineEdit) {
                out.push_back(m);
            }
        }
        return out;
    }

    std::unique_ptr<CRecorder> recorder;
    CStockCodeLineEdit* entry = nullptr;
};

TEST_F(EntryTest, TheTimerFiltersOnce750MsAfterTheFirstKey)
{
    type("7");
    QTest::qWait(300);
    type("00");
    EXPECT_FALSE(entry->popup()->isVisible());
    // 750 ms after the "7", not after the "00".
    QTest::qWait(CStockCodeLineEdit::kFilterIntervalMs - 300 + 100);
    ASSERT_TRUE(entry->popup()->isVisible());
    EXPECT_FALSE(entry->filterTimer()->isActive());
    EXPECT_EQ(entry->popup()->keyboardModel()->rowAt(0)->key(), "700");
    // The list counts and shows the search's rows.
    EXPECT_EQ(entry->popup()->rowCount(), 5);
    const QVariantList cells = entry->popup()->visibleCellTexts();
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells[0].toStringList().value(2), "700");

    // Clearing stops the timer and closes the popup.
    type("1");
    EXPECT_TRUE(entry->filterTimer()->isActive());
    entry->lineEdit()->selectAll();
    QTest::keyClick(entry->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(entry->filterTimer()->isActive());
    EXPECT_FALSE(entry->popup()->isVisible());
}

TEST_F(EntryTest, ReturnChoosesTheCurrentRowAndSendsItsCode)
{
    QSignalSpy finished(entry, &CStockCodeLineEdit::sigCodeFinished);
    QSignalSpy changed(entry->keyboardOperator(), &pylon::ui::CSmartKeyboardOperator::sigChangeText);
    // A lone match is current, so Return chooses it.
    type(QStringLiteral("TXKG"));
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    ASSERT_EQ(entry->popup()->keyboardModel()->rowCount(), 1);
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(entry->popup()->isVisible());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), "00700");
    EXPECT_EQ(changed[0][1].toString(), "SEHK00700");
    EXPECT_EQ(entry->lineEdit()->text(), "00700");
    EXPECT_EQ(entry->lineEdit()->currentUnit(), QStringLiteral("腾讯控股"));
    EXPECT_EQ(finished.size(), 1);
    ASSERT_EQ(codeMsgs().size(), 1u);
    EXPECT_EQ(codeMsgs()[0].code, pylon::uicore::msg::MsgCodeTyped);
    EXPECT_EQ(codeMsgs()[0].w, 7u);
    EXPECT_EQ(codeMsgs()[0].text, "SEHK|00700");
    EXPECT_EQ(entry->getCode(), "SEHK00700");

    // Down moves the row; the future shown by internal code shows it and sends instr_code.
    entry->lineEdit()->clear();
    type("HSI");
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    QTest::keyClick(entry->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(entry->popup()->currentRow(), 1);
    QTest::keyClick(entry->lineEdit(), Qt::Key_Up);
    QTest::keyClick(entry->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(entry->popup()->getCurrentKey(), "HKFEHSI2601");
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(entry->lineEdit()->text(), "HSIF6");
    EXPECT_EQ(codeMsgs().back().text, "HKFE|HSI2601");
}

// Return typed before the list caught up with the last keys chooses from the search of the text
// the field holds, and the search those keys started opens no list after the choice.
TEST_F(EntryTest, ReturnBeforeTheListCatchesUpChoosesWhatTheFieldHolds)
{
    type("7");
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    type("00");
    ASSERT_TRUE(entry->filterTimer()->isActive());
    ASSERT_EQ(entry->popup()->getCurrentKey(), "SEHK00700");
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(codeMsgs().size(), 1u);
    EXPECT_EQ(codeMsgs()[0].text, "SEHK|700");
    EXPECT_EQ(entry->lineEdit()->text(), "700");
    EXPECT_FALSE(entry->filterTimer()->isActive());
    settle();
    EXPECT_FALSE(entry->popup()->isVisible());
    EXPECT_EQ(codeMsgs().size(), 1u);
}

// A whole code typed a key every 30 to 150 ms into a field that never showed its list, Return at
// once: the entry opens what was typed, once, as a ticket holding another instrument or the tool
// bar's box, and no list opens after the choice.
TEST_F(EntryTest, ReturnBeforeTheListEverOpenedChoosesTheTypedCode)
{
    struct Case
    {
        const char* name;
        QString held;  // set as a ticket sets its instrument; empty: none
        bool keep;     // false: the tool bar's box
        QString typed;
        int keyMs;  // from one key to the next
        QString key;
        QString field;  // after the choice
        QString sent;
    };
    const std::vector<Case> cases = {
        {"a code whose first key lists another first", "SEHK00700", true, "700", 150, "SEHK700", "700",
         "SEHK|700"},
        {"a future's internal code over a stock", "SEHK00700", true, "HSIF6", 30, "HKFEHSI2601", "HSIF6",
         "HKFE|HSI2601"},
        {"a code of leading zeros over a future", "HKFEHSI2601", true, "07000", 80, "SEHK07000", "07000",
         "SEHK|07000"},
        {"letters of a code, nothing held", QString(), true, "HSIC", 120, "NASDAQHSIC", "HSIC",
         "NASDAQ|HSIC"},
        {"the tool bar's box", QString(), false, "47000", 100, QString(), QString(), "SEHK|47000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = new CStockCodeLineEdit(8, 1, "norva_search_bg", 15, 25, 11, 13, recorder.get());
        field->setGeometry(10, 50, 220, 24);
        field->setKeepSelection(c.keep);
        field->show();
        // Focused while empty: a field focused over a text lists it at once.
        field->lineEdit()->setFocus();
        if (!c.held.isEmpty()) {
            field->setCode(c.held, true);
        }
        recorder->msgs.clear();
        field->lineEdit()->selectAll();
        // QTest waits its delay before the press and again before the release of each key.
        QTest::keyClicks(field->lineEdit(), c.typed, Qt::NoModifier, c.keyMs / 2);
        ASSERT_EQ(field->lineEdit()->text(), c.typed);
        ASSERT_FALSE(field->popup()->isVisible());
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(codeMsgs().size(), 1u);
        EXPECT_EQ(codeMsgs()[0].code, pylon::uicore::msg::MsgCodeTyped);
        EXPECT_EQ(codeMsgs()[0].w, 8u);
        EXPECT_EQ(codeMsgs()[0].text, c.sent);
        EXPECT_EQ(field->getCode(), c.key);
        EXPECT_EQ(field->lineEdit()->text(), c.field);
        EXPECT_FALSE(field->filterTimer()->isActive());
        settle();
        EXPECT_FALSE(field->popup()->isVisible());
        EXPECT_EQ(codeMsgs().size(), 1u);
        delete field;
    }
}

// Return on a text that matches nothing, before the list opened or on its "nothing found" line:
// the field shows the held instrument again, with its name, and says why; nothing is sent.
TEST_F(EntryTest, ReturnOnATextMatchingNothingRestoresTheHeldCodeAndSaysSo)
{
    const auto tipText = [this]() -> QString {
        for (auto* tip : entry->lineEdit()->findChildren<pylon::uicore::CMessageTip*>()) {
            if (tip->isVisible()) {
                return tip->text();
            }
        }
        return {};
    };
    for (const bool listShown : {false, true}) {
        SCOPED_TRACE(listShown ? "on the list" : "before the list");
        entry->setCode("SEHK00700", true);
        recorder->msgs.clear();
        entry->lineEdit()->selectAll();
        QTest::keyClicks(entry->lineEdit(), "QQZZX", Qt::NoModifier, 40);
        if (listShown) {
            settle();
            ASSERT_TRUE(entry->popup()->isVisible());
            ASSERT_EQ(entry->popup()->rowCount(), 0);
        }
        QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(codeMsgs().empty());
        EXPECT_EQ(entry->getCode(), "SEHK00700");
        EXPECT_EQ(entry->lineEdit()->text(), "00700");
        EXPECT_EQ(entry->lineEdit()->currentUnit(), QStringLiteral("腾讯控股"));
        EXPECT_EQ(entry->lineEdit()->selectedText(), "00700");
        EXPECT_EQ(tipText(), QStringLiteral("无匹配的代码"));
        // One tip: the one told before goes.
        const auto tips = entry->lineEdit()->findChildren<pylon::uicore::CMessageTip*>();
        EXPECT_EQ(std::count_if(tips.begin(), tips.end(), [](QWidget* tip) { return tip->isVisible(); }), 1);
        settle();
        EXPECT_FALSE(entry->popup()->isVisible());
        EXPECT_TRUE(codeMsgs().empty());
    }
}

// A ticket's box holding a stock, a future's code typed whole and Return in every order the list,
// its timer and the windows around can take: the box takes the code typed or, matching nothing,
// nothing; the instrument it held, sent again by the windows around after the choice, never comes
// back over it until the trader did something elsewhere; and while it shows a code not taken no
// order may be formed for the held one.
TEST_F(EntryTest, ACodeTypedWholeAndReturnTakesThatCodeInEveryOrdering)
{
    enum Order { BeforeTimer, ListOfAnOlderText, ListAnswered, NothingMatches };
    struct Case
    {
        const char* name;
        Order order;
        QString typed;
        int resendMs;  // the held instrument sent again this long after Return; negative: never
        QString key;   // held after it all
        QString field;
        int sent;  // 5000003 messages
    };
    const std::vector<Case> cases = {
        {"Return before the timer fired", BeforeTimer, "HSIF6", -1, "HKFEHSI2601", "HSIF6", 1},
        {"Return on the list of the first keys", ListOfAnOlderText, "HSIF6", -1, "HKFEHSI2601", "HSIF6", 1},
        {"Return on the list of the whole code", ListAnswered, "HSIF6", -1, "HKFEHSI2601", "HSIF6", 1},
        {"the held instrument sent again at once", BeforeTimer, "HSIF6", 0, "HKFEHSI2601", "HSIF6", 1},
        {"the held instrument sent again late", BeforeTimer, "HSIF6", 200, "HKFEHSI2601", "HSIF6", 1},
        {"a late re-send after the list answered", ListAnswered, "HSIF6", 200, "HKFEHSI2601", "HSIF6", 1},
        {"a code matching nothing", NothingMatches, "HSIZZ", 0, "SEHK00700", "00700", 0},
    };
    auto* beside = new QPushButton(recorder.get());
    beside->setGeometry(250, 10, 60, 24);
    beside->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry->lineEdit()->setFocus();
        entry->setCode("SEHK00700", true);
        ASSERT_EQ(entry->getCode(), "SEHK00700");
        recorder->msgs.clear();
        entry->lineEdit()->selectAll();
        if (c.order == ListOfAnOlderText) {
            QTest::keyClicks(entry->lineEdit(), c.typed.left(3), Qt::NoModifier, 15);
            settle();
            ASSERT_TRUE(entry->popup()->isVisible());
            QTest::keyClicks(entry->lineEdit(), c.typed.mid(3), Qt::NoModifier, 15);
        } else {
            QTest::keyClicks(entry->lineEdit(), c.typed, Qt::NoModifier, 15);
            if (c.order == ListAnswered) {
                settle();
                ASSERT_TRUE(entry->popup()->isVisible());
            }
        }
        ASSERT_EQ(entry->lineEdit()->text(), c.typed);
        // Typed, not taken: an order would be for the held instrument.
        EXPECT_TRUE(entry->typedCodePending());
        QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
        if (c.resendMs > 0) {
            QTest::qWait(c.resendMs);
        }
        if (c.resendMs >= 0) {
            entry->setCode("SEHK00700", true);
            entry->setCode("SEHK00700", false);
        }
        EXPECT_EQ(entry->getCode(), c.key);
        EXPECT_EQ(entry->lineEdit()->text(), c.field);
        EXPECT_FALSE(entry->typedCodePending());
        EXPECT_EQ(codeMsgs().size(), static_cast<size_t>(c.sent));
        if (c.sent > 0) {
            EXPECT_EQ(codeMsgs().back().text, "HKFE|HSI2601");
        }
        settle();
        EXPECT_FALSE(entry->popup()->isVisible());
        EXPECT_EQ(entry->getCode(), c.key);
        EXPECT_EQ(entry->lineEdit()->text(), c.field);
        // The trader's own press elsewhere: what comes after answers it.
        QTest::mouseClick(beside, Qt::LeftButton);
        entry->setCode("SEHK00700", false);
        EXPECT_EQ(entry->getCode(), "SEHK00700");
        EXPECT_EQ(entry->lineEdit()->text(), "00700");
    }
}

// A send button pressed while the box shows a code typed and not taken: the box shows the held
// instrument again before the click of that press is handled, so what the click forms is for the
// instrument the box shows.
TEST_F(EntryTest, APressElsewhereGivesTheTypedCodeUpBeforeItsClick)
{
    auto* send = new QPushButton(recorder.get());
    send->setGeometry(250, 10, 60, 24);
    send->show();
    std::vector<std::pair<bool, QString>> clicks;
    QObject::connect(send, &QPushButton::clicked,
                     [&] { clicks.emplace_back(entry->typedCodePending(), entry->lineEdit()->text()); });
    entry->setCode("SEHK00700", true);
    entry->lineEdit()->selectAll();
    QTest::keyClicks(entry->lineEdit(), "HSIF6", Qt::NoModifier, 15);
    ASSERT_TRUE(entry->typedCodePending());
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(clicks[0].first);
    EXPECT_EQ(clicks[0].second, "00700");
    EXPECT_EQ(entry->getCode(), "SEHK00700");
}

// Escape gives the typed text up, on the list or before it opened: the field shows the held
// instrument's code again, all selected, so the next code typed stands alone.
TEST_F(EntryTest, EscapeGivesUpTheTypedTextAndTheNextCodeStandsAlone)
{
    entry->setCode("SEHK00700", true);
    for (const bool listShown : {true, false}) {
        SCOPED_TRACE(listShown ? "on the list" : "before the list");
        recorder->msgs.clear();
        entry->lineEdit()->selectAll();
        QTest::keyClicks(entry->lineEdit(), "0941", Qt::NoModifier, 50);
        if (listShown) {
            settle();
            ASSERT_TRUE(entry->popup()->isVisible());
        }
        QTest::keyClick(entry->lineEdit(), Qt::Key_Escape);
        EXPECT_FALSE(entry->popup()->isVisible());
        EXPECT_FALSE(entry->filterTimer()->isActive());
        EXPECT_EQ(entry->lineEdit()->text(), "00700");
        EXPECT_EQ(entry->lineEdit()->selectedText(), "00700");
        QTest::keyClicks(entry->lineEdit(), "07000", Qt::NoModifier, 50);
        EXPECT_EQ(entry->lineEdit()->text(), "07000");
        QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(codeMsgs().size(), 1u);
        EXPECT_EQ(codeMsgs()[0].text, "SEHK|07000");
        // The trader elsewhere first: the instrument the choice replaced may come back.
        QTest::mouseClick(recorder.get(), Qt::LeftButton, Qt::NoModifier, QPoint(390, 190));
        entry->lineEdit()->setFocus();
        entry->setCode("SEHK00700", true);
        ASSERT_EQ(entry->getCode(), "SEHK00700");
    }
    // The tool bar's box holds nothing once a choice went: Escape empties it.
    entry->setKeepSelection(false);
    entry->lineEdit()->selectAll();
    QTest::keyClicks(entry->lineEdit(), "07000");
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(entry->lineEdit()->text(), QString());
    QTest::keyClicks(entry->lineEdit(), "0941");
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    QTest::keyClick(entry->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(entry->lineEdit()->text(), QString());
}

// A code typed and not taken with Return, then the keyboard gone elsewhere (a button or field
// beside it, another window, another program): the field gives the text up and shows the held
// code again, or nothing in the tool bar's box; nothing is sent and no list opens for the keys.
TEST_F(EntryTest, LeavingWithATypedCodeGivesItUpForTheHeldCode)
{
    enum Leave { Beside, OtherWindow, NoWindow };
    struct Case
    {
        const char* name;
        QString held;  // empty: none
        bool keep;     // false: the tool bar's box
        Leave leave;
        QString shown;  // after the leaving
        QString unit;   // beside it: the held instrument's name
    };
    const std::vector<Case> cases = {
        {"a ticket's box holding a stock, a button beside", "SEHK00700", true, Beside, "00700", QStringLiteral("腾讯控股")},
        {"a ticket's box holding a future, another window", "HKFEHSI2601", true, OtherWindow, "HSIF6", QStringLiteral("恒指2601")},
        {"a ticket's box holding a stock, another program", "SEHK00700", true, NoWindow, "00700", QStringLiteral("腾讯控股")},
        {"the tool bar's box, a field beside", QString(), false, Beside, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window, active, with the box and a button beside it.
        CRecorder window;
        window.resize(400, 100);
        auto* field = new CStockCodeLineEdit(8, 1, "norva_search_bg", 15, 25, 11, 13, &window);
        field->setGeometry(10, 10, 220, 24);
        field->setKeepSelection(c.keep);
        auto* beside = new QLineEdit(&window);
        beside->setGeometry(10, 50, 100, 24);
        QWidget elsewhere;
        elsewhere.resize(100, 50);
        auto* elsewhereField = new QLineEdit(&elsewhere);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->lineEdit()->setFocus();
        if (!c.held.isEmpty()) {
            field->setCode(c.held, true);
        }
        window.msgs.clear();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), "07000", Qt::NoModifier, 20);
        ASSERT_EQ(field->lineEdit()->text(), "07000");
        ASSERT_TRUE(field->lineEdit()->hasFocus());
        ASSERT_FALSE(field->popup()->isVisible());
        switch (c.leave) {
            case Beside:
                beside->setFocus(Qt::MouseFocusReason);
                break;
            case OtherWindow:
                elsewhere.show();
                elsewhere.activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhereField->hasFocus(); }, 2000));
                break;
            case NoWindow:
                QApplication::setActiveWindow(nullptr);
                break;
        }
        ASSERT_FALSE(field->lineEdit()->hasFocus());
        EXPECT_EQ(field->lineEdit()->text(), c.shown);
        EXPECT_EQ(field->getCode(), c.held);
        EXPECT_FALSE(field->filterTimer()->isActive());
        settle();
        EXPECT_FALSE(field->popup()->isVisible());
        EXPECT_EQ(field->lineEdit()->text(), c.shown);
        EXPECT_TRUE(std::none_of(window.msgs.begin(), window.msgs.end(), [](const auto& m) {
            return m.code == pylon::uicore::msg::MsgCodeTyped ||
                   m.code == pylon::uicore::msg::MsgCodeLineEdit;
        }));
        EXPECT_EQ(field->lineEdit()->currentUnit(), c.unit);
    }
}

// The keyboard gone to the field's own list, or to a tip over the field (window systems that
// activate them, as the offscreen one does), is no leaving: the typed text stays and Return
// still takes it.
TEST_F(EntryTest, TheListOrATipTakingTheKeyboardKeepsTheTypedText)
{
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "the list" : "a tip");
        recorder->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(recorder.get()));
        entry->lineEdit()->setFocus();
        entry->setCode("SEHK00700", true);
        recorder->msgs.clear();
        entry->lineEdit()->selectAll();
        QTest::keyClicks(entry->lineEdit(), "07000", Qt::NoModifier, 20);
        if (list) {
            settle();
            ASSERT_TRUE(entry->popup()->isVisible());
            QApplication::setActiveWindow(entry->popup());
        } else {
            auto* tip = pylon::uicore::CMessageTip::showTip(
                entry->lineEdit(), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("提示"), 3, 300);
            ASSERT_NE(tip, nullptr);
            QApplication::setActiveWindow(tip);
        }
        ASSERT_FALSE(entry->lineEdit()->hasFocus());
        EXPECT_EQ(entry->lineEdit()->text(), "07000");
        EXPECT_EQ(entry->popup()->isVisible(), list);
        QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(codeMsgs().size(), 1u);
        EXPECT_EQ(codeMsgs()[0].text, "SEHK|07000");
        EXPECT_EQ(entry->getCode(), "SEHK07000");
    }
}

// The chosen instrument's name stands beside its code only: a new text typed over it has none.
// The list is as high as its rows, without a header.
TEST_F(EntryTest, TheNameGoesWithANewTextAndTheListIsAsHighAsItsRows)
{
    type(QStringLiteral("TXKG"));
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    ASSERT_EQ(entry->popup()->keyboardModel()->rowCount(), 1);
    EXPECT_TRUE(entry->popup()->header()->isHidden());
    const int oneRow = entry->popup()->height();
    EXPECT_LT(oneRow, pylon::ui::CStockCodeSmartKeyboardWidget::kListHeight / 3);
    const QVariantList cells = entry->popup()->visibleCellTexts();
    ASSERT_EQ(cells.size(), 1);
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(entry->lineEdit()->currentUnit(), QStringLiteral("腾讯控股"));

    entry->lineEdit()->selectAll();
    type(QStringLiteral("7"));
    EXPECT_EQ(entry->lineEdit()->text(), "7");
    EXPECT_TRUE(entry->lineEdit()->currentUnit().isEmpty());
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    const int rows = entry->popup()->keyboardModel()->rowCount();
    ASSERT_GT(rows, 1);
    EXPECT_EQ(entry->popup()->height(),
              std::min(pylon::ui::CStockCodeSmartKeyboardWidget::kListHeight, oneRow + (rows - 1) * (oneRow - 1)));
}

TEST_F(EntryTest, SetCodeSendsOnceAndUnknownKeysNothing)
{
    entry->setCode("SEHK00700", true);
    entry->setCode("SEHK00700", true);
    ASSERT_EQ(codeMsgs().size(), 1u);
    EXPECT_EQ(codeMsgs()[0].text, "SEHK|00700");
    EXPECT_EQ(entry->lineEdit()->text(), "00700");
    entry->setCode("SEHK07000", false);
    ASSERT_EQ(codeMsgs().size(), 2u);
    EXPECT_EQ(codeMsgs()[1].code, pylon::uicore::msg::MsgCodeLineEdit);
    entry->setCode("SEHK99999", true);
    EXPECT_EQ(codeMsgs().size(), 2u);
    EXPECT_EQ(entry->getCode(), "SEHK99999");
    EXPECT_EQ(entry->lineEdit()->text(), "07000");
    EXPECT_FALSE(entry->getInstrumentInfo());
}

// The name beside the code is the instrument's whatever road gave it to the field: a ticket given
// the tool bar's choice (setCode) shows what a choice in its own list shows, never the code twice;
// it is the name the pages show in the user's language, the short one first.
TEST_F(EntryTest, TheNameBesideTheCodeIsTheSameWhateverRoadGaveIt)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* typed;  // picked from the list of these keys
        QString text;
        QString unit;
    };
    const std::vector<Case> cases = {
        {"a Chinese short name before the full one", "SEHK00700", "TXKG", "00700", QStringLiteral("腾讯控股")},
        {"an English full name only", "SEHK07000", "07000", "07000", "Seven Thousand Ltd"},
        {"a short name only", "HKFEHSI2601", "HSIF6", "HSIF6", QStringLiteral("恒指2601")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry->setCode(c.key, true);
        EXPECT_EQ(entry->lineEdit()->text(), c.text);
        EXPECT_EQ(entry->lineEdit()->units(), c.unit.isEmpty() ? QStringList() : QStringList{c.unit});
        EXPECT_EQ(entry->lineEdit()->currentUnit(), c.unit);
        // The same instrument chosen in the field's own list.
        entry->setCode("NASDAQABC", true);
        entry->lineEdit()->setFocus();
        entry->lineEdit()->selectAll();
        QTest::keyClicks(entry->lineEdit(), c.typed, Qt::NoModifier, 20);
        settle();
        ASSERT_TRUE(entry->popup()->isVisible());
        QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(entry->getCode(), c.key);
        EXPECT_EQ(entry->lineEdit()->text(), c.text);
        EXPECT_EQ(entry->lineEdit()->currentUnit(), c.unit);
        // And given again over another instrument.
        entry->setCode("SEHK00700", false);
        entry->setCode(c.key, false);
        EXPECT_EQ(entry->lineEdit()->currentUnit(), c.unit);
    }
}

// Two December calls of the index, each shown by its internal code.
SmartKeyboardInstrument indexCall(int strike)
{
    const QString text = QStringLiteral(
                             "base { exchange: HKFE instr_code: \"HSI%1C2612\" internal_code: \"HSI%1L6\" "
                             "cn_simple_name: \"恒指%1购2612\" cn_full_name: \"恒指%1购2612\" } "
                             "proc { category_type: OPT product_type: EQUITY_INDEX_FUTURE }")
                             .arg(strike);
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text.toStdString(), info.get()));
    return info;
}

void listCalls(const std::vector<int>& strikes)
{
    auto all = fixtureInstruments();
    for (int strike : strikes) {
        all.push_back(indexCall(strike));
    }
    contracts()->Initialize(all, false);
}

// Whatever road gave the ticket its option, the field shows that option's code with its own
// name beside it, never one left from the option before.
TEST_F(EntryTest, TheFieldShowsTheStoredOptionWithItsOwnUnits)
{
    enum Kind { List, SetCode, Pick, Type, Leave };
    struct Step
    {
        Kind kind;
        QString arg;
        std::vector<int> strikes = {};
    };
    struct Case
    {
        const char* name;
        std::vector<int> listed;  // when the entry is made
        std::vector<Step> steps;
        QString text;
        QString unit;
        QString code;
        int sent;  // messages with the stored option's code
    };
    const QString k900 = QStringLiteral("HKFEHSI19900C2612");
    const QString k600 = QStringLiteral("HKFEHSI19600C2612");
    const QString n900 = QStringLiteral("恒指19900购2612");
    const QString n600 = QStringLiteral("恒指19600购2612");
    const std::vector<Case> cases = {
        {"an option listed after the entry last searched",
         {19900},
         {{SetCode, k900}, {List, {}, {19900, 19600}}, {SetCode, k600}, {Leave, {}}},
         "HSI19600L6", n600, k600, 1},
        {"an option given before it is listed, then again",
         {19900},
         {{SetCode, k900}, {SetCode, k600}, {List, {}, {19900, 19600}}, {SetCode, k600}, {Leave, {}}},
         "HSI19600L6", n600, k600, 1},
        {"an option given before it is listed, the field left once it is",
         {19900},
         {{SetCode, k900}, {SetCode, k600}, {List, {}, {19900, 19600}}, {Leave, {}}},
         "HSI19600L6", QString(), k600, 0},
        {"an option picked from the list, then another given",
         {19900, 19600},
         {{Pick, QStringLiteral("HSI199")}, {SetCode, k600}, {Leave, {}}},
         "HSI19600L6", n600, k600, 1},
        {"an option given, typed over and left",
         {19900, 19600},
         {{SetCode, k600}, {Type, QStringLiteral("HSI199")}, {SetCode, k600}, {Leave, {}}},
         "HSI19600L6", n600, k600, 1},
        {"an option given, then one picked from the list",
         {19900, 19600},
         {{SetCode, k600}, {Pick, QStringLiteral("HSI199")}, {Leave, {}}},
         "HSI19900L6", n900, k900, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listCalls(c.listed);
        recorder->msgs.clear();
        auto* field = new CStockCodeLineEdit(8, 1, "norva_search_bg", 15, 25, 11, 13, recorder.get());
        field->setGeometry(10, 50, 220, 24);
        field->show();
        QLineEdit elsewhere(recorder.get());
        elsewhere.setGeometry(250, 50, 80, 24);
        elsewhere.show();
        QApplication::setActiveWindow(recorder.get());
        field->lineEdit()->setFocus();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case List:
                    listCalls(step.strikes);
                    break;
                case SetCode:
                    field->setCode(step.arg, true);
                    break;
                case Type:
                case Pick:
                    field->lineEdit()->setFocus();
                    field->lineEdit()->selectAll();
                    QTest::keyClicks(field->lineEdit(), step.arg);
                    if (step.kind == Pick) {
                        settle();
                        ASSERT_TRUE(field->popup()->isVisible());
                        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
                    }
                    break;
                case Leave:
                    // A click into the field and out of it.
                    elsewhere.setFocus();
                    QApplication::processEvents();
                    field->lineEdit()->setFocus();
                    QApplication::processEvents();
                    // The list it opens may have been made active by the window system.
                    QApplication::setActiveWindow(recorder.get());
                    elsewhere.setFocus();
                    QApplication::processEvents();
                    ASSERT_FALSE(field->lineEdit()->hasFocus());
                    break;
            }
        }
        EXPECT_EQ(field->getCode(), c.code);
        EXPECT_EQ(field->lineEdit()->text(), c.text);
        EXPECT_EQ(field->lineEdit()->currentUnit(), c.unit);
        const QString sentText = QStringLiteral("HKFE|") + c.code.mid(4);
        EXPECT_EQ(std::count_if(recorder->msgs.begin(), recorder->msgs.end(),
                                [&](const auto& m) {
                                    return m.w == 8u && m.code == pylon::uicore::msg::MsgCodeTyped &&
                                           m.text == sentText;
                                }),
                  c.sent);
        delete field;
    }
}

TEST_F(EntryTest, KeysDriveThePopupAndForeignKeysNeverReachTheField)
{
    type("#&.7");
    EXPECT_EQ(entry->lineEdit()->text(), "&.7");
    entry->lineEdit()->setText("7");
    entry->keyboardOperator()->testSmartKeyboardWidget();
    ASSERT_TRUE(entry->popup()->isVisible());
    // Ctrl+Return is left to the field: the popup stays.
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(entry->popup()->isVisible());
    // Escape closes it, gives the typed text up (nothing is held: an empty field) and goes no
    // further.
    QTest::keyClick(entry->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(entry->popup()->isVisible());
    EXPECT_EQ(entry->lineEdit()->text(), QString());
    entry->keyboardOperator()->testSmartKeyboardWidget();
    ASSERT_TRUE(entry->popup()->isVisible());
    QTest::keyClick(entry->lineEdit(), Qt::Key_Tab);
    EXPECT_FALSE(entry->popup()->isVisible());
    EXPECT_TRUE(codeMsgs().empty());
}

TEST_F(EntryTest, WithoutKeepSelectionAChoiceEmptiesTheFieldForTheNextCode)
{
    entry->setKeepSelection(false);
    type(QStringLiteral("TXKG"));
    settle();
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(codeMsgs().size(), 1u);
    EXPECT_EQ(codeMsgs()[0].text, "SEHK|00700");
    EXPECT_EQ(entry->lineEdit()->text(), QString());
    EXPECT_EQ(entry->lineEdit()->currentUnit(), QString());
    EXPECT_EQ(entry->getCode(), QString());
    EXPECT_FALSE(entry->popup()->isVisible());
    // The next code stands alone and is found; leaving the field puts nothing back.
    type("700");
    settle();
    EXPECT_EQ(entry->lineEdit()->text(), "700");
    ASSERT_TRUE(entry->popup()->isVisible());
    EXPECT_EQ(entry->popup()->keyboardModel()->rowAt(0)->key(), "700");
    QTest::keyClick(entry->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(codeMsgs().size(), 2u);
    EXPECT_EQ(codeMsgs()[1].text, "SEHK|700");
    recorder->setFocus();
    EXPECT_EQ(entry->lineEdit()->text(), QString());
}

TEST_F(EntryTest, ControlShortcutsEditTheFieldAndAMissSaysSo)
{
    type("7");
    type("00");
    QTest::keyClick(entry->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(entry->lineEdit()->selectedText(), "700");
    // Control with any other letter is no shortcut of the field and types nothing.
    QTest::keyClick(entry->lineEdit(), Qt::Key_Right);
    QTest::keyClick(entry->lineEdit(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(entry->lineEdit()->text(), "700");
    auto* empty = entry->popup()->findChild<QWidget*>(QStringLiteral("smartKeyboardEmptyText"));
    ASSERT_NE(empty, nullptr);
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    EXPECT_FALSE(empty->isVisible());
    entry->lineEdit()->clear();
    type("QQZZX");
    settle();
    ASSERT_TRUE(entry->popup()->isVisible());
    EXPECT_EQ(entry->popup()->rowCount(), 0);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->geometry(), entry->popup()->rect());
    EXPECT_FALSE(qobject_cast<QLabel*>(empty)->text().isEmpty());
    EXPECT_TRUE(codeMsgs().empty());
}

TEST_F(EntryTest, ThePopupOpensAboveAFieldNearTheBottomAndFollowsItsWindow)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The field's lower edge a few pixels over the screen's: no room below for a row.
    recorder->move(area.left() + 40, area.bottom() - 40);
    QTest::qWait(50);
    entry->lineEdit()->setText("7");
    entry->keyboardOperator()->testSmartKeyboardWidget();
    ASSERT_TRUE(entry->popup()->isVisible());
    const QPoint fieldTop = entry->lineEdit()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(entry->popup()->y() + entry->popup()->height(), fieldTop.y() - 3);
    const QPoint before = entry->popup()->pos();
    recorder->move(recorder->pos() + QPoint(30, -20));
    QTest::qWait(50);
    EXPECT_EQ(entry->popup()->pos(), before + QPoint(30, -20));
}

// The keyboard assistant over a window at (100, 100), 1000 x 700, whose lower right is the anchor.
class AssistantTest : public SmartKeyboardTest
{
protected:
    void SetUp() override
    {
        SmartKeyboardTest::SetUp();
        window = std::make_unique<CRecorder>();
        window->setGeometry(100, 100, 1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
    }
    void TearDown() override
    {
        // The assistant goes with its parent window.
        window.reset();
        EXPECT_EQ(CKeyBoardAssistant::existingInstance(), nullptr);
        SmartKeyboardTest::TearDown();
    }

    CKeyBoardAssistant* open(const QString& text, int* closed)
    {
        CKeyBoardAssistant::open(window.get(), text, QPoint(1100, 800), [closed] { ++*closed; });
        return CKeyBoardAssistant::existingInstance();
    }
    std::vector<smart_keyboard::RecordedMsg> typed() const
    {
        std::vector<smart_keyboard::RecordedMsg> out;
        for (const auto& m : window->msgs) {
            if (m.code == pylon::uicore::msg::MsgCodeTyped) {
                out.push_back(m);
            }
        }
        return out;
    }

    std::unique_ptr<CRecorder> window;
};

TEST_F(AssistantTest, OpensAtTheLowerRightWithTheTypedCodeAndAChoiceReachesTheWindow)
{
    int closed = 0;
    CKeyBoardAssistant* assistant = open("7", &closed);
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->parentWidget(), window.get());
    ASSERT_TRUE(assistant->isVisible());
    EXPECT_GT(assistant->width(), 0);
    EXPECT_EQ(assistant->pos(), QPoint(1100 - assistant->width() - 20, 800 - assistant->height() - 40));
    EXPECT_EQ(assistant->titleText()->text(), QStringLiteral("诺瓦键盘精灵"));
    // The entry lies whole inside the dialog, below its title bar.
    EXPECT_TRUE(assistant->rect().contains(assistant->codeEdit()->geometry()))
        << assistant->codeEdit()->y() + assistant->codeEdit()->height() << " > " << assistant->height();
    QLineEdit* field = assistant->codeEdit()->lineEdit();
    EXPECT_EQ(field->text(), "7");
    // 10 ms later the list shows the matches of "7" (the focus itself: under X11, with a real
    // window system).
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->codeEdit()->popup()->isVisible(); }, 2000));
    EXPECT_EQ(assistant->codeEdit()->popup()->keyboardModel()->rowAt(0)->key(), "00700");
    EXPECT_EQ(closed, 0);


    // "700": the exact code first, then 00700.
    QTest::keyClicks(field, "00");
    QTest::qWait(CStockCodeLineEdit::kFilterIntervalMs + 100);
    ASSERT_TRUE(assistant->codeEdit()->popup()->isVisible());
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(assistant->codeEdit()->popup()->getCurrentKey(), "SEHK00700");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(assistant->isVisible());
    EXPECT_FALSE(assistant->codeEdit()->popup()->isVisible());
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(typed().size(), 1u);
    EXPECT_EQ(typed()[0].text, "SEHK|00700");

    // Opened again with Ctrl held (no text): the field keeps what it had, the window is told once.
    assistant = open(QString(), &closed);
    ASSERT_TRUE(assistant->isVisible());
    EXPECT_EQ(assistant->codeEdit()->lineEdit()->text(), "00700");
    QTest::mouseClick(assistant->findChild<pylon::uicore::CPushButton*>(), Qt::LeftButton);
    EXPECT_FALSE(assistant->isVisible());
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(typed().size(), 1u);
}

// A code typed whole and Return at once: the list still shows the first key's matches (its next
// search waits on the timer), yet the instrument chosen is the one typed.
TEST_F(AssistantTest, ReturnRightAfterTheLastKeyChoosesTheTypedCode)
{
    struct Case
    {
        const char* name;
        QString typed;
        QString key;    // of the instrument typed
        QString field;  // after the choice
        QString sent;
    };
    const std::vector<Case> cases = {
        {"a code whose first key lists another first", "700", "SEHK700", "700", "SEHK|700"},
        {"a code of leading zeros", "07000", "SEHK07000", "07000", "SEHK|07000"},
        {"letters of a code", "HSIC", "NASDAQHSIC", "HSIC", "NASDAQ|HSIC"},
        {"a future's internal code", "HSIF6", "HKFEHSI2601", "HSIF6", "HKFE|HSI2601"},
    };
    int closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->msgs.clear();
        CKeyBoardAssistant* assistant = open(c.typed.left(1), &closed);
        ASSERT_NE(assistant, nullptr);
        auto* popup = assistant->codeEdit()->popup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
        QLineEdit* field = assistant->codeEdit()->lineEdit();
        QTest::keyClicks(field, c.typed.mid(1));
        ASSERT_EQ(field->text(), c.typed);
        ASSERT_TRUE(assistant->codeEdit()->filterTimer()->isActive());
        // The first key's list offers another instrument first: the case tells the lists apart.
        ASSERT_NE(popup->getCurrentKey(), c.key);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(assistant->isVisible());
        EXPECT_FALSE(popup->isVisible());
        ASSERT_EQ(typed().size(), 1u);
        EXPECT_EQ(typed()[0].text, c.sent);
        EXPECT_EQ(field->text(), c.field);
    }
}

// At the lower right of a window that fills the screen the list has no room under the field: it
// opens over the whole assistant, its title and close button in view, not over the field alone.
TEST_F(AssistantTest, AListThatOpensAboveLeavesTheTitleInView)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window->setGeometry(area);
    int closed = 0;
    CKeyBoardAssistant::open(window.get(), "7", area.bottomRight() + QPoint(1, 1), [&closed] { ++closed; });
    CKeyBoardAssistant* assistant = CKeyBoardAssistant::existingInstance();
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->codeEdit()->popup()->isVisible(); }, 2000));
    QWidget* popup = assistant->codeEdit()->popup();
    const QRect title(assistant->titleText()->mapToGlobal(QPoint(0, 0)), assistant->titleText()->size());
    const QRect list(popup->pos(), popup->size());
    EXPECT_FALSE(list.intersects(title)) << "list bottom " << list.bottom() << ", title top " << title.top();
    EXPECT_EQ(list.bottom() + 1, assistant->mapToGlobal(QPoint(0, 0)).y() - 3);
    EXPECT_GE(list.top(), area.top());
}

TEST_F(AssistantTest, EscapeClosesThePopupFirstAndEveryOpenerIsToldOnce)
{
    int first = 0;
    int second = 0;
    CKeyBoardAssistant* assistant = open("7", &first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->codeEdit()->popup()->isVisible(); }, 2000));
    // A second window's opening while it is open: both learn of the one close.
    open("8", &second);
    QLineEdit* field = assistant->codeEdit()->lineEdit();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(assistant->codeEdit()->popup()->isVisible());
    EXPECT_TRUE(assistant->isVisible());
    EXPECT_EQ(first + second, 0);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(assistant->isVisible());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Hidden again by other means: nobody is told twice.
    assistant->show();
    assistant->hide();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AssistantTest, TheMainWindowsPressHidesItOnlyWhenTheFocusIsElsewhere)
{
    int closed = 0;
    CKeyBoardAssistant* assistant = open("7", &closed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->codeEdit()->popup()->isVisible(); }, 2000));
    // Still in the assistant (its field, or its list's window): a press leaves it.
    CKeyBoardAssistant::hideUnlessFocused();
    EXPECT_TRUE(assistant->isVisible());
    EXPECT_EQ(closed, 0);

    // The window has the focus again: the press hides the assistant and its list, told once.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 2000));
    window->setFocus();
    CKeyBoardAssistant::hideUnlessFocused();
    EXPECT_FALSE(assistant->isVisible());
    EXPECT_FALSE(assistant->codeEdit()->popup()->isVisible());
    EXPECT_EQ(closed, 1);
    CKeyBoardAssistant::hideUnlessFocused();
    EXPECT_EQ(closed, 1);

    CKeyBoardAssistant::retranslateInstance();
    EXPECT_EQ(assistant->titleText()->text(), QStringLiteral("诺瓦键盘精灵"));
    EXPECT_EQ(assistant->codeEdit()->lineEdit()->placeholderText(), QStringLiteral("代码/拼音首字母/名称"));
}

// A language chosen live reaches the list of every code box, the tool bar's and the assistant's as
// the ticket's: the list is a window of its own, which no panel's relabelling reaches.
TEST_F(AssistantTest, EveryCodeBoxsListTakesALanguageChosenLive)
{
    int closed = 0;
    CKeyBoardAssistant* assistant = open("7", &closed);
    QLineEdit* field = pylon::ui::makeToolBarCodeEntry(2, window.get());
    auto* toolBarBox = qobject_cast<CStockCodeLineEdit*>(field->parentWidget());
    ASSERT_NE(toolBarBox, nullptr);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_en_US.qm")));
    QCoreApplication::installTranslator(&english);
    QApplication::processEvents();
    for (CStockCodeLineEdit* box : {toolBarBox, assistant->codeEdit()}) {
        const QStringList left = chineseTextsIn(box->popup());
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
    QCoreApplication::removeTranslator(&english);
    QApplication::processEvents();
}

// Opened empty (Ctrl held), the assistant never takes the keys: a code then chosen in the tool
// bar's box closes it, told once, and the choice reaches the window.
TEST_F(AssistantTest, AChoiceInTheToolBarsBoxClosesAnAssistantOpenedEmpty)
{
    int closed = 0;
    CKeyBoardAssistant* assistant = open(QString(), &closed);
    ASSERT_TRUE(assistant->isVisible());
    QLineEdit* field = pylon::ui::makeToolBarCodeEntry(2, window.get());
    field->parentWidget()->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 2000));
    field->setFocus();
    QTest::keyClicks(field, "00700");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(typed().size(), 1u);
    EXPECT_EQ(typed()[0].text, "SEHK|00700");
    EXPECT_FALSE(assistant->isVisible());
    EXPECT_EQ(closed, 1);
}

TEST_F(SmartKeyboardTest, TheToolBarsEntryIsTheSearchBoxWithItsIconAndSize)
{
    CRecorder bar;
    QLineEdit* field = pylon::ui::makeToolBarCodeEntry(1, &bar);
    auto* entry = qobject_cast<CStockCodeLineEdit*>(field->parentWidget());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->parentWidget(), &bar);
    EXPECT_EQ(entry->id(), 1);
    EXPECT_EQ(entry->size(), QSize(220, 24));
    ASSERT_NE(entry->lineEdit()->iconButton(), nullptr);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(field->size(), QSize(220, 24));
    EXPECT_TRUE(entry->lineEdit()->iconButton()->isVisible());
}

}  // namespace
}  // namespace norva::test
