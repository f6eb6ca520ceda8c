#pragma once

// The settings pages on services of their own: a business center on logged stand-in services
// whose authentication client talks to the scripted stand-in, the user's setting.ini and the
// saved-user list in a fresh application folder, a private autostart folder, and helpers that
// answer the message boxes the pages run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "bussiness/bussiness_center.h"
#include "bussiness/services/logged_services.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "configure/config_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "ui/uiDialog/settings/settings_services.h"

namespace settings_test {

inline bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// What the message boxes a page ran said, in order.
struct SeenBox
{
    QString title;
    QString text;
};

// Answers every message box that comes up with the next answer (a standard button value; the
// last one repeats), noting what each said. Lives for one test.
class CBoxAnswerer : public QObject
{
public:
    explicit CBoxAnswerer(std::vector<int> answers) : m_answers(std::move(answers))
    {
        auto* timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [this] { answer(); });
        timer->start();
    }

    const std::vector<SeenBox>& seen() const { return m_seen; }

private:
    void answer()
    {
        auto* box = qobject_cast<norva::pylon::uicore::CMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == m_pLast) {
            return;
        }
        m_pLast = box;
        m_seen.push_back({box->windowTitle(), box->textWidget()->text()});
        const int value = m_answers.empty() ? norva::pylon::uicore::CMessageBox::Ok
                                            : m_answers[std::min(m_seen.size() - 1, m_answers.size() - 1)];
        for (auto* button : box->buttons()) {
            if (button->id() == value) {
                button->click();
                return;
            }
        }
        box->done(value);
    }

    std::vector<int> m_answers;
    std::vector<SeenBox> m_seen;
    // Guarded: a box made after the last one ended may stand at its address, and must not pass
    // for it.
    QPointer<QObject> m_pLast;
};

class SettingsFixture : public config_test::ConfigTest
{
protected:
    static void SetUpTestSuite() { s_peer = new bussiness_test::CAuthPeer; }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }

    void SetUp() override
    {
        ConfigTest::SetUp();
        ASSERT_TRUE(s_peer->ok());
        s_peer->reset();
        configure({});
        m_xdg = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_xdg->path().toUtf8());
        users()->setFilePath(userFile());
        users()->setSecretVault(m_vault);
        users()->Init(appFolderUtf8());
        // The list item is the process's: a language an earlier test saved must not carry over.
        users()->setLanguage(0);
        settings()->initSettings(settingsFile().toStdString());
        m_center = std::make_unique<norva::pylon::bussiness::CBussinessCenter>(
            std::make_shared<norva::pylon::bussiness::CLoggedServiceFactory>());
        m_center->Init();
        norva::pylon::ui::setSettingsCenter(m_center.get());
    }

    void TearDown() override
    {
        norva::pylon::ui::setSettingsCenter(nullptr);
        m_center.reset();
        qunsetenv("XDG_CONFIG_HOME");
        ConfigTest::TearDown();
    }

    void configure(bussiness_test::SystemConfig config) { s_peer->configure(config); }

    static norva::pylon::cfg::CUserConfigureItem* users()
    {
        return norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    }
    static norva::pylon::cfg::CSettingsConfigureItem* settings()
    {
        return norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem();
    }
    QString userFile() const { return appFolder() + "/profiles/userCfg.dat"; }
    QString settingsFile() const { return appFolder() + "/profiles/85260000001/setting.ini"; }

    // A value of setting.ini as Python's configparser reads it; "<none>" when absent.
    QString iniValue(const QString& section, const QString& key) const
    {
        return config_test::runPython(
            "import configparser, sys\n"
            "c = configparser.ConfigParser(interpolation=None)\nc.optionxform = str\n"
            "c.read(sys.argv[1], encoding='utf-8')\n"
            "print(c.get(sys.argv[2], sys.argv[3], fallback='<none>'))",
            {settingsFile(), section, key});
    }

    static bussiness_test::CAuthPeer* s_peer;
    std::unique_ptr<QTemporaryDir> m_xdg;
    std::unique_ptr<norva::pylon::bussiness::CBussinessCenter> m_center;
};

inline bussiness_test::CAuthPeer* SettingsFixture::s_peer = nullptr;

// A click at the middle of a widget, as a user's.
void clickWidget(QWidget* widget);

}  // namespace settings_test
