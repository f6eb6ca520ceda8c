/*
 * Checks how message widgets pass messages up the widget tree. deliverMsg() begins at the sender's
 * parent and climbs until a handler returns true, a plain widget breaks the link or no parent is
 * left. The link follows reparenting and is gone by the time a dying parent deletes its children.
 * The same template, laid over many Qt widget classes, also reports focus, tracks whether the
 * widget is shown and lays out a content widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <memory>

#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/msg_deliver.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// A message widget built on the template directly (no CBaseWidget behaviour on top).
class CPlainSender : public CMsgWidgetT<QWidget>
{
public:
    explicit CPlainSender(QWidget* parent = nullptr) : CMsgWidgetT<QWidget>(parent) {}
    // The fixed 7, 9 and "t" let a test check that each argument arrives in its own place.
    void send(std::uint32_t code, void* data = nullptr) { deliverMsg(code, 7, 9, QStringLiteral("t"), data); }

    // Counts calls to the sender's own handler. The count stays 0 in the test below because
    // delivery starts at the parent, not at the sender.
    bool handleMsg(std::uint32_t, std::uint32_t, std::uint32_t, QString, void*) override
    {
        ++ownCalls;
        return false;
    }
    int ownCalls = 0;
};

TEST(MsgChain, TrueAnswerStopsDelivery)
{
    CRecordingHost grandparent;
    auto* parent = new CRecordingHost(&grandparent);
    auto* sender = new CPlainSender(parent);
    // From here on the parent answers this code with true, so the grandparent must not see it.
    // Other codes still pass through.
    parent->take(msg::MsgCommand);

    sender->send(msg::MsgCommand);
    ASSERT_EQ(parent->messages().size(), 1U);
    const auto& seen = parent->messages().front();
    EXPECT_EQ(seen.code, msg::MsgCommand);
    EXPECT_EQ(seen.w, 7U);
    EXPECT_EQ(seen.l, 9U);
    EXPECT_EQ(seen.text, QStringLiteral("t"));
    EXPECT_TRUE(grandparent.messages().empty());
    EXPECT_EQ(sender->ownCalls, 0);

    // Unhandled codes climb to the top.
    sender->send(msg::MsgButtonEnter);
    EXPECT_EQ(parent->of(msg::MsgButtonEnter).size(), 1U);
    EXPECT_EQ(grandparent.of(msg::MsgButtonEnter).size(), 1U);
}

TEST(MsgChain, PlainWidgetOrNoParentEndsIt)
{
    CRecordingHost top;
    // The chain looks at the direct parent only. A plain QWidget in between cuts it off, even
    // though a deliverer sits right above.
    auto* plain = new QWidget(&top);
    auto* sender = new CPlainSender(plain);
    EXPECT_EQ(sender->nextDeliver(), nullptr);
    sender->send(msg::MsgCommand);
    EXPECT_TRUE(top.messages().empty());

    CPlainSender orphan;
    EXPECT_EQ(orphan.nextDeliver(), nullptr);
    orphan.send(msg::MsgCommand);  // nothing to reach, nothing breaks
}

TEST(MsgChain, ReparentedWidgetsFollowTheirNewParent)
{
    CRecordingHost first;
    auto second = std::make_unique<CRecordingHost>();
    QWidget plain;

    // Built under a plain widget, later moved below a deliverer.
    auto* sender = new CPlainSender(&plain);
    sender->setParent(&first);
    sender->send(msg::MsgCommand);
    EXPECT_EQ(first.of(msg::MsgCommand).size(), 1U);

    // Moved on; the former parent hears nothing more, and may go away.
    sender->setParent(second.get());
    first.clear();
    sender->send(msg::MsgCommand);
    EXPECT_TRUE(first.messages().empty());
    EXPECT_EQ(second->of(msg::MsgCommand).size(), 1U);

    // The sender leaves the second host before that host is destroyed. Otherwise the host would
    // delete it as its child.
    sender->setParent(&first);
    second.reset();
    sender->send(msg::MsgCommand);
    EXPECT_EQ(first.of(msg::MsgCommand).size(), 1U);

    // Taken out of the tree: delivers to nobody.
    sender->setParent(nullptr);
    first.clear();
    sender->send(msg::MsgCommand);
    EXPECT_TRUE(first.messages().empty());
    // Without a parent nothing else owns the widget any more, so the test deletes it.
    delete sender;
}

TEST(MsgChain, UnansweredQueryLeavesTheSlot)
{
    CRecordingHost top;
    auto* sender = new CPlainSender(&top);
    QString slot = QStringLiteral("as set");
    // The address of the slot travels as the data pointer, and a handler that knows the answer
    // would write through it. Nobody does here, so the caller's default survives.
    sender->send(msg::MsgQueryWindowKey, &slot);
    EXPECT_EQ(slot, QStringLiteral("as set"));
    ASSERT_EQ(top.of(msg::MsgQueryWindowKey).size(), 1U);
    EXPECT_EQ(top.of(msg::MsgQueryWindowKey).front().data, &slot);
}

TEST(MsgChain, FocusInDeliversCodeZeroWithTheSenderObject)
{
    CRecordingHost top;
    auto* button = new CMsgWidgetT<QPushButton>(&top);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(button, &focusIn);
    const auto seen = top.of(msg::MsgFocusIn);
    ASSERT_EQ(seen.size(), 1U);
    // The data is a void pointer made from a QObject pointer. It has to be cast back to exactly
    // that type before qobject_cast goes down to the button.
    auto* sent = static_cast<QObject*>(seen.front().data);
    EXPECT_EQ(qobject_cast<QPushButton*>(sent), button);
}

template <class Base>
void expectFocusMessage()
{
    CRecordingHost top;
    auto* widget = new CMsgWidgetT<Base>(&top);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(widget, &focusIn);
    // The class name is printed on failure because this one function serves all the widget kinds.
    ASSERT_EQ(top.of(msg::MsgFocusIn).size(), 1U) << Base::staticMetaObject.className();
    EXPECT_EQ(static_cast<QObject*>(top.of(msg::MsgFocusIn).front().data), static_cast<QObject*>(widget));
}

TEST(MsgChain, EveryWidgetKindTakesPartInTheChain)
{
    expectFocusMessage<QWidget>();
    expectFocusMessage<QDialog>();
    expectFocusMessage<QLabel>();
    expectFocusMessage<QLineEdit>();
    expectFocusMessage<QComboBox>();
    expectFocusMessage<QCheckBox>();
    expectFocusMessage<QRadioButton>();
    expectFocusMessage<QTabBar>();
    expectFocusMessage<QProgressBar>();
}

TEST(MsgChain, ShownFollowsShowAndHide)
{
    CMsgWidgetT<QWidget> widget;
    EXPECT_FALSE(widget.isShown());
    widget.show();
    EXPECT_TRUE(widget.isShown());
    widget.hide();
    EXPECT_FALSE(widget.isShown());
}

struct ContentRow
{
    const char* name;
    bool fill;
    QSize contentSize;
    QRect expected;
};

class ContentLayoutTest : public ::testing::TestWithParam<ContentRow>
{
};

TEST_P(ContentLayoutTest, ResizeLaysTheContentOut)
{
    const ContentRow& row = GetParam();
    CMsgWidgetT<QWidget> host;
    auto* content = new QWidget;
    content->resize(row.contentSize);
    host.setContentWidget(content, row.fill, 3, 4, 5, 6);
    EXPECT_EQ(content->parentWidget(), &host);
    host.resize(100, 50);
    // The host is not shown, and Qt holds back the resize event of a hidden widget. Sending one by
    // hand runs the layout now.
    QResizeEvent resize(QSize(100, 50), QSize());
    QApplication::sendEvent(&host, &resize);
    EXPECT_EQ(content->geometry(), row.expected);
}

// Filling subtracts the margins 3, 4, 5 and 6: 100 - 3 - 5 = 92 wide and 50 - 4 - 6 = 40 high.
// Centring ignores them: (100 - 20) / 2 = 40, and content 140 wide starts at (100 - 140) / 2 =
// -20.
INSTANTIATE_TEST_SUITE_P(Rows, ContentLayoutTest,
                         ::testing::Values(ContentRow{"FillInsideMargins", true, {10, 10}, {3, 4, 92, 40}},
                                           ContentRow{"Centred", false, {20, 10}, {40, 20, 20, 10}},
                                           ContentRow{"LargerOverflowsBothSides", false, {140, 70}, {-20, -10, 140, 70}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Notes where its link points while it goes.
class CLinkWatcher : public CMsgWidgetT<QWidget>
{
public:
    CLinkWatcher(QWidget* parent, CMsgDeliver** seen) : CMsgWidgetT<QWidget>(parent), m_seen(seen) {}
    // QWidget deletes its children in its own destructor, after the derived parts of the parent
    // are gone. A link still set at this point would lead to a half-destroyed object.
    ~CLinkWatcher() override { *m_seen = nextDeliver(); }

private:
    CMsgDeliver** m_seen;
};

TEST(MsgChain, ChildrenGoingAfterTheirParentReachNoDeliverer)
{
    // A non-null start value, never dereferenced, proves that the destructor really wrote null.
    CMsgDeliver* seen = reinterpret_cast<CMsgDeliver*>(1);
    auto* parent = new CRecordingHost;
    auto* child = new CLinkWatcher(parent, &seen);
    EXPECT_EQ(child->nextDeliver(), parent);
    delete parent;
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
}  // namespace norva::pylon::uicore
