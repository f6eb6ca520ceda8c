// The code entry and its list in real X11 windows (run under xvfb-run): keys typed and a window
// dragged through xdotool, the X server's own input, with no window manager. The field keeps the
// keyboard while its list is open; Up, Down, Return, Escape and Tab act on the list; Return right
// after the last key, before the list opened, opens the code typed; the list opens above a field
// near the screen bottom and follows its window when that is dragged by its title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "configure/config_test_support.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/base_window.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiComponent/smartKeyboard/smart_keyboard_fixture.h"
#include "ui/uiComponent/smartKeyboard/smart_keyboard_operator.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

namespace norva::test {
namespace {

using pylon::ui::CStockCodeLineEdit;
using CRecordingWindow = smart_keyboard::CRecorderT<pylon::uicore::CCustomWindow>;

// Before the application object: the virtual screen's X server, not the offscreen platform.
const bool kOnX11 = [] {
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return true;
}();

constexpr int kTitleHeight = 30;

class X11EntryTest : public config_test::ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            GTEST_SKIP() << "needs an X server (xvfb-run) and xdotool";
        }
        smart_keyboard::loadFixtureContracts();
        window = std::make_unique<CRecordingWindow>(kTitleHeight, 0, "norva_bg_under", 0, "norva_bg_under", 2, 5, 2,
                                                    5, QStringLiteral("search"), QStringLiteral("searchKey"),
                                                    nullptr, Qt::FramelessWindowHint | Qt::Window);
        entry = new CStockCodeLineEdit(7, 1, "norva_search_bg", 15, 25, 11, 13, window.get());
        entry->setGeometry(20, kTitleHeight + 20, 220, 24);
        // Beside the field: a list, even of one row, can only open above.
        next = new QLineEdit(window.get());
        next->setGeometry(250, kTitleHeight + 20, 130, 24);
        // At the bottom of the screen: the list has no room below the field.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        window->setGeometry(area.left() + 300, area.bottom() - (kTitleHeight + 50), 400, kTitleHeight + 50);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // A real click into the field.
        const QPoint at = field()->mapToGlobal(field()->rect().center());
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        ASSERT_TRUE(QTest::qWaitFor([this] { return field()->hasFocus(); }, 3000));
    }
    void TearDown() override
    {
        window.reset();
        ConfigTest::TearDown();
    }

    QLineEdit* field() const { return entry->lineEdit(); }
    pylon::ui::CStockCodeSmartKeyboardWidget* list() const { return entry->popup(); }

    static void xdotool(const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    // xdotool's input reaches the window through the event loop.
    static void type(const QString& text) { xdotool({"type", "--delay", "30", text}); }
    static void key(const QString& name)
    {
        xdotool({"key", name});
        QTest::qWait(150);
    }
    bool listShown(bool shown, int ms = 3000)
    {
        return QTest::qWaitFor([&] { return list()->isVisible() == shown; }, ms);
    }

    std::unique_ptr<CRecordingWindow> window;
    CStockCodeLineEdit* entry = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(X11EntryTest, KeysDriveTheListWhileTheFieldKeepsTheKeyboard)
{
    type("7");
    ASSERT_TRUE(listShown(true));
    // The list is a window of its own that took neither the activation nor the focus.
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_TRUE(field()->hasFocus());
    // No room below: it stands above the field, its bottom 3 px over the field's top.
    const QPoint fieldTop = field()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(list()->geometry().bottom() + 1, fieldTop.y() - 3);
    EXPECT_EQ(list()->x(), fieldTop.x());

    ASSERT_GT(list()->rowCount(), 2);
    EXPECT_EQ(list()->currentRow(), 0);
    key("Down");
    EXPECT_EQ(list()->currentRow(), 1);
    key("Up");
    EXPECT_EQ(list()->currentRow(), 0);
    // Ctrl+Return is the field's: the list stays.
    key("ctrl+Return");
    EXPECT_TRUE(list()->isVisible());
    // Escape closes the list, gives the typed text up (nothing is held: an empty field) and goes
    // no further.
    key("Escape");
    EXPECT_TRUE(listShown(false));
    EXPECT_EQ(field()->text(), QString());
    EXPECT_TRUE(window->isVisible());

    // "700": Return chooses the current row, the exact code.
    type("700");
    ASSERT_TRUE(listShown(true));
    key("Return");
    EXPECT_TRUE(listShown(false));
    EXPECT_EQ(field()->text(), "700");
    ASSERT_EQ(window->msgs.size(), 1u);
    EXPECT_EQ(window->msgs[0].code, pylon::uicore::msg::MsgCodeTyped);
    EXPECT_EQ(window->msgs[0].w, 7u);
    EXPECT_EQ(window->msgs[0].text, "SEHK|700");
    EXPECT_TRUE(field()->hasFocus());

    // Tab closes the list and moves the focus on.
    key("BackSpace");
    ASSERT_TRUE(listShown(true));
    key("Tab");
    EXPECT_TRUE(listShown(false));
    EXPECT_TRUE(QTest::qWaitFor([this] { return next->hasFocus(); }, 2000));
}

TEST_F(X11EntryTest, AClickInTheListKeepsTheTextAndAClickElsewhereRestoresTheCode)
{
    type("700");
    ASSERT_TRUE(listShown(true));
    key("Return");
    ASSERT_EQ(field()->text(), "700");
    ASSERT_EQ(entry->getCode(), "SEHK700");

    // A press in the open list leaves the field its focus and its typed text; a double click
    // chooses the row under the pointer.
    type("0");
    ASSERT_TRUE(listShown(true));
    ASSERT_GE(list()->rowCount(), 2);
    const pylon::uicore::CBaseHpfTablePanel* panel = list()->hpfPanel();
    ASSERT_NE(panel, nullptr);
    const QPoint row = panel->mapToGlobal(QPoint(panel->width() / 2, panel->rowHeight() / 2));
    xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "1"});
    QTest::qWait(300);
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->text(), "7000");
    const QString firstKey = list()->getCurrentKey();
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(listShown(false));
    EXPECT_EQ(entry->getCode(), firstKey);
    ASSERT_EQ(window->msgs.size(), 2u);

    // Typing again, then leaving for another field: the chosen instrument's code comes back.
    type("9");
    QTest::qWait(CStockCodeLineEdit::kFilterIntervalMs + 200);
    const QPoint other = next->mapToGlobal(next->rect().center());
    xdotool({"mousemove", QString::number(other.x()), QString::number(other.y()), "click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([this] { return next->hasFocus(); }, 2000));
    EXPECT_TRUE(listShown(false));
    EXPECT_EQ(field()->text(), pylon::ui::smartKeyboardDisplayCode(entry->getInstrumentInfo()));
    EXPECT_EQ(window->msgs.size(), 2u);
}

// A ticket's field holding a stock: a future's code typed by the X server a key every 60 ms and
// Return right after the last, before any list opened, opens that future, once.
TEST_F(X11EntryTest, ACodeTypedWithReturnAtOnceOpensThatCode)
{
    entry->setCode(QStringLiteral("SEHK00700"), true);
    window->msgs.clear();
    field()->selectAll();
    // The event loop waits on xdotool: the keys and Return are read together after it ends.
    xdotool({"type", "--delay", "60", "HSIF6"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->msgs.empty(); }, 3000));
    EXPECT_EQ(window->msgs[0].code, pylon::uicore::msg::MsgCodeTyped);
    EXPECT_EQ(window->msgs[0].text, "HKFE|HSI2601");
    EXPECT_EQ(entry->getCode(), "HKFEHSI2601");
    EXPECT_EQ(field()->text(), "HSIF6");
    // The search the keys started opens nothing after the choice.
    QTest::qWait(CStockCodeLineEdit::kFilterIntervalMs + 200);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(window->msgs.size(), 1u);
    EXPECT_TRUE(field()->hasFocus());
}

TEST_F(X11EntryTest, ADraggedWindowCarriesItsOpenList)
{
    type("7");
    ASSERT_TRUE(listShown(true));
    const QPoint listBefore = list()->pos();
    const QPoint windowBefore = window->pos();
    // The title bar held (right of the list, which stands over it) and the pointer moved in
    // steps, up and to the left.
    const QPoint grab = window->mapToGlobal(QPoint(360, kTitleHeight / 2));
    ASSERT_FALSE(list()->geometry().contains(grab));
    xdotool({"mousemove", QString::number(grab.x()), QString::number(grab.y())});
    QTest::qWait(100);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 10; ++step) {
        xdotool({"mousemove", QString::number(grab.x() - 12 * step), QString::number(grab.y() - 30 * step)});
        QTest::qWait(40);
    }
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() == windowBefore + QPoint(-120, -300); }, 3000))
        << window->x() << "," << window->y();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->pos() == listBefore + QPoint(-120, -300); }, 3000))
        << list()->x() << "," << list()->y();
    EXPECT_TRUE(list()->isVisible());
    // Still typing into the field.
    EXPECT_TRUE(QTest::qWaitFor([this] { return field()->hasFocus(); }, 2000));
}

}  // namespace
}  // namespace norva::test
