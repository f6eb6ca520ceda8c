/*
 * Checks how the dialog classes turn commands into results, hand on the focus, resize and move by
 * mouse, and paint their background. Commands start at a child control and climb to the dialog,
 * which handles its own codes and lets others pass to the host. Mouse input is sent as synthetic
 * events at global positions, so the state can be read right after each one. A small subclass lets
 * a test refuse acceptance and count how often it took place.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "core/UiCore/Widgets/base_dialog.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/probe_skin.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// Passes a border of 4, a title height of 38 and the cuts of the background image to the base.
// canAccept answers from a flag that the test sets, and onAccepted counts its calls, so a refusal
// shows as an unchanged count.
class CTestDialog : public CCustomDialog
{
public:
    explicit CTestDialog(QWidget* parent = nullptr) : CCustomDialog(4, 38, "norva_bg_popup", 10, 20, 10, 12, parent) {}

    bool canAccept() override { return accept; }
    void onAccepted() override { ++accepted; }

    bool accept = true;
    int accepted = 0;
};

// A control inside the dialog that reports commands like a button would.
void command(CBaseWidget* control, std::uint32_t w)
{
    // Delivered through the control and not the dialog, so the message has to climb the parents
    // before the dialog can act on it.
    control->deliverMsg(msg::MsgCommand, w, 0, QString(), static_cast<QObject*>(control));
}

// Takes global points and maps them at the moment of sending, because the dialog itself moves
// during a drag and a local point would shift with it. Qt reports a move with no button of its
// own; the held ones are in buttons.
void mouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A refused Ok leaves the dialog open and the count at 0. Apply accepts without closing, which
// makes it 1, and the Ok round of the loop makes it 2; Close and Cancel end the dialog without
// accepting.
TEST(BaseDialog, CommandsBecomeResults)
{
    CRecordingHost host;
    CTestDialog dialog(&host);
    auto* control = new CBaseWidget(&dialog);

    dialog.accept = false;
    // Shows the dialog and returns at once, so that commands can be sent directly. The loop
    // further down uses exec, which blocks.
    dialog.open();
    command(control, CBaseDialog::CmdOk);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.accepted, 0);

    dialog.accept = true;
    command(control, CBaseDialog::CmdApply);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.accepted, 1);

    // Not a dialog command: it climbs on to the host.
    command(control, 105);
    ASSERT_EQ(host.of(msg::MsgCommand).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgCommand)[0].w, 105U);
    EXPECT_TRUE(dialog.isVisible());

    for (std::uint32_t w : {CBaseDialog::CmdOk, CBaseDialog::CmdClose, CBaseDialog::CmdCancel}) {
        // Queued before exec, since exec does not return until the dialog is done: the timer fires
        // inside the dialog's own event loop and ends it.
        QTimer::singleShot(0, control, [control, w] { command(control, w); });
        EXPECT_EQ(dialog.exec(), static_cast<int>(w));
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(dialog.accepted, 2);
    // Still the one message with 105: the dialog's own commands were not passed on to the host.
    EXPECT_EQ(host.of(msg::MsgCommand).size(), 1U);
    // The dialog lives on the stack, so it must not delete itself on closing.
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_DeleteOnClose));
}

TEST(BaseDialog, FocusWidgetTakesTheFocusOnActivation)
{
    CTestDialog dialog;
    auto* first = new QLineEdit(&dialog);
    auto* chosen = new QLineEdit(&dialog);
    first->setGeometry(10, 50, 100, 20);
    chosen->setGeometry(10, 80, 100, 20);
    // The second field is chosen, because the first could get the focus without any help from the
    // dialog.
    dialog.setFocusWidget(chosen);
    dialog.resize(300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The focus may arrive a little after the window becomes active, so it is polled for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == chosen; }));
}

// Moves without a button pick the edges and the cursor; a press then keeps these edges for the
// drag until the release clears them.
TEST(CustomDialog, HoverCursorsAndTheLeftEdgeStopAtTheMinimumWidth)
{
    CTestDialog dialog;
    dialog.setGeometry(100, 100, 300, 200);
    dialog.setMinimumWidth(200);
    dialog.show();
    const QPoint origin = dialog.mapToGlobal(QPoint(0, 0));

    mouse(&dialog, QEvent::MouseMove, origin + QPoint(1, 1), Qt::NoButton);
    EXPECT_EQ(dialog.cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(dialog.resizeEdges(), CCustomDialog::EdgeLeft | CCustomDialog::EdgeTop);
    mouse(&dialog, QEvent::MouseMove, origin + QPoint(150, 100), Qt::NoButton);
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialog.resizeEdges(), 0);

    // Left edge dragged 150 px to the right: the width stops at 200.
    mouse(&dialog, QEvent::MouseMove, origin + QPoint(2, 100), Qt::NoButton);
    EXPECT_EQ(dialog.cursor().shape(), Qt::SizeHorCursor);
    mouse(&dialog, QEvent::MouseButtonPress, origin + QPoint(2, 100), Qt::LeftButton);
    mouse(&dialog, QEvent::MouseMove, origin + QPoint(152, 100), Qt::LeftButton);
    // The right edge stays at 400, so the left one stops at 400 - 200 = 200 instead of following
    // the mouse to 250.
    EXPECT_EQ(dialog.geometry(), QRect(200, 100, 200, 200));
    mouse(&dialog, QEvent::MouseButtonRelease, origin + QPoint(152, 100), Qt::NoButton);
    EXPECT_EQ(dialog.resizeEdges(), 0);

    // A press below the title bar starts no drag; one in the title bar does.
    const QPoint moved = dialog.mapToGlobal(QPoint(0, 0));
    mouse(&dialog, QEvent::MouseButtonPress, moved + QPoint(100, 100), Qt::LeftButton);
    EXPECT_FALSE(dialog.isDragging());
    mouse(&dialog, QEvent::MouseButtonRelease, moved + QPoint(100, 100), Qt::NoButton);
    mouse(&dialog, QEvent::MouseButtonPress, moved + QPoint(100, 20), Qt::LeftButton);
    EXPECT_TRUE(dialog.isDragging());
    mouse(&dialog, QEvent::MouseMove, moved + QPoint(130, 40), Qt::LeftButton);
    // The mouse went 30 px right and 20 px down from the press, and the dialog follows from (200,
    // 100).
    EXPECT_EQ(dialog.pos(), QPoint(230, 120));
    mouse(&dialog, QEvent::MouseButtonRelease, moved + QPoint(130, 40), Qt::NoButton);

    // A fixed-size dialog shows the arrow everywhere and never resizes.
    CTestDialog fixed;
    fixed.setGeometry(100, 100, 300, 200);
    fixed.setFixedSize(300, 200);
    fixed.show();
    const QPoint fixedOrigin = fixed.mapToGlobal(QPoint(0, 0));
    // Three corners, the left edge and the top edge: places where a resizable dialog could offer a
    // resize.
    for (const QPoint& p : {QPoint(1, 1), QPoint(298, 198), QPoint(2, 100), QPoint(150, 1), QPoint(299, 1)}) {
        mouse(&fixed, QEvent::MouseMove, fixedOrigin + p, Qt::NoButton);
        EXPECT_EQ(fixed.cursor().shape(), Qt::ArrowCursor) << p.x() << "," << p.y();
        EXPECT_EQ(fixed.resizeEdges(), 0);
    }
}

TEST(CustomDialog, GrabShowsTheNineGridBackground)
{
    QFile file(QStringLiteral(NORVA_SOURCE_DIR "/assets/skin/skin.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The keys of a QJsonObject come sorted, so an index depends on the names and not on their
    // order in the file. The probe colours are looked up by this index.
    const QStringList images =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("images")).toObject().keys();
    const int index = images.indexOf(QStringLiteral("norva_bg_popup"));
    ASSERT_GE(index, 0);

    CTestDialog dialog;
    dialog.resize(300, 200);
    // The border is 4 on each side and the title adds 38 at the top: y is 4 + 38 = 42, the width
    // 300 - 8 = 292 and the height 200 - 42 - 4 = 154.
    EXPECT_EQ(dialog.clientRect(), QRect(4, 42, 292, 154));
    const QImage grabbed = dialog.grab().toImage();
    ASSERT_EQ(grabbed.size(), QSize(300, 200));
    const QColor fill = test::probeImageColor(index, 0);
    // The 64 x 64 image is cut at x 10 and 20, y 10 and 12: the kept right and bottom parts put
    // the second lines at 300 - 44 and 200 - 52.
    EXPECT_EQ(grabbed.pixelColor(5, 5), fill);
    // The right part of the image is 64 - 20 = 44 px wide and keeps its size, so its line at x 20
    // lands at 256.
    EXPECT_EQ(grabbed.pixelColor(256, 5), QColor(Qt::black));
    EXPECT_EQ(grabbed.pixelColor(258, 5), fill);
    EXPECT_EQ(grabbed.pixelColor(280, 148), QColor(Qt::black));
    EXPECT_EQ(grabbed.pixelColor(280, 150), fill);
    EXPECT_EQ(grabbed.pixelColor(299, 199), fill);

    // The same key is no change; a new one repaints from the new image.
    dialog.setBgImageKey("img_dock_window");
    const QImage dock = dialog.grab().toImage();
    EXPECT_EQ(dock.pixelColor(299, 199), test::probeImageColor(images.indexOf(QStringLiteral("img_dock_window")), 0));
}

}  // namespace
}  // namespace norva::pylon::uicore
