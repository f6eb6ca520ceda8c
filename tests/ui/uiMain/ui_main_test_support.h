/*
 * Shared ground for tests that build panel groups from a stored layout. The fixture registers the
 * process-wide services once, then gives each test an empty journal, one fixed screen and a
 * configuration without layouts. A test feeds XML through loadLayoutFile, drives the groups, and
 * reads the outcome back through group, shownPanels and keysOf or from the journal of
 * CRecordingPanel. The window double keeps lists of the calls it receives.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

#include "bussiness/bussiness_center.h"
#include "bussiness/meta_types.h"
#include "datacenter/i_data_center.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/singleton_t.h"
#include "configure/config_test_support.h"
#include "configure/user/user_config.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dock_test_support.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Widgets/screen_list.h"
#include "ui/uiMain/panel_factory.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/panel_group_center.h"
#include "ui/uiMain/panel_group_window.h"
#include "ui/uiMain/recording_panel.h"

// Stands outside any namespace because the macro specialises a Qt template; SetUp adds the runtime
// name, which queued connections look up as text.
Q_DECLARE_METATYPE(norva::pylon::client::MianNavTreeType)

namespace norva::test {

// The group window as the main window makes it, with what the main window adds recorded.
class CTestGroupWindow : public pylon::ui::CPanelGroupWindow
{
    Q_OBJECT

public:
    explicit CTestGroupWindow(int groupId) : CPanelGroupWindow(groupId) {}

    // Only notes the id; the base class is not called.
    void selectNavigation(int id) override { selected.append(id); }
    void applyWindowParam(const QString& navigation) override
    {
        // Noted before the base class runs, so the list holds the argument whatever the base then
        // does with it.
        navigations.append(navigation);
        CPanelGroupWindow::applyWindowParam(navigation);
    }
    void setConnectState(int state, const QString& reason = QString()) override
    {
        // Both lists grow together: states[i] and reasons[i] belong to the same call.
        states.append(state);
        reasons.append(reason);
    }
    int closeReason() override { return reason; }

    QList<int> selected;
    QStringList navigations;
    QList<int> states;
    QStringList reasons;
    // Returned by closeReason; a test sets it beforehand to choose the answer.
    int reason = 0;

signals:
    // The type is spelled with its full namespace because string-based connects compare signatures
    // as text.
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigSettingDataChanged(int type, int value);
};

// A fresh application folder, the layout file read from a fixture, the recording panel under
// every key and the process-wide services the groups reach.
class UiMainTest : public config_test::ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // A static initialiser, so the lambda runs in the first test's SetUp and later tests in
        // the process reuse what it set up.
        static const bool once = [] {
            pylon::utils::InitMessageTypeRegistry();
            pylon::uicore::registerLayoutReader();
            pylon::bussiness::registerMetaTypes();
            qRegisterMetaType<pylon::client::MianNavTreeType>("norva::pylon::client::MianNavTreeType");
            auto* center = pylon::bussiness::CBussinessCenter::getInstance();
            center->Init();
            // The logged-in user's store.
            const auto data = center->getDataCenter();
            data->setUserData("85260000001", data->createUserData("85260000001"));
            pylon::utils::CSingletonT<pylon::user::CUserManager>::getInstance()->initConfigs();
            return true;
        }();
        Q_UNUSED(once);
        // Repeated for each test, since a derived fixture may put its own panel class under the
        // same keys.
        for (const QString& key : pylon::ui::panelKeys()) {
            // The key is captured by value: the factory runs long after the loop variable is gone.
            pylon::ui::registerPanelClass(key, [key](int n) { return new CRecordingPanel(key, n); });
        }
        CRecordingPanel::journal().clear();
        // One screen large enough for every stored rectangle.
        pylon::uicore::setWindowScreens(
            std::make_shared<pylon::uicore::CFixedScreenList>(QVector<QRect>{QRect(0, 0, 1920, 1080)}, 0));
        QFile::remove(userFile());  // the user file lies in the process's one data folder
        // The configuration outlives a test, so layouts left by the previous one have to be
        // dropped here.
        config()->m_mapLayout.clear();
        config()->m_mapDefaultLayout.clear();
        config()->m_bEnableDockDrag = true;
    }

    void TearDown() override
    {
        // Pending deletions run first, while the fixed screen and the configuration are still in
        // place.
        runDeferredDeletes();
        pylon::uicore::setWindowScreens(nullptr);
        ConfigTest::TearDown();
    }

    static pylon::user::CUserConfig* config() { return pylon::user::GetCurrentUserConfig(); }
    QString userFile() const { return QDir(pylon::uicore::usersPath()).filePath("Config.xml"); }

    // Writes the layout file and reads it as the start-up does.
    void loadLayoutFile(const QByteArray& body)
    {
        // The body goes in verbatim between the version element and the closing tag, so it must be
        // well-formed sibling elements.
        const QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LDUserConfigFile><ConfigVersion "
                                "version_id=\"4\"/>" +
                                body + "</LDUserConfigFile>";
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(config_test::writeText(userFile(), text));
        config()->load(QString());
        ASSERT_EQ(config()->m_nVersion, 4);
    }

    static pylon::ui::CPanelGroup* group(int id) { return pylon::ui::CPanelGroupCenter::getPanelGroup(id); }

    // Every panel shown in the group's windows.
    static QSet<pylon::uicore::IDockableWidget*> shownPanels(pylon::ui::CPanelGroup* group)
    {
        QSet<pylon::uicore::IDockableWidget*> out;
        for (pylon::uicore::IDockWindow* window : group->windows()) {
            // A window without a root panel adds nothing.
            if (window->rootPanel() != nullptr) {
                for (auto* panel : window->rootPanel()->panels()) {
                    out.insert(panel);
                }
            }
        }
        return out;
    }

    // Keys in the order panels() gives them, repeats kept; a null element gives an empty list.
    static QStringList keysOf(pylon::uicore::IDockElement* element)
    {
        QStringList keys;
        if (element != nullptr) {
            for (auto* panel : element->panels()) {
                keys.append(panel->key());
            }
        }
        return keys;
    }
};

}  // namespace norva::test
