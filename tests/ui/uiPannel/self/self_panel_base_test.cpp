// The overview sections' frame: the title bar's widgets, its layout, the eye and lock icons, the
// help link through the desktop (http and https only) and the accounts of the combo box.

#include <QDesktopServices>
#include <QUrl>

#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/self/self_panel_base_widget.h"

namespace self_panel_base_test {

using namespace trade_login_test;
using norva::pylon::ui::CSelfPanelBaseWidget;

// Records the addresses handed to the desktop.
class CUrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Routes the three schemes to the open slot, so that QDesktopServices::openUrl calls it
    // instead of starting an application. "file" is included so that a local address handed over
    // by mistake is recorded too. Qt finds the slot by its name, which is why the class needs
    // Q_OBJECT and the moc include at the end.
    CUrlRecorder()
    {
        for (const char* scheme : {"https", "http", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
    }
    // The handlers are registered for the whole process and point at this object, so they must go
    // before it does.
    ~CUrlRecorder() override
    {
        for (const char* scheme : {"https", "http", "file"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class SelfPanelBaseTest : public TradeLoginTest
{
};

TEST_F(SelfPanelBaseTest, EverythingButTheTitleStartsHiddenAndTheBarLaysOutLeftToRight)
{
    CSelfPanelBaseWidget panel(nullptr, services());
    panel.resize(900, 300);
    // A child of a hidden parent is never visible, so without this call the loop below would pass
    // whatever the panel did.
    panel.show();
    for (QWidget* widget : std::initializer_list<QWidget*>{panel.helpButton(), panel.eyeButton(), panel.lockButton(),
                                                          panel.refreshButton(), panel.updateTimeWidget(),
                                                          panel.accountBox()}) {
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
    }
    EXPECT_EQ(panel.updateTimeLine(), QStringLiteral("更新时间: --"));
    EXPECT_EQ(panel.refreshButton()->size(), QSize(14, 14));
    EXPECT_EQ(panel.refreshButton()->toolTip(), QStringLiteral("刷新资金信息"));

    panel.setTitle(QStringLiteral("期货交易账户"));
    // Without the lock the title starts at 20; once the lock is shown it moves to the right of it.
    EXPECT_EQ(panel.titleText()->x(), 20);
    panel.setLockVisible(true);
    panel.setRefreshVisible(true);
    panel.setEyeVisible(true);
    panel.setHelpVisible(true);
    panel.addAccounts({QStringLiteral("F1001"), QStringLiteral("F1002")});
    EXPECT_TRUE(panel.accountBox()->isVisible());
    EXPECT_EQ(panel.accountBox()->count(), 2);
    // The panel adds the label itself, so the caller passes the bare time.
    panel.setUpdateTime(QStringLiteral("06-13 09:30:05"));
    EXPECT_EQ(panel.updateTimeLine(), QStringLiteral("更新时间: 06-13 09:30:05"));

    const int bar = CSelfPanelBaseWidget::kTitleBarHeight;
    // Positions are checked from left to right, each against the right edge of its neighbour plus
    // a gap of 10 or 20. The help button is tied to the right edge instead: 900 less its width
    // less 20.
    EXPECT_EQ(panel.lockButton()->x(), 10);
    EXPECT_EQ(panel.titleText()->x(), panel.lockButton()->x() + panel.lockButton()->width() + 10);
    EXPECT_EQ(panel.accountBox()->x(), panel.titleText()->x() + panel.titleText()->width() + 10);
    EXPECT_EQ(panel.eyeButton()->x(), panel.accountBox()->x() + panel.accountBox()->width() + 20);
    EXPECT_EQ(panel.updateTimeWidget()->x(), panel.eyeButton()->x() + panel.eyeButton()->width() + 20);
    EXPECT_EQ(panel.refreshButton()->x(), panel.updateTimeWidget()->x() + panel.updateTimeWidget()->width() + 10);
    EXPECT_EQ(panel.helpButton()->x(), 900 - panel.helpButton()->width() - 20);
    EXPECT_EQ(panel.titleLine()->geometry(), QRect(0, bar, 900, 1));
    for (QWidget* widget : std::initializer_list<QWidget*>{panel.lockButton(), panel.titleText(), panel.accountBox(),
                                                          panel.eyeButton(), panel.refreshButton()}) {
        // One pixel of tolerance, because halving an odd height or bar in integers loses half a
        // pixel.
        EXPECT_LE(std::abs(widget->y() + widget->height() / 2 - bar / 2), 1) << widget->objectName().toStdString();
    }
}

TEST_F(SelfPanelBaseTest, TheEyeAndTheLockSwapTheirIcons)
{
    CSelfPanelBaseWidget panel(nullptr, services());
    EXPECT_TRUE(panel.figuresVisible());
    panel.handleMsg(5, CSelfPanelBaseWidget::EyeId, 0, QString(), nullptr);
    EXPECT_FALSE(panel.figuresVisible());
    EXPECT_EQ(panel.eyeIconKey(), QStringLiteral("norva_com_ico_close"));
    panel.handleMsg(5, CSelfPanelBaseWidget::EyeId, 0, QString(), nullptr);
    EXPECT_TRUE(panel.figuresVisible());
    EXPECT_EQ(panel.eyeIconKey(), QStringLiteral("norva_com_ico_visible"));

    EXPECT_TRUE(panel.isLocked());
    // The icon key is the inverse of the state: a locked panel carries the unlock key, an unlocked
    // one the lock key.
    EXPECT_EQ(panel.lockIconKey(), QStringLiteral("ico_do_unlock_btn"));
    panel.setLocked(false);
    EXPECT_EQ(panel.lockIconKey(), QStringLiteral("ico_do_lock_btn"));
    panel.setLocked(true);
    EXPECT_EQ(panel.lockIconKey(), QStringLiteral("ico_do_unlock_btn"));
}

TEST_F(SelfPanelBaseTest, TheHelpLinkOpensOnlyWebAddresses)
{
    CUrlRecorder recorder;
    CSelfPanelBaseWidget panel(nullptr, services());
    const std::pair<const char*, bool> cases[] = {
        {"https://help.example.hk/self", true},
        {"http://help.example.hk/self", true},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& [url, opened] : cases) {
        // Emptied for each row, so that the count is exactly 0 or 1 for that address.
        recorder.urls.clear();
        panel.setHelpUrl(QString::fromLatin1(url));
        // The message counts as handled even when the address is refused, as the file and empty
        // rows show.
        EXPECT_TRUE(panel.handleMsg(5, CSelfPanelBaseWidget::HelpId, 0, QString(), nullptr));
        // An ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(recorder.urls.size(), opened ? 1 : 0) << url;
        if (opened) {
            EXPECT_EQ(recorder.urls.front(), QUrl(QString::fromLatin1(url)));
        }
    }
}

TEST_F(SelfPanelBaseTest, SelectingANumberTheBoxDoesNotHoldChangesNothing)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}, {"F1002", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    CSelfPanelBaseWidget panel(nullptr, services());
    panel.addAccounts({});
    // The panel itself is never shown here, so isVisible would be false in any case; isVisibleTo
    // asks whether the box would appear with its panel.
    EXPECT_FALSE(panel.accountBox()->isVisibleTo(&panel));
    panel.addAccounts({QStringLiteral("F1001"), QStringLiteral("F1002")});
    panel.selectAccount(QStringLiteral("F1002"));
    EXPECT_EQ(panel.accountBox()->currentIndex(), 1);
    panel.selectAccount(QStringLiteral("F9"));
    // "F100" is the beginning of both numbers in the box: the match must be on the whole number.
    panel.selectAccount(QStringLiteral("F100"));
    EXPECT_EQ(panel.accountBox()->currentIndex(), 1);
}

}  // namespace self_panel_base_test

#include "self_panel_base_test.moc"
