// An MT5 request's reply handler: answers handed from the network thread to the GUI thread, a
// panel gone meanwhile, and a requote that re-sends the same request only when accepted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <thread>

#include "base_msg_def.pb.h"
#include "mt5_msg.pb.h"
#include "ui/uiPannel/trade/mt5/mt5_reply_relay.h"

namespace norva::pylon::ui {
namespace {

// The test and the callbacks share it through a shared_ptr, so the counts can still be read after
// the handler's owner is gone. The ints need no lock, because the calling thread is joined before
// the test reads them.
struct CJournal
{
    int tips = 0;
    int lastType = 0;
    int asked = 0;
    int resent = 0;
    // Can only turn false, since tip ANDs each check into it; a case without a tip leaves it true.
    bool onGuiThread = true;
};

CMt5ReplyActions actionsFor(const std::shared_ptr<CJournal>& journal, bool accept)
{
    CMt5ReplyActions actions;
    actions.tip = [journal](data::IMessagePtr, data::IMessagePtr, int type) {
        ++journal->tips;
        journal->lastType = type;
        journal->onGuiThread = journal->onGuiThread && QThread::currentThread() == qApp->thread();
    };
    actions.askRequote = [journal, accept](const std::shared_ptr<norva::mt5::DealResultRsp>& reply) {
        ++journal->asked;
        EXPECT_EQ(reply->result().price_sl(), 1.2345);
        return accept;
    };
    actions.resend = [journal] { ++journal->resent; };
    return actions;
}

// Serialises the deal result into the carrier's data, from which the handler has to parse it back.
// A carrier made without this step has empty data, which is the damaged case below.
std::shared_ptr<norva::mt5::TradeMsgCarrier> dealResult(int code)
{
    norva::mt5::DealResultRsp result;
    result.mutable_result()->set_result_ret_code(static_cast<norva::mt5::EnMTAPIRetcode>(code));
    result.mutable_result()->set_price_sl(1.2345);
    auto carrier = std::make_shared<norva::mt5::TradeMsgCarrier>();
    carrier->set_data(result.SerializeAsString());
    return carrier;
}

// Capturing by reference holds because join() ends the thread before the arguments go. On return
// the handler has run, but what it queued for the GUI thread still waits for processEvents().
void answerFromAnotherThread(const zhongtai::ResponseCallback& handler, data::IMessagePtr reply, data::IMessagePtr error)
{
    std::thread network([&] { handler(reply, error, true); });
    network.join();
}

TEST(Mt5ReplyRelay, AnswersReachTheGuiThreadAndARequoteResendsOnlyWhenAccepted)
{
    auto error = std::make_shared<norva::base::ErrorMsg>();
    error->set_err_msg("X");
    // Code 10004 leads to the question: accept true gives tips 0, asked 1, resent 1, and accept
    // false gives 0, 1, 0. An error, code 10009 and an empty carrier each give one tip and no
    // question.
    const struct {
        const char* name;
        data::IMessagePtr reply;
        data::IMessagePtr error;
        bool accept;
        int tips, asked, resent;
    } cases[] = {
        {"failure", nullptr, error, true, 1, 0, 0},
        {"done", dealResult(10009), nullptr, true, 1, 0, 0},
        {"requote accepted", dealResult(10004), nullptr, true, 0, 1, 1},
        {"requote declined", dealResult(10004), nullptr, false, 0, 1, 0},
        {"damaged carrier", std::make_shared<norva::mt5::TradeMsgCarrier>(), nullptr, true, 1, 0, 0},
    };
    for (const auto& c : cases) {
        QObject owner;
        auto journal = std::make_shared<CJournal>();
        const auto handler = mt5ReplyHandler(&owner, 505, actionsFor(journal, c.accept));
        answerFromAnotherThread(handler, c.reply, c.error);
        // Handed over, not run on the network thread.
        EXPECT_EQ(journal->tips + journal->asked, 0) << c.name;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(journal->tips, c.tips) << c.name;
        EXPECT_EQ(journal->asked, c.asked) << c.name;
        EXPECT_EQ(journal->resent, c.resent) << c.name;
        EXPECT_TRUE(journal->onGuiThread) << c.name;
        // Without a tip lastType keeps its initial 0, so the type is compared for tipped cases
        // alone.
        if (c.tips > 0) {
            EXPECT_EQ(journal->lastType, 505) << c.name;
        }
    }
}

TEST(Mt5ReplyRelay, AnAnswerForAPanelGoneMeanwhileDoesNothing)
{
    auto journal = std::make_shared<CJournal>();
    zhongtai::ResponseCallback handler;
    {
        QObject owner;
        handler = mt5ReplyHandler(&owner, 405, actionsFor(journal, true));
        // No events are processed inside this block, so the answer is still queued when owner is
        // destroyed.
        answerFromAnotherThread(handler, dealResult(10004), nullptr);
    }
    QCoreApplication::processEvents();
    // The handler outlives its owner and is called once more, with an error that gives a tip while
    // the owner lives.
    answerFromAnotherThread(handler, nullptr, std::make_shared<norva::base::ErrorMsg>());
    QCoreApplication::processEvents();
    EXPECT_EQ(journal->tips + journal->asked + journal->resent, 0);
}

}  // namespace
}  // namespace norva::pylon::ui
