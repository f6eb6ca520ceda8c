/*
 * Runs the account-opening card inside a recording host and looks at two outlets: the addresses
 * handed to the desktop and the messages sent to the host. The fixture routes the http, https and
 * file schemes into a sink, so no browser or program starts. A test first writes and loads the
 * configured address, then builds the card, shows the host and clicks.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "configure/config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_host.h"
#include "ui/uiDialog/account_login/open_mt5_account_widget.h"

namespace norva::pylon::ui {
namespace {

using test::CRecordingHost;

// QDesktopServices calls the handler by slot name through the meta-object, so open must stay a
// slot of a Q_OBJECT class. As the class is defined in a .cpp, the .moc include at the end is
// needed too.
class CUrlSink : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

class OpenMt5AccountTest : public config_test::ConfigTest
{
protected:
    // Puts the address into the XML unescaped, so one containing & or < must be passed already
    // escaped. A failed write ends only this helper, not the calling test.
    void loadAddress(const char* address)
    {
        const QString xml = QStringLiteral(
                                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"PRO\">\n"
                                "<Environment name=\"PRO\"><Urls><Other>"
                                "<item name=\"self_open_account\">%1</item>"
                                "</Other></Urls></Environment>\n</Root>\n")
                                .arg(QString::fromUtf8(address));
        ASSERT_TRUE(config_test::writeText(configFile("sys_config.xml"), xml.toUtf8()));
        cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(appFolderUtf8());
    }
    void SetUp() override
    {
        ConfigTest::SetUp();
        // The file scheme is caught as well, so that a local address wrongly let through would be
        // recorded instead of launched.
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_sink, "open");
        }
    }
    void TearDown() override
    {
        // The handlers are registered for the whole process and point at m_sink, which dies with
        // the fixture, so they must be removed here.
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
        ConfigTest::TearDown();
    }

    CUrlSink m_sink;
};

TEST_F(OpenMt5AccountTest, OpenShowsTheConfiguredPageAndClosesTheCard)
{
    struct Case
    {
        const char* address;
        int opened;
    };
    // A refused or missing address opens nothing; the card closes all the same.
    const Case cases[] = {
        {"https://open.example.test/forex?src=pc", 1},
        {"file:///usr/bin/xterm", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        loadAddress(c.address);
        CRecordingHost host;
        auto* card = new COpenMt5AccountWidget(999, &host);
        host.resize(400, 240);
        host.show();
        // The sink is shared by the three cases; without clearing, the address of the first would
        // be counted again in the second.
        m_sink.urls.clear();
        click(card->openButton());
        // Fatal on a mismatch, because the next step reads urls[0].
        ASSERT_EQ(m_sink.urls.size(), c.opened) << c.address;
        if (c.opened) {
            EXPECT_EQ(m_sink.urls[0], QUrl(QString::fromLatin1(c.address)));
        }
        const auto closes = host.of(5000001);
        ASSERT_EQ(closes.size(), 1u) << c.address;
        // The first message argument carries the id given to the constructor, by which the owner
        // can tell which card asks to close.
        EXPECT_EQ(closes[0].w, 999u);
        EXPECT_EQ(closes[0].l, 0u);
        EXPECT_TRUE(closes[0].text.isEmpty());
        // The button's own command stays in the card.
        EXPECT_TRUE(host.of(5).empty());
    }
}

TEST_F(OpenMt5AccountTest, CloseAsksTheOwnerAndTheButtonKeepsItsCorner)
{
    loadAddress("https://open.example.test/forex");
    CRecordingHost host;
    auto* card = new COpenMt5AccountWidget(4242, &host);
    host.resize(400, 240);
    host.show();
    EXPECT_EQ(card->size(), QSize(360, 200));
    // 30 px square, 10 px from the top and right edges: x is 360 - 30 - 10 = 320 on the 360 px
    // wide card.
    EXPECT_EQ(card->closeButton()->geometry(), QRect(360 - 30 - 10, 10, 30, 30));
    click(card->closeButton());
    EXPECT_TRUE(m_sink.urls.isEmpty());
    const auto closes = host.of(5000001);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].w, 4242u);
    // Other commands of the card send nothing.
    host.clear();
    card->handleMsg(5, 7, 0, QString(), nullptr);
    EXPECT_TRUE(host.messages().empty());
}

}  // namespace
}  // namespace norva::pylon::ui

#include "open_mt5_account_widget_test.moc"
