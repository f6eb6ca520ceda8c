#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <ctime>
#include <string>

#include "common/utils/market_time.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/utils/format_utils.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

const QDate kToday(2024, 2, 15);  // a Thursday; February 2024 has 29 days (python3 datetime)

class SoftCalendarTest : public ::testing::Test
{
protected:
    SoftCalendarTest()
    {
        setCalendarTodayProvider([] { return kToday; });
        host.setGeometry(50, 50, 400, 300);
        edit = new CSoftCalendarLineEdit(3, &host);
        edit->setGeometry(10, 10, 200, 26);
        host.show();
    }
    ~SoftCalendarTest() override { setCalendarTodayProvider(nullptr); }

    CSoftCalendarWidget* pad() const { return edit->calendar(); }
    QString year() const { return pad()->navigationBar()->yearLabel()->text(); }
    QString month() const { return pad()->navigationBar()->monthLabel()->text(); }
    void page(int id) { pad()->navigationBar()->handleMsg(msg::MsgCommand, static_cast<std::uint32_t>(id), 0, QString(), nullptr); }

    // The grid cell of a day of the shown month, in the view's viewport.
    QRect cellOf(int day) const
    {
        auto* view = pad()->grid()->findChild<QTableView*>();
        const QAbstractItemModel* model = view->model();
        bool inMonth = false;
        for (int row = 1; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const int shown = model->index(row, column).data().toInt();
                if (shown == 1) {
                    inMonth = !inMonth ? true : false;
                }
                if (inMonth && shown == day) {
                    return view->visualRect(model->index(row, column));
                }
            }
        }
        return QRect();
    }

    CRecordingHost host;
    CSoftCalendarLineEdit* edit = nullptr;
};

TEST_F(SoftCalendarTest, OpensOnTodayAndPagesOnlyWhereTheModeAllows)
{
    ASSERT_NE(pad(), nullptr);
    EXPECT_EQ(pad()->keyboardType(), 4);
    EXPECT_TRUE(edit->isReadOnly());
    edit->keyboardOperator()->toggleKeyboard();
    ASSERT_TRUE(pad()->isVisible());
    EXPECT_EQ(pad()->grid()->selectedDate(), kToday);
    EXPECT_EQ(year(), QStringLiteral("2024年"));
    EXPECT_EQ(month(), QStringLiteral("2月"));
    EXPECT_EQ(pad()->grid()->firstDayOfWeek(), Qt::Monday);

    QSignalSpy pages(pad()->navigationBar(), &CNavigationBar::sigCurrentPageChange);
    page(3);  // previous month from the current one, in future mode
    EXPECT_EQ(month(), QStringLiteral("2月"));
    EXPECT_EQ(pages.count(), 0);
    page(4);
    EXPECT_EQ(month(), QStringLiteral("3月"));
    EXPECT_EQ(pad()->grid()->monthShown(), 3);
    page(2);  // back to March 2023: before the current month
    EXPECT_EQ(year(), QStringLiteral("2024年"));

    edit->setFutureMode(false);
    page(3);
    EXPECT_EQ(month(), QStringLiteral("2月"));
    page(5);  // next year out of future mode
    page(4);
    EXPECT_EQ(year(), QStringLiteral("2024年"));
    EXPECT_EQ(month(), QStringLiteral("2月"));
    page(2);
    EXPECT_EQ(year(), QStringLiteral("2023年"));
    EXPECT_EQ(pad()->grid()->yearShown(), 2023);
}

TEST_F(SoftCalendarTest, TodayButtonClampsToTheRangeAndCloses)
{
    struct Case
    {
        const char* name;
        QDate minimum;
        QDate maximum;
        QString expected;
    };
    for (const Case& c : {Case{"inside", QDate(2020, 1, 1), QDate(2030, 1, 1), "2024-02-15"},
                          Case{"minimum after today", QDate(2024, 3, 1), QDate(2030, 1, 1), "2024-03-01"},
                          Case{"maximum before today", QDate(2020, 1, 1), QDate(2024, 2, 10), "2024-02-10"}}) {
        SCOPED_TRACE(c.name);
        edit->setMinimumDate(c.minimum);
        edit->setMaximumDate(c.maximum);
        edit->keyboardOperator()->toggleKeyboard();
        ASSERT_TRUE(pad()->isVisible());
        pad()->toolBar()->handleMsg(msg::MsgCommand, 0, 0, QString(), nullptr);
        EXPECT_EQ(edit->text(), c.expected);
        EXPECT_EQ(formatDate(pad()->grid()->selectedDate()), c.expected);
        EXPECT_FALSE(pad()->isVisible());
        pad()->grid()->setDateRange(QDate(1752, 9, 14), QDate(9999, 12, 31));
    }
}

TEST_F(SoftCalendarTest, ClickWritesTheDateClosesThePadAndPaintsToday)
{
    edit->keyboardOperator()->toggleKeyboard();
    ASSERT_TRUE(pad()->isVisible());
    QSignalSpy set(edit, &CSoftKeyboardLineEdit::sigSetText);
    auto* view = pad()->grid()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);

    // The selected day: a filled circle in the calendar's own blue with white digits.
    const QRect today = cellOf(15);
    ASSERT_TRUE(today.isValid());
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(today.center().x(), today.bottom() - 2)), QColor(55, 115, 225));
    int white = 0;
    for (int x = today.left(); x <= today.right(); ++x) {
        for (int y = today.top(); y <= today.bottom(); ++y) {
            white += QColor(shot.pixel(x, y)) == QColor(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 0);

    host.clear();
    const QRect cell = cellOf(20);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(edit->text(), QStringLiteral("2024-02-20"));
    const auto chosen = host.of(msg::MsgCalendarDateClicked);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].text, QStringLiteral("2024-02-20"));
    EXPECT_EQ(chosen[0].w, 0u);
    ASSERT_EQ(set.count(), 1);
    // Left open it would lie over the query bar's 查询 and take the next clicks.
    EXPECT_FALSE(pad()->isVisible());
    EXPECT_EQ(edit->date(), QDate(2024, 2, 20));
}

TEST_F(SoftCalendarTest, EscapeClosesThePadAndWritesNothing)
{
    edit->setDate(QDate(2024, 2, 9));
    edit->keyboardOperator()->toggleKeyboard();
    ASSERT_TRUE(pad()->isVisible());
    auto* view = pad()->grid()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    host.clear();
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(pad()->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("2024-02-09"));
    EXPECT_TRUE(host.of(msg::MsgCalendarDateClicked).empty());
}

// Pixels of the cell close to the colour: a glyph's core, not its smoothed edge.
int inkOf(const QImage& shot, const QRect& cell, const QColor& colour)
{
    int found = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor pixel(shot.pixel(x, y));
            found += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                 std::abs(pixel.blue() - colour.blue()) <=
                             12
                         ? 1
                         : 0;
        }
    }
    return found;
}

// A history's start calendar that ends today: the days after it are drawn as days it will not
// take, a click on one writes nothing; the days up to it as any other.
TEST_F(SoftCalendarTest, DaysPastTheLatestDateAreDrawnAsNotToBeChosen)
{
    edit->setFutureMode(false);
    edit->setMaximumDate(kToday);
    edit->setMinimumDate(QDate(2024, 2, 5));
    edit->setDate(QDate(2024, 2, 9));
    edit->keyboardOperator()->toggleKeyboard();
    ASSERT_TRUE(pad()->isVisible());
    auto* view = pad()->grid()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QImage shot = view->viewport()->grab().toImage();
    auto* skin = CUIResMgr::getInstance();
    const QColor normal = skin->color(QStringLiteral("clr_default"));
    const QColor refused = skin->color(QStringLiteral("clr_text_disable_color"));
    ASSERT_NE(normal, refused);
    for (const int day : {5, 12, 15}) {
        EXPECT_GT(inkOf(shot, cellOf(day), normal), 0) << day;
        EXPECT_EQ(inkOf(shot, cellOf(day), refused), 0) << day;
    }
    for (const int day : {1, 4, 16, 20, 29}) {
        EXPECT_GT(inkOf(shot, cellOf(day), refused), 0) << day;
        EXPECT_EQ(inkOf(shot, cellOf(day), normal), 0) << day;
    }
    host.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellOf(20).center());
    EXPECT_EQ(edit->text(), QStringLiteral("2024-02-09"));
    EXPECT_TRUE(host.of(msg::MsgCalendarDateClicked).empty());
}

TEST_F(SoftCalendarTest, DateAndTimeEdit)
{
    edit->setDateFormatType(1);
    EXPECT_FALSE(edit->isReadOnly());
    ASSERT_NE(edit->validator(), nullptr);
    struct Case
    {
        QString text;
        QValidator::State state;
    };
    for (const Case& c : {Case{"2024-02-29 23:59", QValidator::Acceptable}, Case{"2024-02-29 24:00", QValidator::Invalid},
                          Case{"2024-13-01 10:00", QValidator::Invalid}}) {
        QString text = c.text;
        int position = 0;
        EXPECT_EQ(edit->validator()->validate(text, position), c.state) << c.text.toStdString();
    }
    edit->setText(QStringLiteral("2024-01-05 09:30"));
    EXPECT_EQ(edit->dateTime(), QDateTime(QDate(2024, 1, 5), QTime(9, 30)));
    pad()->slotDateClicked(QDate(2024, 2, 1));
    EXPECT_EQ(edit->text(), QStringLiteral("2024-02-01 09:30"));
    edit->clear();
    pad()->slotDateClicked(QDate(2024, 2, 1));
    EXPECT_EQ(edit->text(), QStringLiteral("2024-02-01"));
    // Not acceptable, but the first ten characters are a date.
    edit->setText(QStringLiteral("2024-02-03 9"));
    EXPECT_EQ(edit->date(), QDate(2024, 2, 3));

    edit->setDateFormatType(0);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->validator(), nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("2024-02-03 9"));
    pad()->slotDateClicked(QDate(2024, 2, 1));
    EXPECT_EQ(edit->text(), QStringLiteral("2024-02-01"));
}

// The machine's zone for one test, put back after it.
class ZoneForTest
{
public:
    explicit ZoneForTest(const char* zone)
    {
        const char* before = std::getenv("TZ");
        m_bHad = before != nullptr;
        m_strBefore = before != nullptr ? before : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest()
    {
        m_bHad ? setenv("TZ", m_strBefore.c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHad = false;
    std::string m_strBefore;
};

// Where the date's last digit ends, in the edit: its contents' left, the text margin and the line
// edit's own 2 px, and the date's advance in the edit's font.
int dateTextEnd(const CSoftCalendarLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.left() + edit.textMargins().left() + 2 + edit.fontMetrics().horizontalAdvance(edit.text());
}

// A whole date stands left of the calendar button at the skin's width and in any font a style
// sheet gives (a ticket's 期限, a laptop's or another language's font), and the text keeps clear
// of the button whatever the width.
TEST_F(SoftCalendarTest, AWholeDateStandsLeftOfTheCalendarButton)
{
    struct Case
    {
        const char* name;
        const char* style;
        bool widened;
    };
    const Case cases[] = {
        {"a small font keeps the skin's width", "font-size: 9px;", false},
        {"the ticket's font", "font-size: 14px;", true},
        {"a large font", "font-size: 20px;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingHost row;
        row.resize(300, 40);
        auto* date = new CSoftCalendarLineEdit(7, &row);
        date->setFixedSize(96, 24);
        date->setDate(QDate(2027, 1, 1));
        date->fitWholeDate(96);
        date->setStyleSheet(QString::fromLatin1(c.style));
        row.show();
        QApplication::processEvents();
        const QWidget* button = date->softIconButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(date->text(), QStringLiteral("2027-01-01"));
        EXPECT_LE(dateTextEnd(*date), button->x());
        EXPECT_GE(date->width(), 96);
        EXPECT_EQ(date->width() > 96, c.widened) << date->width();
        // The text's own room ends before the button, so nothing is drawn under it.
        EXPECT_LE(date->width() - date->textMargins().right(), button->x());
        // The list holding the edit was told to measure it again.
        if (c.widened) {
            EXPECT_FALSE(row.of(msg::MsgRemeasure).empty());
        }
    }
}

TEST(CalendarToday, UnpinnedItIsBeijingsDayWhateverTheMachinesZone)
{
    setCalendarTodayProvider(nullptr);
    ZoneForTest utc("UTC");
    // 23:30 in UTC is the next morning in Beijing: the trading day has turned there.
    const qint64 lateInUtc = QDateTime(QDate(2026, 12, 31), QTime(23, 30), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(lateInUtc).date(), QDate(2026, 12, 31));
    EXPECT_EQ(marketDateTime(lateInUtc).date(), QDate(2027, 1, 1));
    EXPECT_EQ(marketDateTime(lateInUtc).time(), QTime(7, 30));
    // Now: the pickers' today is Beijing's (a second apart at most, over midnight there).
    const auto beijing = [] { return QDateTime::currentDateTimeUtc().addSecs(kMarketOffsetSeconds).date(); };
    const QDate before = beijing();
    const QDate shown = calendarToday();
    EXPECT_TRUE(shown == before || shown == beijing()) << shown.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(marketToday(), marketNow().date());
}

}  // namespace
}  // namespace norva::pylon::uicore
