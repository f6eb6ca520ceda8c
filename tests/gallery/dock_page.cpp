// Page "dock": the example layout of a window (a tab set of the quote list and the watch list
// beside a column of the instrument page over the trade panel) opened with placeholder panels in
// a dock area 1,201 pixels wide. Prints "msg 99 <title>" and "panelState customerCode <n>" each
// time a tab set is selected, and the active tab colour, for the end-to-end script.
#include <QDomDocument>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "core/UiCore/DockSystem/dock_container.h"
#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dock_tab_control.h"
#include "core/UiCore/DockSystem/dock_tab_page.h"
#include "core/UiCore/DockSystem/dock_widget.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/DockSystem/placeholder_panel.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

const char* const kLayout =
    R"(<Container orientation="h" factor="1">)"
    R"(<Widget factor="700"><Page id="quoterList" param=""/><Page id="customerCode" param=""/></Widget>)"
    R"(<Container orientation="v" factor="500">)"
    R"(<Widget factor="450"><Page id="report" param=""/></Widget>)"
    R"(<Widget factor="250"><Page id="trade" param=""/></Widget>)"
    R"(</Container></Container>)";

class CDockPage : public CMsgWidgetT<QWidget>, public IDockWindow, public IGalleryPage
{
public:
    CDockPage() : IDockWindow(1, true)
    {
        registerLayoutReader();
        QDomDocument document;
        document.setContent(QString::fromUtf8(kLayout));
        std::unique_ptr<ILayoutElement> layout(ILayoutElement::createFromElement(document.documentElement()));
        int made = 0;
        IDockElement* root = IDockElement::fromConfig(layout.get(), [&made](const CLayoutPage& page) {
            return new pylon::ui::CPlaceholderPanel(page.m_strId, made++);
        });
        m_pRootPanel = new CDockPanel(m_nGroupId, nullptr, this);
        if (root != nullptr) {
            root->setGroupId(m_nGroupId);
            m_pRootPanel->setRootElement(root);
        }
        resize(1201, 701);
        m_pRootPanel->setGeometry(rect());
        QTimer::singleShot(200, this, [] {
            const QColor active = CUIResMgr::getInstance()->color(QStringLiteral("clr_dock_tab_active"));
            std::printf("colour clr_dock_tab_active %d %d %d\n", active.red(), active.green(), active.blue());
            std::fflush(stdout);
        });
    }

    QWidget* widget() override { return this; }

    QVector<GalleryCell> cells() const override
    {
        auto* top = dynamic_cast<CDockContainer*>(m_pRootPanel->rootElement());
        auto* left = top != nullptr ? dynamic_cast<CDockWidget*>(top->elementAt(0)) : nullptr;
        if (left == nullptr || left->tabControl()->count() < 2) {
            return {};
        }
        const CDockTabPage* second = left->tabControl()->tabAt(1);
        const int band = second->headerHeight();
        const QPoint origin = left->mapTo(m_pRootPanel, QPoint(0, 0));
        return {
            {QStringLiteral("left_tab2"), second->tabRect().translated(origin)},
            {QStringLiteral("left_panel"), QRect(origin + QPoint(0, band), QSize(left->width(), left->height() - band))},
            {QStringLiteral("right"), top->elementAt(1)->geometry()},
        };
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == msg::MsgDockTitle) {
            std::printf("msg 99 %s\n", qPrintable(text));
            std::printf("panelState customerCode %d\n", m_pRootPanel->panelState(QStringLiteral("customerCode")));
            std::fflush(stdout);
            return true;
        }
        return CMsgWidgetT<QWidget>::handleMsg(code, w, l, text, data);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), CUIResMgr::getInstance()->color(QStringLiteral("clr_bk")));
    }

    void resizeEvent(QResizeEvent* event) override
    {
        CMsgWidgetT<QWidget>::resizeEvent(event);
        m_pRootPanel->setGeometry(rect());
    }
};

}  // namespace

IGalleryPage* createDockPage()
{
    return new CDockPage;
}

}  // namespace norva::gallery
