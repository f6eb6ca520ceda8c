/*
 * Checks which addresses openExternalUrl hands to the desktop. A recorder is registered as Qt's
 * handler for the schemes on offer, so an address that gets through ends up in its list and starts
 * no program. The return value and the list must agree for each case.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "core/UiCore/Widgets/external_url.h"

namespace norva::pylon::uicore {
namespace {

// Takes the place of the desktop's handler for every scheme a test offers.
class CUrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& url) { m_opened.append(url); }

public:
    QList<QUrl> m_opened;
};

TEST(ExternalUrl, OnlyHttpAndHttpsReachTheDesktop)
{
    CUrlRecorder recorder;
    const char* schemes[] = {"http", "https", "file", "ftp", "javascript", "smb", "mailto"};
    for (const char* scheme : schemes) {
        // Qt calls the slot by its name, which is why the recorder needs Q_OBJECT and the moc
        // include at the end.
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    struct Case
    {
        const char* address;
        bool opened;
    };
    // QUrl lowers the case of a scheme, so HTTPS passes too. An address without a scheme or
    // without a host is refused.
    const Case cases[] = {
        {"https://open.example.com/account?lang=zh_CN", true},
        {"http://open.example.com/", true},
        {"HTTPS://open.example.com/", true},
        {"file:///usr/bin/xterm", false},
        {"ftp://files.example.com/a", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
        {"mailto:cs@example.com", false},
        {"open.example.com/account", false},
        {"", false},
        {"https://", false},
    };
    for (const Case& item : cases) {
        recorder.m_opened.clear();
        const QUrl url(QString::fromLatin1(item.address));
        EXPECT_EQ(openExternalUrl(url), item.opened) << item.address;
        EXPECT_EQ(recorder.m_opened.size(), item.opened ? 1 : 0) << item.address;
        if (item.opened && !recorder.m_opened.isEmpty()) {
            EXPECT_EQ(recorder.m_opened.first(), url);
        }
    }
    for (const char* scheme : schemes) {
        // Handlers are global to the process; removing them gives later tests the normal handling
        // back.
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

}  // namespace
}  // namespace norva::pylon::uicore

#include "external_url_test.moc"
