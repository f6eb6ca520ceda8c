/*
 * Drives the shortcuts page of the settings dialog from a key press down to the ini file. The
 * fixture gives the settings a shortcut list and hides the X display; a test then opens the page,
 * types into a row's editor and compares the table's columns with the list read back from the
 * settings and with the raw keys under ShortCutKeyView. The list, settings file, DISPLAY and style
 * sheet are state outside the page, so they are prepared before openPage(). A box answerer has to
 * exist before the key that raises its question is sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>

#include "configure/configure_mgr.h"
#include "configure/hot_key_board_configure_item.h"
#include "configure/widgets/shortcuts_line_edit.h"
#include "settings_test_support.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiDialog/settings/settings_sidebar.h"
#include "ui/uiDialog/settings/settingsshortcutswidget.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;
using uicore::CMessageBox;

// The name is decoded as UTF-8 because the tests pass Chinese text, which Latin-1 would split into
// one character per byte. The other two names are fixed fillers.
cfg::ShortCutKeyItem record(const char* id, const char* name, const char* value)
{
    return {QString::fromLatin1(id), QString::fromUtf8(name), QStringLiteral("en"), QStringLiteral("tr"),
            QString::fromLatin1(value)};
}

// Starts with two rows that hold a combination and one that holds none, so a test can provoke a
// clash and also fill a free row. Building the page is left to the test.
class SettingsShortcutsTest : public settings_test::SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // Read before the variable is removed, so that TearDown() can put it back.
        m_display = qgetenv("DISPLAY");
        // Without a display every combination is free: the rows show 正常.
        qunsetenv("DISPLAY");
        // Ids that are not 1..n: each must stay with its function.
        settings()->setShortCutKeyList(
            {record("7", "买入", "Ctrl+1"), record("3", "卖出", "Ctrl+2"), record("12", "撤单", "")});
    }
    void TearDown() override
    {
        // The page is destroyed first, while everything the base fixture set up still exists.
        m_page.reset();
        // An empty value means there was nothing to restore, and DISPLAY then stays unset.
        if (!m_display.isEmpty()) {
            qputenv("DISPLAY", m_display);
        }
        SettingsFixture::TearDown();
    }
    void openPage()
    {
        m_page = std::make_unique<CSettingsPage>();
        m_page->show();
        // The window must be on screen before the simulated click on the sidebar and the later
        // focus changes.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        clickWidget(m_page->sidebar()->item(CSettingsPage::ItemShortcuts));
    }
    CSettingsShortcutsWidget* keys() const { return m_page->shortcutsPage(); }
    // Reads one column from top to bottom: 1 takes the editors' texts, 2 the statuses, any other
    // number the names in the table's own cells. Comparing the whole list also checks the number
    // of rows.
    QStringList column(int which) const
    {
        QStringList out;
        for (int row = 0; row < keys()->table()->rowCount(); ++row) {
            out << (which == 1 ? keys()->editorAt(row)->text() : which == 2 ? keys()->statusAt(row)
                                                                              : keys()->table()->item(row, 0)->text());
        }
        return out;
    }
    void type(int row, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        uicore::CShortCutsLineEdit* editor = keys()->editorAt(row);
        // The editor gets the focus first, as it would when a user clicks into the row before
        // pressing the keys.
        editor->setFocus();
        QTest::keyClick(editor, key, modifiers);
    }
    QStringList stored(const char* key) const
    {
        QStringList out;
        for (int i = 0; i < 4; ++i) {
            out << iniValue("ShortCutKeyView", QString::fromLatin1(key) + QString::number(i));
        }
        return out;
    }

    QByteArray m_display;
    std::unique_ptr<CSettingsPage> m_page;
};

// Row 1 gives up Ctrl+2 when it takes Ctrl+1 from row 0, so the texts go from Ctrl+1, Ctrl+2, 无 to
// 无, Ctrl+1, 无.
TEST_F(SettingsShortcutsTest, TakingAHeldCombinationClearsTheOtherRowAndStoringKeepsEachId)
{
    openPage();
    EXPECT_EQ(column(0), (QStringList{"买入", "卖出", "撤单"}));
    EXPECT_EQ(column(1), (QStringList{"Ctrl+1", "Ctrl+2", "无"}));
    EXPECT_EQ(column(2), (QStringList{"正常", "正常", "未设置"}));
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Ok});
        type(1, Qt::Key_1, Qt::ControlModifier);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title, "问题");
        EXPECT_EQ(answers.seen()[0].text, "该快捷键已被设置，你是否需要代替它?");
    }
    EXPECT_EQ(column(1), (QStringList{"无", "Ctrl+1", "无"}));
    EXPECT_EQ(column(2), (QStringList{"未设置", "正常", "未设置"}));
    // Ctrl+2 is free again: the third row takes it without a question.
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Ok});
        type(2, Qt::Key_2, Qt::ControlModifier);
        EXPECT_TRUE(answers.seen().empty());
    }
    clickWidget(keys()->button(104));
    EXPECT_EQ(stored("id"), (QStringList{"7", "3", "12", "<none>"}));
    // The 无 shown in row 0 is display text; what reaches the file is an empty value.
    EXPECT_EQ(stored("value"), (QStringList{"", "Ctrl+1", "Ctrl+2", "<none>"}));
    EXPECT_EQ(stored("name_zh"), (QStringList{"买入", "卖出", "撤单", "<none>"}));
    QList<cfg::ShortCutKeyItem> list;
    settings()->getShortCutKeyList(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].value, QString());
    EXPECT_EQ(list[1].field_id, "3");
}

TEST_F(SettingsShortcutsTest, CancellingTheTakeoverRestoresAndUnstoredEditsGoWhenShownAgain)
{
    openPage();
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Cancel});
        type(1, Qt::Key_1, Qt::ControlModifier);
        ASSERT_EQ(answers.seen().size(), 1u);
    }
    EXPECT_EQ(column(1), (QStringList{"Ctrl+1", "Ctrl+2", "无"}));
    // F5 belongs to no row, so it is taken without a question and gives the page an edit that is
    // not stored yet.
    type(2, Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(column(1), (QStringList{"Ctrl+1", "Ctrl+2", "F5"}));
    // Button 103 leaves without storing: F5 is gone on the next showing and the file still has the
    // values from SetUp().
    clickWidget(keys()->button(103));
    m_page->show();
    EXPECT_EQ(column(1), (QStringList{"Ctrl+1", "Ctrl+2", "无"}));
    EXPECT_EQ(stored("value"), (QStringList{"Ctrl+1", "Ctrl+2", "", "<none>"}));
}

// The shipped keyboard file: an empty stored list falls back to the chart's seven intervals, one
// combination each, and 恢复快捷设置 brings them back after an edit (stored only by 应用).
TEST_F(SettingsShortcutsTest, TheShippedDefaultsListTheChartIntervalsAndComeBackOnRestore)
{
    m_page.reset();
    cfg::CConfigureMgr::getInstance()->getHotKeyBoardItem()->Init(NORVA_SOURCE_DIR "/assets");
    // Overwriting the file drops the three records from SetUp(); after the reload there is no
    // ShortCutKeyView section, which is what triggers the fallback.
    ASSERT_TRUE(config_test::writeText(settingsFile(), "[Common]\nupColor=0\n"));
    settings()->initSettings(settingsFile().toStdString());
    const QStringList names{"1分", "5分", "15分", "30分", "60分", "日K", "周K"};
    const QStringList defaults{"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5", "Ctrl+6", "Ctrl+7"};
    QList<cfg::ShortCutKeyItem> list;
    settings()->getShortCutKeyList(list);
    ASSERT_EQ(list.size(), 7);
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].field_id, QString::number(i + 1));
        EXPECT_FALSE(list[i].name_en.isEmpty() || list[i].name_tr.isEmpty()) << i;
        const QKeySequence sequence(list[i].value, QKeySequence::PortableText);
        EXPECT_EQ(sequence.count(), 1) << list[i].value.toStdString();
        // Qt numbers the digit keys consecutively, so row 0 must be Ctrl plus Key_1 and row 6 Ctrl
        // plus Key_1 + 6, which is Key_7.
        EXPECT_EQ(sequence[0], int(Qt::ControlModifier) + Qt::Key_1 + i) << i;
    }
    openPage();
    EXPECT_EQ(column(0), names);
    EXPECT_EQ(column(1), defaults);
    for (const QString& status : column(2)) {
        EXPECT_EQ(status, "正常");
    }
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Ok});
        // The last row trades its Ctrl+7 for the first row's Ctrl+1, so the restore has two
        // changed rows to repair.
        type(6, Qt::Key_1, Qt::ControlModifier);
        ASSERT_EQ(answers.seen().size(), 1u);
    }
    EXPECT_EQ(column(1).first(), "无");
    EXPECT_EQ(column(1).last(), "Ctrl+1");
    clickWidget(keys()->button(105));
    EXPECT_EQ(column(1), defaults);
    EXPECT_EQ(column(0), names);
    EXPECT_EQ(iniValue("ShortCutKeyView", "id0"), "<none>") << "restoring stores nothing";
    clickWidget(keys()->button(104));
    EXPECT_EQ(stored("id"), (QStringList{"1", "2", "3", "4"}));
    // stored() reads four entries, hence the first four defaults; name_zh6 below covers the
    // seventh row.
    EXPECT_EQ(stored("value"), defaults.mid(0, 4));
    EXPECT_EQ(iniValue("ShortCutKeyView", "name_zh6"), "周K");
}

// The seven shipped rows all show in the table at its fixed size, under its header, with no
// scroll bar over or beside them.
TEST_F(SettingsShortcutsTest, TheSevenShippedRowsShowWholeWithoutAScrollBar)
{
    m_page.reset();
    cfg::CConfigureMgr::getInstance()->getHotKeyBoardItem()->Init(NORVA_SOURCE_DIR "/assets");
    ASSERT_TRUE(config_test::writeText(settingsFile(), "[Common]\nupColor=0\n"));
    settings()->initSettings(settingsFile().toStdString());
    // The skin's sheet pads every header section, as in the terminal.
    const QString appSheet = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 2px 6px; }"));
    openPage();
    QTableWidget* table = keys()->table();
    ASSERT_EQ(table->rowCount(), 7);
    // Lets pending layout and scroll bar updates run before anything is measured.
    QApplication::processEvents();
    EXPECT_EQ(table->size(), QSize(429, 248));
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    // The rectangle is in viewport coordinates, where the header takes no room. A QRect's bottom
    // is its last pixel row, so the limit is the height minus 1.
    const QRect last = table->visualRect(table->model()->index(6, 0));
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), table->viewport()->height() - 1) << "the seventh row is cut";
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        columns += table->columnWidth(c);
    }
    EXPECT_LE(columns, table->viewport()->width());
    m_page.reset();
    qApp->setStyleSheet(appSheet);
}

// A "无" an older version stored reads as no key, in the page and for the panels' matching.
TEST_F(SettingsShortcutsTest, AStoredNoKeyTextReadsAsNotSet)
{
    m_page.reset();
    // Writes the section by hand to get the texts 无 and 無 into the file. The F2 row shows that an
    // ordinary value passes through unchanged.
    ASSERT_TRUE(config_test::writeText(settingsFile(), "[ShortCutKeyView]\nid0=4\nvalue0=无\nname_zh0=A\n"
                                                       "id1=5\nvalue1=無\nname_zh1=B\nid2=6\nvalue2=F2\nname_zh2=C\n"));
    settings()->initSettings(settingsFile().toStdString());
    QList<cfg::ShortCutKeyItem> list;
    settings()->getShortCutKeyList(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].value, QString());
    EXPECT_EQ(list[1].value, QString());
    EXPECT_EQ(list[2].value, "F2");
    openPage();
    EXPECT_EQ(column(1), (QStringList{"无", "无", "F2"}));
    EXPECT_EQ(column(2), (QStringList{"未设置", "未设置", "正常"}));
}

// On an X server, a combination another client holds shows 快捷键冲突 (and is still kept).
TEST_F(SettingsShortcutsTest, ACombinationAnotherProgramHoldsShowsTheClash)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        GTEST_SKIP() << "needs Xvfb";
    }
    QProcess server;
    // With -displayfd 1 the server picks a free display number itself and prints it to its
    // standard output.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("640x480x24")});
    ASSERT_TRUE(server.waitForStarted(30000));
    QElapsedTimer wait;
    wait.start();
    // Data may arrive in pieces, so the loop waits for a complete line, for 30 seconds at most.
    while (!server.canReadLine() && wait.elapsed() < 30000) {
        server.waitForReadyRead(200);
    }
    const QString number = QString::fromLatin1(server.readLine()).trimmed();
    ASSERT_FALSE(number.isEmpty());
    // A printed 99 becomes ":99". This must come before the holder starts, since a child process
    // inherits the environment of that moment.
    qputenv("DISPLAY", (":" + number).toLatin1());

    QProcess holder;
    holder.start(QStringLiteral(X_GRAB_HOLDER), QStringList());
    ASSERT_TRUE(holder.waitForStarted(30000));
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    // The page is opened after this line has arrived, so the combination is already held when the
    // statuses are worked out.
    ASSERT_EQ(holder.readLine().trimmed(), "grabbed");

    settings()->setShortCutKeyList({record("1", "A", "Ctrl+Alt+K"), record("2", "B", "Ctrl+Alt+J")});
    openPage();
    EXPECT_EQ(column(2), (QStringList{"快捷键冲突", "正常"}));
    // The held one is still stored as the user gave it.
    clickWidget(keys()->button(104));
    EXPECT_EQ(stored("value"), (QStringList{"Ctrl+Alt+K", "Ctrl+Alt+J", "<none>", "<none>"}));

    // Once the other program lets go, the row reads 正常 on the next showing.
    holder.closeWriteChannel();
    // The X server releases a client's grabs when its connection ends, so the page is shown again
    // after the holder has exited.
    ASSERT_TRUE(holder.waitForFinished(30000));
    m_page->hide();
    m_page->show();
    EXPECT_EQ(column(2), (QStringList{"正常", "正常"}));
    // Nothing should look for the display once its server is stopped; TearDown() restores the
    // saved value.
    qunsetenv("DISPLAY");
    server.terminate();
    server.waitForFinished(30000);
}

}  // namespace
}  // namespace norva::pylon::ui
