// "添加自选" of a board list: the boxes for an instrument the watch-list holds, the request for
// one it does not, and the middle office's answers, each request answered on its own, through the
// real login facade over a scripted middle-office client.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <deque>
#include <mutex>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "support/recording_host.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"
#include "ui/uiPannel/quote/panel_quoter_stocks.h"
#include "quote_list_support.h"

namespace norva::pylon::ui {
namespace {

// Answers the adds in turn; GetErrorInfo on the same (task) thread gives the answer's text.
class CScriptedMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    // Notes the code before looking for an answer, so a request counts even when none is scripted;
    // a null instrument is noted as an empty string. The answer's text is left for the
    // GetErrorInfo() call that follows on the same thread.
    int AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        requested.push_back(instrument ? instrument->base().instr_code() : std::string());
        // A request the test did not plan for fails with a text of its own, so it turns up as a
        // failure and not as a silent success.
        if (answers.empty()) {
            text() = "no answer scripted";
            return -1;
        }
        const auto answer = answers.front();
        answers.pop_front();
        text() = answer.second;
        return answer.first;
    }
    // Gives the text of the last add on the calling thread. After the scripted answer {5, "x"}
    // that is "x"; on a thread that has made no add it is empty.
    int GetErrorInfo(std::string& out) override
    {
        out = text();
        return 0;
    }
    // Returns a copy and leaves the record as it is, so a test can poll the size and then compare
    // the contents. The list therefore grows over a whole test.
    std::vector<std::string> takeRequested()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return requested;
    }

    std::mutex m_mutex;
    // Pairs of return code and error text, used from the front: the first add gets the first pair.
    std::deque<std::pair<int, std::string>> answers;
    std::vector<std::string> requested;

private:
    // One string for each thread, which is why GetErrorInfo() can read it without the lock and
    // does not see the text of an add made elsewhere.
    static std::string& text()
    {
        thread_local std::string value;
        return value;
    }
};

using test::CBoxCloser;

class PanelQuoterAdd : public ::testing::Test
{
protected:
    // Sets the services before the panel is built, then shows, activates and refreshes it, so that
    // the table has rows to select when a test begins.
    PanelQuoterAdd() : world(40)
    {
        middleOffice = std::make_shared<CScriptedMiddleOffice>();
        facade = std::make_shared<proxy::CProxyClient>(std::make_shared<bussiness::CLoggedServiceFactory>(), world.center);
        facade->SetZhongTaiHttpClient(middleOffice);
        auto c = world.center;
        auto p = world.proxy;
        auto f = facade;
        setQuotePanelServices({[c] { return c; }, [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); },
                               [f] { return f; }, {}});
        host.resize(1600, 700);
        panel = new CPanelQuoterStocks(2000016, 1, 0, 0, &host);
        panel->setGeometry(0, 0, 1600, 700);
        host.show();
        panel->handleMsg(0, 0, 0, QString(), nullptr);
        panel->setActive(true);
        QApplication::processEvents();
        panel->table()->refreshTable();
        panel->grab();
        // Found by its untranslated text and kept as a pointer. It stays null if the menu lacks
        // the entry, which is why the tests assert it first.
        for (QAction* action : panel->table()->contextMenu()->actions()) {
            if (action->text() == QStringLiteral("添加自选")) {
                add = action;
            }
        }
    }
    // Deletes the panel before the facade's pointer and the host go. A test that has closed the
    // panel itself leaves null here, which delete accepts.
    ~PanelQuoterAdd() override
    {
        delete panel;
        facade.reset();
    }

    // "添加自选" on the view row (the stocks are "00001" on, in order).
    void addRow(int row)
    {
        // The action has no row argument, so the selection has to be in place before it is
        // triggered. Row 2 stands for 00003.
        panel->table()->selectRow(row);
        add->trigger();
    }

    // Puts the record directly into the user's data, with the key made once the fields are set,
    // and runs pending events so that anything queued by the change is done before the add.
    void storeWatchListed(const std::string& code, bool deleted)
    {
        auto record = std::make_shared<datacenter::CCustomCode>();
        record->set_exchange(norva::common::SEHK);
        record->set_instr_code(code);
        record->set_deleted(deleted);
        world.world.m_user->setData(datacenter::recordTypeId<datacenter::CCustomCode>(),
                                    tradehelper::MakeCustomCodeKey(record), record);
        QApplication::processEvents();
    }

    std::shared_ptr<norva::common::InstrumentInfo> instrument(const std::string& code) const
    {
        return world.center->getContractData()->findInstrument(norva::common::SEHK, code);
    }

    // Declared first and so destroyed last, after the host and the facade.
    test::ListWorld world;
    std::shared_ptr<CScriptedMiddleOffice> middleOffice;
    std::shared_ptr<proxy::CProxyClient> facade;
    norva::test::CRecordingHost host;
    CPanelQuoterStocks* panel = nullptr;
    QAction* add = nullptr;
};

// Keeps one held instrument, 00006 on row 5, and changes only its category from case to case, so a
// different text can come only from the category.
TEST_F(PanelQuoterAdd, AnInstrumentTheWatchListHoldsGivesTheBoxOfItsCategoryAndNoRequest)
{
    ASSERT_TRUE(add);
    struct Case
    {
        const char* name;
        int category;
        const char* text;  // null: no box
    };
    const Case cases[] = {
        {"stock", 1, "自选列表已有此股票"},
        {"contract", 2, "自选列表已有此合约"},
        {"forex", 3, "自选列表已有此外汇"},
        {"option", 4, "自选列表已有此期权"},
        {"other category", 5, nullptr},
    };
    storeWatchListed("00006", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes the data center's own object through the shared pointer, so the panel's next add
        // finds the new category.
        instrument("00006")->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(c.category));
        // In place before the add, to catch a box from the moment it opens. A new one for each
        // case starts with nothing seen.
        CBoxCloser closer;
        addRow(5);
        QTest::qWait(100);
        if (c.text == nullptr) {
            EXPECT_TRUE(closer.seen.empty());
        } else {
            ASSERT_EQ(closer.seen.size(), 1u);
            EXPECT_EQ(closer.seen[0].title, QStringLiteral("提示"));
            EXPECT_EQ(closer.seen[0].text, QString::fromUtf8(c.text));
        }
    }
    // Checked after the loop for all five cases: category 5 shows no box, but it must not turn
    // into a request either.
    EXPECT_TRUE(middleOffice->takeRequested().empty());
}

// A record marked deleted does not count as held, so the add goes to the middle office. The
// scripted 0 means success, which shows no box.
TEST_F(PanelQuoterAdd, AnInstrumentHeldOnlyAsADeletedRecordIsRequested)
{
    ASSERT_TRUE(add);
    storeWatchListed("00006", true);
    middleOffice->answers.push_back({0, ""});
    CBoxCloser closer;
    addRow(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return middleOffice->takeRequested().size() == 1; }, 10000));
    // Leaves time for a second request or a late box, which the wait for the first request would
    // miss.
    QTest::qWait(100);
    EXPECT_EQ(middleOffice->takeRequested(), std::vector<std::string>{"00006"});
    EXPECT_TRUE(closer.seen.empty());
}

TEST_F(PanelQuoterAdd, EachAddIsAnsweredOnItsOwnAndAFailureShowsItsTextLiterally)
{
    ASSERT_TRUE(add);
    std::vector<int> signalled;
    QObject::connect(facade.get(), &proxy::CProxyClient::sigAddCustomResult, panel,
                     [&signalled](int nRet, QString) { signalled.push_back(nRet); });
    {
        SCOPED_TRACE("two adds: a failure and a success");
        // Row 2 gets the failure and row 3 the success. Two signals but a single box show that one
        // answer is not taken for the other.
        middleOffice->answers = {{5, "x"}, {0, ""}};
        CBoxCloser closer;
        addRow(2);
        addRow(3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return signalled.size() == 2; }, 10000));
        QTest::qWait(200);
        EXPECT_EQ(middleOffice->takeRequested(), (std::vector<std::string>{"00003", "00004"}));
        ASSERT_EQ(closer.seen.size(), 1u);
        EXPECT_EQ(closer.seen[0].title, QStringLiteral("提示"));
        EXPECT_EQ(closer.seen[0].text, QStringLiteral("x"));
    }
    {
        SCOPED_TRACE("markup from the middle office");
        const QString markup = QStringLiteral("<b>重复</b><img src=\"http://example.invalid/x.png\">");
        middleOffice->answers = {{7, markup.toStdString()}, {3, ""}};
        CBoxCloser closer;
        addRow(7);
        addRow(8);
        // The signal list is not cleared between the blocks: two results from the first and two
        // from this one make four.
        ASSERT_TRUE(QTest::qWaitFor([&] { return signalled.size() == 4; }, 10000));
        QTest::qWait(200);
        // A failure without a text shows nothing.
        ASSERT_EQ(closer.seen.size(), 1u);
        EXPECT_EQ(closer.seen[0].text, markup);
        // The equal text does not show how the box draws it. Plain text is what makes the tags
        // appear as characters instead of being rendered.
        EXPECT_TRUE(closer.seen[0].plain);
    }
}

TEST_F(PanelQuoterAdd, AnAnswerForAClosedListReachesNothing)
{
    ASSERT_TRUE(add);
    middleOffice->answers = {{5, "late"}};
    std::vector<int> signalled;
    // Tied to the host and not to the panel. A connection with the panel as its context would end
    // when the panel is deleted, and the wait for the signal would run out.
    QObject::connect(facade.get(), &proxy::CProxyClient::sigAddCustomResult, &host,
                     [&signalled](int nRet, QString) { signalled.push_back(nRet); });
    CBoxCloser closer;
    addRow(2);
    delete panel;
    // Keeps the fixture's destructor from deleting the panel a second time.
    panel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return signalled.size() == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_TRUE(closer.seen.empty());
}

TEST_F(PanelQuoterAdd, TheListsTextsComeFromTheTranslations)
{
    struct Case
    {
        const char* language;
        const char* add;
        const char* quick;
        const char* bid;  // column 5's title
        const char* held;
    };
    const Case cases[] = {
        {"en_US", "Add to Watchlist", "Quick Trade", "Bid", "This stock is already in the watchlist"},
        {"zh_HK", "添加自選", "快捷交易", "買一價", "自選列表已有此股票"},
    };
    storeWatchListed("00006", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(c.language)));
        QCoreApplication::installTranslator(&translator);
        // Called once the translator is installed, because the panel was built with the source
        // texts. The action found by the fixture must survive this, as addRow() triggers it again
        // below.
        panel->retranslateUi();
        QStringList texts;
        for (QAction* action : panel->table()->contextMenu()->actions()) {
            texts << action->text();
        }
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.add))) << texts.join(", ").toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.quick))) << texts.join(", ").toStdString();
        EXPECT_EQ(panel->model()->headerText(5), QString::fromUtf8(c.bid));
        CBoxCloser closer;
        addRow(5);
        QTest::qWait(100);
        ASSERT_EQ(closer.seen.size(), 1u);
        EXPECT_EQ(closer.seen[0].text, QString::fromUtf8(c.held));
        // Removed at the end of each pass, so the next language is looked up alone.
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
}  // namespace norva::pylon::ui
