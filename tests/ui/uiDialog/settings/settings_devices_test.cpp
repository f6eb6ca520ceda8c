#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "bussiness/auth_center/auth_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/device_info.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "settings_test_support.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiDialog/settings/device_table_parts.h"
#include "ui/uiDialog/settings/settings_devices_widget.h"
#include "ui/uiDialog/settings/settings_page.h"
#include "ui/uiDialog/settings/settings_sidebar.h"

namespace norva::pylon::ui {
namespace {

using settings_test::clickWidget;
using uicore::CMessageBox;
using uicore::CTableDevicePushButtonDelegate;

struct Device
{
    const char* id;
    const char* at;
    bool local;
};

class SettingsDevicesTest : public settings_test::SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // A logged-in user whose token the delete request carries.
        s_peer->script("POST", "/v2/token", bussiness_test::replies({bussiness_test::tokenBody()}));
        ASSERT_EQ(m_center->getAuthClient()->UserLogin("85260000001", "Abcdefg1", 0, ""), 0);
        m_user = m_center->getDataCenter()->getUserData("");
        ASSERT_TRUE(m_user);
    }
    void TearDown() override
    {
        m_page.reset();
        SettingsFixture::TearDown();
    }

    void store(std::initializer_list<Device> devices)
    {
        for (const Device& device : devices) {
            auto record = std::make_shared<datacenter::DevicesItems>();
            record->set_device_id(device.id);
            record->set_device_name(std::string("name of ") + device.id);
            record->set_operated_at(device.at);
            record->set_islocaldevice(device.local);
            m_user->setData(type(), device.id, record);
        }
    }
    static int type() { return utils::GetMessageTypeId(std::make_shared<datacenter::DevicesItems>()); }

    void openPage()
    {
        m_page = std::make_unique<CSettingsPage>();
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        clickWidget(m_page->sidebar()->item(CSettingsPage::ItemDevices));
        // The buttons are hit where they were painted.
        m_page->repaint();
        QApplication::processEvents();
    }
    CSettingsDevicesWidget* devices() const { return m_page->devicesPage(); }

    static QStringList keys(const CHpfDeviceModel* model)
    {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row) {
            out << model->rowAt(row)->key();
        }
        return out;
    }
    static std::vector<int> seqs(const CHpfDeviceModel* model)
    {
        std::vector<int> out;
        for (int row = 0; row < model->rowCount(); ++row) {
            out.push_back(model->rowAt(row)->intValue(2));
        }
        return out;
    }

    // A press at one row's button and a release at another's (or the same) point.
    void pressAndRelease(CTableDevicePushButtonDelegate* buttons, const QString& pressKey, const QPoint& press,
                         const QString& releaseKey, const QPoint& release)
    {
        QMouseEvent down(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        buttons->mousePress(pressKey, QRect(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        buttons->mouseRelease(releaseKey, QRect(), &up);
    }
    QPoint buttonCentre(CTableDevicePushButtonDelegate* buttons, const QString& key)
    {
        const QRect rect = buttons->button(key).rect;
        EXPECT_FALSE(rect.isEmpty()) << key.toStdString() << " was never painted";
        return rect.center();
    }
    std::vector<bussiness_test::Recorded> deletes() const
    {
        std::vector<bussiness_test::Recorded> out;
        for (const auto& request : s_peer->requests()) {
            if (request.path == "/v2/device") {
                out.push_back(request);
            }
        }
        return out;
    }

    std::shared_ptr<datacenter::CUserData> m_user;
    std::unique_ptr<CSettingsPage> m_page;
};

// The list the login fetched from the authentication API: this machine (its own device id) above,
// the others newest first with an unreadable time last.
TEST_F(SettingsDevicesTest, NewestFirstWithUnreadableTimesLastAndThisMachineAloneAbove)
{
    char mac[16] = {0};
    utils::GetMacAddress(mac, sizeof(mac));
    ASSERT_NE(mac[0], '\0');
    const auto device = [](const std::string& id, const char* at) {
        return nlohmann::json{{"device_id", id}, {"device_name", "name of " + id}, {"operated_at", at}};
    };
    s_peer->script("GET", "/v2/devices",
                   bussiness_test::replies({{{"code", 200},
                                             {"data",
                                              {{"device_list",
                                                {device("A", "2023-06-01 10:00:00"), device(mac, "2022-01-01 08:00:00"),
                                                 device("B", "2023-06-13 09:00:00"), device("C", "bad")}}}}}}));
    ASSERT_EQ(m_center->getAuthClient()->GetUserDevices(), 0);
    openPage();
    EXPECT_EQ(keys(devices()->currentModel()), QStringList{QString::fromLatin1(mac)});
    EXPECT_EQ(seqs(devices()->currentModel()), std::vector<int>{1});
    EXPECT_EQ(keys(devices()->otherModel()), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(seqs(devices()->otherModel()), (std::vector<int>{2, 3, 4}));
    const auto info = devices()->otherInfoDelegate()->deviceInfo("B");
    EXPECT_EQ(info.operatedAt, "2023-06-13 09:00:00");
    EXPECT_EQ(info.deviceName, "name of B");
    EXPECT_TRUE(info.shown);
    EXPECT_TRUE(devices()->currentButtonDelegate()->button(QString::fromLatin1(mac)).local);
}

TEST_F(SettingsDevicesTest, EmptyListGivesTwoEmptyTables)
{
    openPage();
    EXPECT_EQ(devices()->currentModel()->rowCount(), 0);
    EXPECT_EQ(devices()->otherModel()->rowCount(), 0);
}

// Only a press and a release on the same delete button ask; the badge of this machine takes
// no clicks; cancelling the question sends nothing.
TEST_F(SettingsDevicesTest, OnlyAWholeClickOnADeleteButtonAsks)
{
    store({{"A", "2023-06-01 10:00:00", false}, {"B", "2023-06-13 09:00:00", false}, {"ME", "2023-06-14 09:00:00", true}});
    openPage();
    CTableDevicePushButtonDelegate* buttons = devices()->otherButtonDelegate();
    const QPoint a = buttonCentre(buttons, "A");
    const QPoint b = buttonCentre(buttons, "B");
    settings_test::CBoxAnswerer answers({CMessageBox::Cancel});
    pressAndRelease(buttons, "A", a, "A", a + QPoint(200, 0));
    pressAndRelease(buttons, "A", a, "B", b);
    CTableDevicePushButtonDelegate* mine = devices()->currentButtonDelegate();
    const QPoint me = buttonCentre(mine, "ME");
    pressAndRelease(mine, "ME", me, "ME", me);
    QTest::qWait(200);
    EXPECT_TRUE(answers.seen().empty());

    pressAndRelease(buttons, "A", a, "A", a);
    ASSERT_TRUE(settings_test::waitFor([&answers] { return !answers.seen().empty(); }, 5000));
    EXPECT_EQ(answers.seen()[0].text, "确定要删除该设备吗？");
    QTest::qWait(200);
    EXPECT_TRUE(deletes().empty());
    EXPECT_EQ(keys(devices()->otherModel()), (QStringList{"B", "A"}));
}

TEST_F(SettingsDevicesTest, ARowGoesOnlyWhenTheServerAcceptedItsDeletion)
{
    store({{"A", "2023-06-01 10:00:00", false}, {"B", "2023-06-13 09:00:00", false}});
    openPage();
    QSignalSpy finished(devices(), &CSettingsDevicesWidget::sigDeleteFinished);
    CTableDevicePushButtonDelegate* buttons = devices()->otherButtonDelegate();

    // Refused: the row and the record stay, and the reason is shown.
    s_peer->script("DELETE", "/v2/device", bussiness_test::replies({{{"code", 2010113}}}));
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Ok});
        pressAndRelease(buttons, "A", buttonCentre(buttons, "A"), "A", buttonCentre(buttons, "A"));
        ASSERT_TRUE(settings_test::waitFor([&finished] { return finished.count() == 1; }));
        ASSERT_TRUE(settings_test::waitFor([&answers] { return answers.seen().size() == 2; }, 5000));
        EXPECT_TRUE(answers.seen()[1].text.startsWith("删除设备失败")) << answers.seen()[1].text.toStdString();
    }
    EXPECT_NE(finished[0][1].toInt(), 0);
    EXPECT_EQ(keys(devices()->otherModel()), (QStringList{"B", "A"}));
    EXPECT_EQ(m_user->getDataList(type()).size(), 2u);

    // Accepted: the request as the API wants it, then the row and the record go.
    s_peer->script("DELETE", "/v2/device", bussiness_test::replies({{{"code", 200}}}));
    {
        settings_test::CBoxAnswerer answers({CMessageBox::Ok});
        pressAndRelease(buttons, "A", buttonCentre(buttons, "A"), "A", buttonCentre(buttons, "A"));
        ASSERT_TRUE(settings_test::waitFor([&finished] { return finished.count() == 2; }));
        EXPECT_EQ(answers.seen().size(), 1u) << "no box after an accepted deletion";
    }
    EXPECT_EQ(finished[1][1].toInt(), 0);
    EXPECT_EQ(keys(devices()->otherModel()), QStringList{"B"});
    ASSERT_EQ(m_user->getDataList(type()).size(), 1u);
    const auto sent = deletes();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) {
        EXPECT_EQ(request.method, "DELETE");
        EXPECT_EQ(nlohmann::json::parse(request.body, nullptr, false), (nlohmann::json{{"device_id", "A"}}));
        EXPECT_EQ(request.header("Authorization"), "Bearer acc-tok-7f3a");
    }
}

// The server takes its time: the GUI thread goes on meanwhile and the row goes when the answer comes.
TEST_F(SettingsDevicesTest, ASlowDeletionLeavesTheWindowResponsive)
{
    store({{"A", "2023-06-01 10:00:00", false}});
    openPage();
    QSignalSpy finished(devices(), &CSettingsDevicesWidget::sigDeleteFinished);
    s_peer->script("DELETE", "/v2/device", nlohmann::json::array({{{"body", {{"code", 200}}}, {"delay", 1500}}}));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);
    settings_test::CBoxAnswerer answers({CMessageBox::Ok});
    CTableDevicePushButtonDelegate* buttons = devices()->otherButtonDelegate();
    pressAndRelease(buttons, "A", buttonCentre(buttons, "A"), "A", buttonCentre(buttons, "A"));
    ASSERT_TRUE(settings_test::waitFor([this] { return devices()->pendingDeletions() == 1; }, 5000));
    const int before = ticks;
    QTest::qWait(600);
    EXPECT_GE(ticks - before, 3) << "the GUI thread waited on the server";
    EXPECT_EQ(keys(devices()->otherModel()), QStringList{"A"});
    ASSERT_TRUE(settings_test::waitFor([&finished] { return finished.count() == 1; }));
    EXPECT_EQ(devices()->pendingDeletions(), 0);
    EXPECT_TRUE(keys(devices()->otherModel()).isEmpty());
}

}  // namespace
}  // namespace norva::pylon::ui
