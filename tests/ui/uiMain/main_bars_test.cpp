// The tool bar, side bar, avatar, main menu and page factory: what their clicks send up the
// message chain, the sizes they keep, and the pages and addresses they open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include "configure/config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/push_button_group.h"
#include "support/recording_host.h"
#include "ui/uiDialog/login_new/login_agree_widget.h"
#include "ui/uiDialog/login_new/login_page_registration.h"
#include "ui/uiMain/main_menu_popup.h"
#include "ui/uiMain/main_side_bar.h"
#include "ui/uiMain/main_tool_bar.h"
#include "ui/uiMain/page_create_factory.h"

namespace norva::pylon::ui {
namespace {

using test::CRecordingHost;
namespace msg = uicore::msg;

void click(QWidget* widget)
{
    // The centre is taken in the widget's own coordinates. Press and release are delivered before
    // the call returns, so callers can read the recorded messages at once.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Marks every text of a context, so a test sees which texts were translated again.
class CMarkingTranslator : public QTranslator
{
public:
    explicit CMarkingTranslator(const char* context) : m_context(context) {}
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The context is compared by content, not by address. Other contexts get a null string,
        // which makes Qt go on to the next translator or to the source text.
        return m_context == context ? QStringLiteral("<%1>").arg(QString::fromUtf8(source)) : QString();
    }
    // A QTranslator that has loaded no file calls itself empty, and installTranslator() reports
    // failure for an empty one. This one makes its texts in code, so it has to say otherwise.
    bool isEmpty() const override { return false; }

private:
    QByteArray m_context;
};

// Takes the addresses the desktop would open.
class CUrlSink : public QObject
{
    Q_OBJECT

public:
    std::vector<QUrl> urls;

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it must stay a slot
    // named "open" that takes a QUrl.
    void open(const QUrl& url) { urls.push_back(url); }
};

TEST(MainToolBarTest, ButtonsSendTheirIdsAndTheMaximiseImageFollowsTheState)
{
    CRecordingHost host;
    // The host is the parent and deletes the bar; the recorded messages arrive there because the
    // bar sends them to its parent.
    auto* bar = new CMainToolBar(40, true, &host);
    EXPECT_EQ(bar->height(), 40);
    EXPECT_EQ(bar->maximumHeight(), 40);
    // The second constructor argument is the window's state: true shows the restore image, and
    // false, in the last check, the maximise image.
    EXPECT_EQ(bar->maximizeButton()->backgroundKey(), QStringLiteral("img_Sys_Restore_4State_btn"));
    EXPECT_EQ(bar->searchBox()->size(), QSize(220, 24));
    EXPECT_EQ(bar->searchBox()->placeholderText(), QStringLiteral("代码/拼音首字母/名称"));
    EXPECT_EQ(bar->titleText()->text(), QStringLiteral("Norva Pylon"));

    host.resize(1480, 40);
    bar->resize(1480, 40);
    host.show();
    for (uicore::CPushButton* button : {bar->minimizeButton(), bar->maximizeButton(), bar->closeButton()}) {
        // Emptied before each click, so the single command found belongs to this button.
        host.clear();
        click(button);
        QTest::qWait(160);  // a button takes no click within 150 ms of its last
        const auto commands = host.of(msg::MsgCommand);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].w, static_cast<std::uint32_t>(button->id()));
    }
    EXPECT_EQ(bar->minimizeButton()->id(), 201);
    EXPECT_EQ(bar->maximizeButton()->id(), 202);
    EXPECT_EQ(bar->closeButton()->id(), 203);

    bar->setMaximizeImage(QStringLiteral("img_Sys_Max_4State_btn"));
    EXPECT_EQ(bar->maximizeButton()->backgroundKey(), QStringLiteral("img_Sys_Max_4State_btn"));
    CMainToolBar restored(40, false);
    EXPECT_EQ(restored.maximizeButton()->backgroundKey(), QStringLiteral("img_Sys_Max_4State_btn"));
}

TEST(MainToolBarTest, PlainSearchBoxHandsOnTheTypedCodeAndEmptiesItself)
{
    CRecordingHost host;
    auto* bar = new CMainToolBar(40, true, &host);
    host.show();
    QLineEdit* box = bar->searchBox();
    // With no maker registered the bar builds its own box of this type; the next test tells the
    // two cases apart by the same cast.
    ASSERT_NE(qobject_cast<uicore::CLineEdit*>(box), nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("SEHK|00700"));
    // Drops whatever showing, focusing and typing sent, so that only the effect of Return is
    // counted.
    host.clear();
    QTest::keyClick(box, Qt::Key_Return);
    const auto typed = host.of(msg::MsgCodeTyped);
    ASSERT_EQ(typed.size(), 1u);
    // The same 1 that a registered maker gets as its id in the test below.
    EXPECT_EQ(typed[0].w, 1u);
    EXPECT_EQ(typed[0].text, QStringLiteral("SEHK|00700"));
    EXPECT_TRUE(box->text().isEmpty());

    // Return on an empty box sends nothing.
    host.clear();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(host.of(msg::MsgCodeTyped).empty());
}

TEST(MainToolBarTest, RegisteredCodeEditIsTheSearchBox)
{
    std::vector<int> ids;
    setCodeLineEditMaker([&ids](int id, QWidget* parent) {
        ids.push_back(id);
        return new QLineEdit(parent);
    });
    CMainToolBar bar(40, true);
    // The maker is kept outside the bar and captures a local list by reference, so it is taken out
    // again as soon as the bar is built.
    setCodeLineEditMaker(nullptr);
    EXPECT_EQ(ids, std::vector<int>{1});
    EXPECT_EQ(qobject_cast<uicore::CLineEdit*>(bar.searchBox()), nullptr);
    EXPECT_EQ(bar.searchBox()->parent(), &bar);
    // The maker returned a bare QLineEdit, so the size and placeholder must have been set by the
    // bar itself.
    EXPECT_EQ(bar.searchBox()->size(), QSize(220, 24));
    EXPECT_EQ(bar.searchBox()->placeholderText(), QStringLiteral("代码/拼音首字母/名称"));
}

int skinSize(const char* key)
{
    // Sizes are read from the skin, so the tests hold when a skin changes its numbers.
    return uicore::CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

TEST(MainSideBarTest, MenuButtonsAreFiledByNameCheckedByIdAndStackedInTheGroup)
{
    CMainSideBar bar;
    const int h = skinSize("siz_side_bar_btn_height");
    // With a height of 0 the sums below would no longer depend on the number of buttons.
    ASSERT_GT(h, 0);
    bar.addMenuButton(QStringLiteral("行情"), 0, false, QStringLiteral("img_a"));
    bar.addMenuButton(QStringLiteral("交易"), 2, true, QStringLiteral("img_b"));
    // The group is as high as its buttons plus 10 px between neighbours: n * h + (n - 1) * 10, so
    // 2h + 10 for two and 3h + 20 for three.
    EXPECT_EQ(bar.buttonGroup()->maximumHeight(), 2 * h + 10);
    bar.addMenuButton(QStringLiteral("资讯"), 3, true, QStringLiteral("img_c"));
    EXPECT_EQ(bar.buttonGroup()->count(), 3);
    EXPECT_EQ(bar.buttonGroup()->maximumHeight(), 3 * h + 20);
    // This one was added as checked, but the later checked button took the mark over: only one in
    // the group has it.
    EXPECT_FALSE(bar.menuButton(QStringLiteral("交易"))->isChecked());
    EXPECT_TRUE(bar.menuButton(QStringLiteral("资讯"))->isChecked());

    // The same name again: one entry, the newer button, both in the group.
    uicore::CPushButton* older = bar.menuButton(QStringLiteral("行情"));
    bar.addMenuButton(QStringLiteral("行情"), 4, false, QStringLiteral("img_d"));
    // The name now leads to the new button, while the group keeps both, so the two counts differ
    // from here on: 3 names, 4 buttons.
    EXPECT_EQ(bar.menuButtonCount(), 3);
    EXPECT_NE(bar.menuButton(QStringLiteral("行情")), older);
    EXPECT_EQ(bar.menuButton(QStringLiteral("行情"))->id(), 4);
    EXPECT_EQ(bar.buttonGroup()->count(), 4);
    EXPECT_EQ(bar.buttonGroup()->maximumHeight(), 4 * h + 30);

    bar.setCheckedId(0);
    // Checking goes by id through the group, so it still reaches the older button with id 0, which
    // its name no longer finds.
    EXPECT_TRUE(older->isChecked());
    EXPECT_FALSE(bar.menuButton(QStringLiteral("资讯"))->isChecked());

    uicore::CPushButton* button = bar.menuButton(QStringLiteral("交易"));
    EXPECT_EQ(button->size(), QSize(skinSize("siz_side_bar_btn_width"), h));
    EXPECT_EQ(button->text(), QStringLiteral("交易"));
    EXPECT_EQ(button->backgroundKey(), QStringLiteral("img_b"));
    EXPECT_EQ(bar.settingsButton()->id(), 30002);
    EXPECT_EQ(bar.settingsButton()->text(), QStringLiteral("设置"));

    bar.updateSkin(0, 0);
    EXPECT_EQ(bar.maximumWidth(), skinSize("siz_side_bar_width"));
    EXPECT_EQ(bar.headPortrait()->maximumHeight(), skinSize("siz_side_bar_width"));
    EXPECT_EQ(bar.buttonGroup()->maximumHeight(), 4 * h + 30);
}

TEST(MainSideBarTest, SettingsButtonSendsItsIdFromTheBottom)
{
    CRecordingHost host;
    host.resize(56, 700);
    auto* bar = new CMainSideBar(&host);
    bar->addMenuButton(QStringLiteral("行情"), 0, true, QStringLiteral("img_a"));
    bar->setGeometry(0, 0, 56, 700);
    host.show();
    // The layout settles only when the events of showing are handled; before that the button's
    // position would mean nothing.
    QApplication::processEvents();
    const QPoint pos = bar->settingsButtonPos();
    EXPECT_EQ(pos, bar->settingsButton()->pos());
    // At the bottom: the bottom margin and the 12 px spacing under it.
    EXPECT_EQ(pos.y() + bar->settingsButton()->height(), 700 - 20 - 12);

    host.clear();
    click(bar->settingsButton());
    ASSERT_EQ(host.of(msg::MsgCommand).size(), 1u);
    EXPECT_EQ(host.of(msg::MsgCommand)[0].w, 30002u);

}

TEST(MainSideBarTest, LanguageChangeTranslatesTheShippedNamesOnly)
{
    CMainSideBar bar;
    bar.addMenuButton(QStringLiteral("行情"), 0, false, QString());
    bar.addMenuButton(QStringLiteral("自选股"), 1, false, QString());
    // The context must match the one the class looks its texts up in, namespaces included, or
    // nothing would be marked.
    CMarkingTranslator translator("norva::pylon::ui::CMainSideBar");
    QCoreApplication::installTranslator(&translator);
    bar.retranslateUi();
    // The texts were set while the translator was installed and stay in the buttons, so it can go
    // before the checks.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(bar.menuButton(QStringLiteral("行情"))->text(), QStringLiteral("<行情>"));
    EXPECT_EQ(bar.settingsButton()->text(), QStringLiteral("<设置>"));
    // The translator marks any text of its context, so an unmarked name shows that the bar did not
    // have it translated.
    EXPECT_EQ(bar.menuButton(QStringLiteral("自选股"))->text(), QStringLiteral("自选股"));
}

TEST(HeadPortraitTest, PictureIsASquareOfTheHeightCentredAndTheButtonCoversAll)
{
    CHeadPortrait head;
    EXPECT_EQ(head.objectName(), QStringLiteral("head_portrait"));
    EXPECT_TRUE(head.picture()->hasScaledContents());
    EXPECT_EQ(head.clickButton()->id(), 30001);
    // The odd difference, 57 - 36 = 21, makes the rounding visible: half of it is 10.5, and the
    // picture must start at 10.
    head.resize(57, 36);
    head.show();
    QApplication::processEvents();
    EXPECT_EQ(head.picture()->geometry(), QRect(10, 0, 36, 36));  // 28.5 - 18, truncated
    // The button fills the whole widget, so a click on the strips beside the picture counts as
    // well.
    EXPECT_EQ(head.clickButton()->geometry(), head.rect());
}

// Gives the avatar tests a configuration of their own and catches the https addresses they open,
// so no browser starts.
class AccountPageTest : public config_test::ConfigTest
{
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown(), so the configuration files are
        // handled while its set-up stands.
        ConfigTest::SetUp();
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"PRO\" longinType=\"\">\n"
            "<Environment name=\"PRO\"><Urls><Other>"
            "<item name=\"self_bussiness_url\">https://account.example.test/self/</item>"
            "</Other></Urls></Environment>\n</Root>\n");
        ASSERT_TRUE(config_test::writeText(configFile("sys_config.xml"), xml.toUtf8()));
        // Init() reads the file written just above, so the order matters; a test that rewrites the
        // file must call it again.
        config()->getSystemItem()->Init(appFolderUtf8());
        // User settings go to a file in the test's own folder, so the languages set below do not
        // reach a real profile.
        config()->getUserItem()->setFilePath(appFolder() + "/profiles/userCfg.dat");
        config()->getUserItem()->setSecretVault(m_vault);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_sink, "open");
    }
    void TearDown() override
    {
        // The handler holds a pointer to m_sink, so it must be removed before the fixture is
        // destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // The configuration is one shared instance, so a language left behind would reach later
        // tests.
        config()->getUserItem()->setLanguage(0);
        ConfigTest::TearDown();
    }
    static cfg::CConfigureMgr* config() { return cfg::CConfigureMgr::getInstance(); }

    CUrlSink m_sink;
};

TEST_F(AccountPageTest, AvatarOpensTheAccountPageInTheSavedUsersLanguage)
{
    struct Case
    {
        int language;
        const char* url;
    };
    // Only language 1 gives the traditional script; 0 and 2 both lead to zh-hans.
    const Case cases[] = {
        {0, "https://account.example.test/self/account-info?source=pc&lang=zh-hans"},
        {1, "https://account.example.test/self/account-info?source=pc&lang=zh-hant"},
        {2, "https://account.example.test/self/account-info?source=pc&lang=zh-hans"},
    };
    CRecordingHost host;
    auto* head = new CHeadPortrait(&host);
    head->resize(36, 36);
    host.show();
    for (const Case& c : cases) {
        // Set between clicks on the same avatar, so the address must be built at the click and not
        // when the widget is made.
        config()->getUserItem()->setLanguage(c.language);
        m_sink.urls.clear();
        click(head->clickButton());
        QTest::qWait(160);
        ASSERT_EQ(m_sink.urls.size(), 1u) << c.language;
        EXPECT_EQ(m_sink.urls[0].toString(), QString::fromLatin1(c.url)) << c.language;
    }
    // Nothing passes the avatar upwards.
    EXPECT_TRUE(host.messages().empty());
}

TEST(AccountPageUrl, OneSlashBetweenTheConfiguredAddressAndThePage)
{
    const char* const want = "http://127.0.0.1:18030/self_bussiness_url/account-info?source=pc&lang=zh-hant";
    // The shipped address has no "/" at its end; others may have one or two.
    for (const char* base : {"http://127.0.0.1:18030/self_bussiness_url", "http://127.0.0.1:18030/self_bussiness_url/",
                             "http://127.0.0.1:18030/self_bussiness_url//"}) {
        EXPECT_EQ(CHeadPortrait::accountPageUrl(QString::fromLatin1(base), 1), QString::fromLatin1(want)) << base;
    }
}

TEST_F(AccountPageTest, AvatarOpensNothingWithoutAConfiguredAddress)
{
    config_test::writeText(configFile("sys_config.xml"),
                           "<?xml version=\"1.0\"?>\n<Root env=\"PRO\"><Environment name=\"PRO\"><Urls><Other>"
                           "<item name=\"self_bussiness_url\"></item></Other></Urls></Environment></Root>\n");
    // Reads the file again, so the address set by the fixture is replaced by the empty one.
    config()->getSystemItem()->Init(appFolderUtf8());
    ASSERT_TRUE(config()->getSystemItem()->getSelfBussinessUrl().empty());
    // A relative address has no scheme: a handler of the empty scheme would be offered it.
    QDesktopServices::setUrlHandler(QString(), &m_sink, "open");
    CHeadPortrait head;
    head.resize(36, 36);
    head.show();
    click(head.clickButton());
    // Handlers are global to the process, and TearDown() removes only the one for https.
    QDesktopServices::unsetUrlHandler(QString());
    EXPECT_TRUE(m_sink.urls.empty());
}

// The menu's left edge is the button's x plus the bar's width of 56, so 3 gives 59. In the last
// case 459 + 15 + 226 is exactly 700, so the menu stays; the 30 px of clearance count only once it
// has to be pulled up.
TEST(MainMenuTest, PopupOpensBesideTheSettingsButtonAndKeepsClearOfTheWindowBottom)
{
    // 700 px window, settings button at y 600: pulled up to 700 - (226 + 30).
    EXPECT_EQ(mainMenuPopupPos(QPoint(0, 600), 56, 700, kMainMenuHeight), QPoint(56, 444));
    // Room enough: 15 px below the button.
    EXPECT_EQ(mainMenuPopupPos(QPoint(3, 300), 56, 700, kMainMenuHeight), QPoint(59, 315));
    // Exactly fitting stays.
    EXPECT_EQ(mainMenuPopupPos(QPoint(0, 459), 56, 700, kMainMenuHeight), QPoint(56, 474));
}

TEST(MainMenuTest, FallbackListSendsTheSevenMenuCommandsAndHides)
{
    CRecordingHost host;
    host.resize(400, 400);
    host.show();
    QWidget* popup = createMainMenuPopup(&host);
    auto* list = qobject_cast<CMainMenuList*>(popup);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->size(), QSize(113, 226));
    ASSERT_EQ(list->entries().size(), 7u);
    const std::vector<std::pair<int, QString>> expected = {
        {10001, "系统设置"}, {10002, "版本更新"}, {10003, "帮助中心"}, {10004, "隐私政策"},
        {10005, "服务协议"}, {10008, "切换账号"}, {10009, "退出软件"},
    };
    // Each click hides the popup, so it is shown again on every turn; the entries get their height
    // from the layout once it is visible.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        uicore::CPushButton* entry = list->entries()[i];
        EXPECT_EQ(entry->id(), expected[i].first);
        EXPECT_EQ(entry->text(), expected[i].second);
        popup->show();
        QApplication::processEvents();
        EXPECT_GT(entry->height(), 0);
        host.clear();
        click(entry);
        EXPECT_FALSE(popup->isVisible()) << expected[i].first;
        const auto commands = host.of(kMsgMenuCommand);
        ASSERT_EQ(commands.size(), 1u) << expected[i].first;
        EXPECT_EQ(commands[0].w, static_cast<std::uint32_t>(expected[i].first));
        // Menu entries use a message of their own. The plain command that other buttons send must
        // not go out as well.
        EXPECT_TRUE(host.of(msg::MsgCommand).empty());
    }

    CMarkingTranslator translator("norva::pylon::ui::CMainMenuList");
    QCoreApplication::installTranslator(&translator);
    list->retranslateUi();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(list->entries()[6]->text(), QStringLiteral("<退出软件>"));
}

TEST(MainMenuTest, RegisteredPopupReplacesTheList)
{
    QWidget parent;
    QWidget* made = nullptr;
    // Keeps the widget it returns, so the test can check that the very same one comes back.
    setMainMenuPopupMaker([&made](QWidget* p) { return made = new QWidget(p); });
    QWidget* popup = createMainMenuPopup(&parent);
    setMainMenuPopupMaker(nullptr);
    EXPECT_EQ(popup, made);
    EXPECT_EQ(popup->parentWidget(), &parent);
    // The maker set no size, so createMainMenuPopup() gives a registered popup the same size as
    // the built-in list.
    EXPECT_EQ(popup->size(), QSize(113, 226));
    EXPECT_FALSE(popup->isVisible());
}

TEST(PageFactoryTest, KindsGiveTheirRegisteredPagesAndOthersNone)
{
    CPageCreateFactory* factory = CPageCreateFactory::getInstance();
    EXPECT_EQ(factory, CPageCreateFactory::getInstance());
    // Kinds 5 and 6 are left out because their pages are registered just below, and the one shared
    // factory may already have them from an earlier run.
    for (int kind : {0, 1, 2, 3, 4, 7, 11}) {
        EXPECT_EQ(factory->createPage(kind), nullptr) << kind;
    }

    registerLoginPages();
    QWidget parent;
    for (int kind : {5, 6}) {
        // The caller owns the page. Each one is deleted at the end of its turn, before the parent,
        // so the parent does not delete it a second time.
        std::unique_ptr<uicore::CCommonDialog> page(factory->createPage(kind, &parent));
        ASSERT_NE(page, nullptr) << kind;
        EXPECT_NE(qobject_cast<CLoginAgreeWidget*>(page.get()), nullptr);
        EXPECT_NE(dynamic_cast<IAgreementPage*>(page.get()), nullptr);
        EXPECT_EQ(page->parentWidget(), &parent);
    }
    // Two requests for one kind must give two widgets, since each caller deletes its own.
    std::unique_ptr<uicore::CCommonDialog> first(factory->createPage(5));
    std::unique_ptr<uicore::CCommonDialog> second(factory->createPage(5));
    EXPECT_NE(first.get(), second.get());

    factory->registerPage(7, [](QWidget* p) { return new uicore::CCommonDialog(p); });
    EXPECT_TRUE(factory->hasPage(7));
    delete factory->createPage(7);
    // Registering an empty maker takes the kind out again, which also leaves the shared factory as
    // the loop at the top expects it.
    factory->registerPage(7, nullptr);
    EXPECT_FALSE(factory->hasPage(7));
    EXPECT_EQ(factory->createPage(7), nullptr);
}

}  // namespace
}  // namespace norva::pylon::ui

#include "main_bars_test.moc"
