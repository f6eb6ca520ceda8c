// Page "group": panel group 0 opened from the layout file of the folder NORVA_GALLERY_LAYOUT
// (appData/users/Config.xml there) with placeholder panels: its main window and its floating
// windows, and two buttons, "switch to 1" and "back to 2", that switch the group's trade type.
// After the start and after every switch it prints "windows <n>" and one line
// "win <main|float> <X window id> <x> <y> <w> <h>" per window of the group.
#include <QApplication>
#include <QPushButton>

#include <cstdio>

#include "common/utils/singleton_t.h"
#include "configure/user/user_config.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/utils/ui_paths.h"
#include "gallery/gallery_pages.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiMain/panel_group_center.h"
#include "ui/uiMain/panel_group_window.h"

namespace norva::gallery {

namespace {

using pylon::ui::CPanelGroup;

// The group window as the main window will be, without its bars.
class CGalleryGroupWindow : public pylon::ui::CPanelGroupWindow
{
public:
    CGalleryGroupWindow() : CPanelGroupWindow(0) { setWindowTitle(QStringLiteral("NorvaGallery group main")); }
    void setConnectState(int state, const QString& = QString()) override { std::printf("connect state %d\n", state); }
    int closeReason() override { return 0; }
};

void printWindows(CPanelGroup* group)
{
    std::printf("windows %d\n", static_cast<int>(group->windows().size()));
    for (pylon::uicore::IDockWindow* window : group->windows()) {
        auto* widget = dynamic_cast<QWidget*>(window);
        if (widget == nullptr) {
            continue;
        }
        const QRect r = widget->geometry();
        std::printf("win %s %llu %d %d %d %d\n", window->isMainWindow() ? "main" : "float",
                    static_cast<unsigned long long>(widget->winId()), r.x(), r.y(), r.width(), r.height());
    }
    std::fflush(stdout);
}

class CGroupPage : public QWidget, public IGalleryPage
{
public:
    CGroupPage()
    {
        pylon::uicore::registerLayoutReader();
        auto* users = pylon::utils::CSingletonT<pylon::user::CUserManager>::getInstance();
        users->initConfigs();
        const QString folder = QString::fromLocal8Bit(qgetenv("NORVA_GALLERY_LAYOUT"));
        pylon::uicore::setApplicationFolder(folder);
        users->currentConfig()->load(QString());
        pylon::uicore::setApplicationFolder(QString());
        std::printf("layout version %d\n", users->currentConfig()->m_nVersion);

        m_pMain = new CGalleryGroupWindow;
        m_pGroup = pylon::ui::CPanelGroupCenter::getPanelGroup(0);
        m_pGroup->addWindow(m_pMain);
        m_pGroup->loadAllWindows();
        m_pGroup->loadLayoutFromConfig();
        m_pGroup->showWindows();

        resize(320, 48);
        m_pSwitch = new QPushButton(QStringLiteral("switch to 1"), this);
        m_pSwitch->setGeometry(8, 8, 148, 32);
        m_pBack = new QPushButton(QStringLiteral("back to 2"), this);
        m_pBack->setGeometry(164, 8, 148, 32);
        connect(m_pSwitch, &QPushButton::clicked, this, [this] { switchTo(1); });
        connect(m_pBack, &QPushButton::clicked, this, [this] { switchTo(2); });
        printWindows(m_pGroup);
    }

    QWidget* widget() override { return this; }
    QVector<GalleryCell> cells() const override
    {
        return {{QStringLiteral("switch1"), m_pSwitch->geometry()}, {QStringLiteral("back2"), m_pBack->geometry()}};
    }

private:
    void switchTo(int type)
    {
        m_pMain->changeTradeType(type);
        m_pGroup->showWindows();
        std::printf("trade type %d\n", static_cast<int>(m_pGroup->currentTradeType()));
        printWindows(m_pGroup);
        // The switch raised the group's windows; the buttons stay reachable.
        raise();
    }

    CGalleryGroupWindow* m_pMain;
    CPanelGroup* m_pGroup;
    QPushButton* m_pSwitch;
    QPushButton* m_pBack;
};

}  // namespace

IGalleryPage* createGroupPage()
{
    return new CGroupPage;
}

}  // namespace norva::gallery
