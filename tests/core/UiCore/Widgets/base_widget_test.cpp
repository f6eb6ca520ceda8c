/*
 * Checks how a base widget hands activation and skin changes down to its children and mouse events
 * up to its parents. Where messages matter, the widget is a child of a host that records them, so
 * a test acts on the widget and then reads the host's list, clearing it between steps. Counting
 * subclasses show which hooks ran, and a claiming host shows what happens when a parent takes over
 * a move. Mouse input consists of constructed events, so the real pointer plays no part.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

class CCountingWidget : public CBaseWidget
{
public:
    explicit CCountingWidget(QWidget* parent = nullptr) : CBaseWidget(parent) {}
    void onActivated() override { ++activations; }
    // Notes the arguments and then calls the base, which carries the call on to the children;
    // without that call the walk would stop here.
    void updateSkin(int a, int b) override
    {
        skinArgs = {a, b};
        CBaseWidget::updateSkin(a, b);
    }
    void updateSkin() override
    {
        ++skinUpdates;
        CBaseWidget::updateSkin();
    }
    int activations = 0;
    int skinUpdates = 0;
    // (-1, -1) means that the two-argument hook has not run.
    QPair<int, int> skinArgs{-1, -1};
};

TEST(BaseWidget, ConstructorDefaults)
{
    CBaseWidget widget(QStringLiteral("xub_test"), true);
    EXPECT_EQ(widget.objectName(), QStringLiteral("xub_test"));
    EXPECT_TRUE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(widget.mouseMode(), CBaseWidget::MouseBubble);
    EXPECT_EQ(widget.focusPolicy(), Qt::ClickFocus);
    // Without tracking, Qt delivers moves only while a button is held.
    EXPECT_TRUE(widget.hasMouseTracking());
    EXPECT_FALSE(widget.isActive());
    EXPECT_EQ(widget.clientRect(), widget.rect());
    EXPECT_NE(qobject_cast<ISkin*>(&widget), nullptr);
}

TEST(BaseWidget, ActivationReachesChildrenAndRunsTheHookOnChange)
{
    CRecordingHost host;
    auto* widget = new CCountingWidget(&host);
    auto* child = new CCountingWidget(widget);
    // The spy listens to the parent widget alone, so the child's signal is not part of the counts
    // below.
    QSignalSpy changed(widget, &CBaseWidget::sig_activeChanged);

    EXPECT_TRUE(widget->setActive(true, false));
    EXPECT_TRUE(child->isActive());
    EXPECT_EQ(widget->activations, 1);
    EXPECT_EQ(changed.count(), 1);
    // Both the widget and its child announce the activation, with null data.
    const auto focus = host.of(msg::MsgFocusIn);
    ASSERT_EQ(focus.size(), 2U);
    EXPECT_EQ(focus.back().data, nullptr);

    host.clear();
    // A repeated activation announces the focus of both widgets again but runs neither the hook
    // nor the signal.
    EXPECT_FALSE(widget->setActive(true, false));  // already active
    EXPECT_EQ(host.of(msg::MsgFocusIn).size(), 2U);
    EXPECT_EQ(widget->activations, 1);
    EXPECT_EQ(changed.count(), 1);

    // Forcing runs the hook and the signal once more, yet the result stays false: it reports a
    // change of state, not whether the hook ran.
    EXPECT_FALSE(widget->setActive(true, true));  // forced
    EXPECT_EQ(widget->activations, 2);
    EXPECT_EQ(changed.count(), 2);

    host.clear();
    // Deactivation reaches the child silently, with no message, hook or signal, although it is
    // forced here.
    EXPECT_TRUE(widget->setActive(false, true));
    EXPECT_FALSE(child->isActive());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(widget->activations, 2);
    EXPECT_EQ(changed.count(), 2);
}

TEST(BaseWidget, SkinHooksForwardDownTheTree)
{
    CCountingWidget top;
    auto* child = new CCountingWidget(&top);
    auto* plain = new QWidget(&top);
    auto* belowPlain = new CCountingWidget(plain);

    top.updateSkin(3, 4);
    EXPECT_EQ(child->skinArgs, qMakePair(3, 4));
    EXPECT_EQ(belowPlain->skinArgs, qMakePair(-1, -1));  // a plain widget ends the walk

    top.updateSkin();
    // Still 1 after both calls, so the two-argument form does not run this hook on the child.
    EXPECT_EQ(child->skinUpdates, 1);
    EXPECT_EQ(belowPlain->skinUpdates, 0);

    CCountingWidget alone;
    alone.updateSkin();  // no ISkin children: nothing to do
    EXPECT_EQ(alone.skinUpdates, 1);
}

// A splitter-like host that claims moves and sets its own cursor on the sender.
class CClaimingHost : public CRecordingHost
{
public:
    // Records first, so a claimed move still appears in the list. The claim travels back to the
    // sender through the record, which is why the data of a move must point to a MouseMsgRecord.
    // Other codes get false.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        CRecordingHost::handleMsg(code, w, l, text, data);
        if (code == msg::MsgMouseMove && claim) {
            auto* record = static_cast<MouseMsgRecord*>(data);
            record->sender->setCursor(Qt::SplitHCursor);
            record->cursorSet = true;
            record->unclaimed = false;
            return true;
        }
        return false;
    }
    bool claim = true;
};

void sendMouse(QWidget* widget, QEvent::Type type, bool* accepted = nullptr)
{
    // A move changes no button. On release the held set is already empty, because Qt reports the
    // buttons that remain after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), button,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // The event starts ignored, so an accepted flag afterwards must have been set during delivery.
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    if (accepted != nullptr) {
        *accepted = event.isAccepted();
    }
}

TEST(BaseWidget, BubbledMovesSetTheCursorOfWhoeverClaimsThem)
{
    CClaimingHost host;
    auto* widget = new CBaseWidget(&host);
    widget->setCursorShape(Qt::PointingHandCursor);

    sendMouse(widget, QEvent::MouseMove);
    ASSERT_EQ(host.of(msg::MsgMouseMove).size(), 1U);
    // The pointer is compared with null and nothing is read through it once the event is over.
    auto* record = static_cast<MouseMsgRecord*>(host.of(msg::MsgMouseMove).front().data);
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(widget->cursor().shape(), Qt::SplitHCursor);
    EXPECT_FALSE(widget->isMouseUnclaimed());

    host.claim = false;
    sendMouse(widget, QEvent::MouseMove);
    // With no claim, the next move must put the widget's own shape back over the split cursor left
    // by the first.
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(widget->isMouseUnclaimed());

    sendMouse(widget, QEvent::MouseButtonPress);
    sendMouse(widget, QEvent::MouseButtonRelease);
    EXPECT_EQ(host.of(msg::MsgMousePress).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgMouseRelease).size(), 1U);
}

TEST(BaseWidget, WindowsEndBubblingAndTakeNoMoves)
{
    CRecordingHost host;
    auto* window = new CBaseWidget(&host);
    // The flag makes it a window while the host stays its parent, so presses can still reach the
    // host although moves do not.
    window->setWindowFlags(Qt::Window);
    ASSERT_TRUE(window->isWindow());

    sendMouse(window, QEvent::MouseMove);
    EXPECT_TRUE(host.of(msg::MsgMouseMove).empty());
    sendMouse(window, QEvent::MouseButtonPress);
    sendMouse(window, QEvent::MouseButtonRelease);
    EXPECT_EQ(host.of(msg::MsgMousePress).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgMouseRelease).size(), 1U);

    // As a receiver: a window answers the mouse codes, a child widget lets them climb.
    MouseMsgRecord record;
    EXPECT_TRUE(window->handleMsg(msg::MsgMouseMove, 0, 0, QString(), &record));
    // Declared after the host and so destroyed before it, which takes the child off the host's
    // list before the host deletes its remaining children.
    CBaseWidget child(&host);
    EXPECT_FALSE(child.handleMsg(msg::MsgMousePress, 0, 0, QString(), &record));
    EXPECT_TRUE(child.handleMsg(msg::MsgHelpOverlayPress, 0, 0, QString(), nullptr));
    EXPECT_FALSE(child.handleMsg(msg::MsgCommand, 0, 0, QString(), nullptr));
}

class CPressCounter : public QWidget
{
public:
    // Accepting ends Qt's own climb from child to parent, so a press is counted once.
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
    int presses = 0;
};

TEST(BaseWidget, MouseModesPassOrTakeTheEvent)
{
    CPressCounter parent;
    auto* widget = new CBaseWidget(&parent);

    widget->setMouseMode(CBaseWidget::MousePass);
    sendMouse(widget, QEvent::MouseButtonPress);
    EXPECT_EQ(parent.presses, 1);  // ignored here, so Qt hands it to the parent

    // Taking the event keeps the parent's count at 1: the second press never gets there.
    widget->setMouseMode(CBaseWidget::MouseTake);
    bool accepted = false;
    sendMouse(widget, QEvent::MouseButtonPress, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(parent.presses, 1);
}

TEST(BaseWidget, ReparentedBaseWidgetFollowsAndOutlivesItsOldParent)
{
    auto first = std::make_unique<CRecordingHost>();
    CRecordingHost second;
    auto* widget = new CBaseWidget(first.get());
    // Ownership moves along with the parent, so deleting the first host leaves the widget alive.
    // The message must then reach the second host, which would fail if the widget had kept hold of
    // its first parent.
    widget->setParent(&second);
    first.reset();
    widget->setActive(true);
    EXPECT_EQ(second.of(msg::MsgFocusIn).size(), 1U);
}

}  // namespace
}  // namespace norva::pylon::uicore
