// Page "dock": the example layout of a window (a tab set of the quote list and the watch list
// beside a column of the instrument page over the trade panel) opened with placeholder panels in
// a dock area 1,201 pixels wide. Prints "msg 99 <title>" and "panelState customerCode <n>" each
// time a tab set is selected, the active tab colour, and after every change of the tree or the
// end of a dock window "columns <keys> | <keys> ..." (the panel keys of each child of the root),
// for the end-to-end scripts.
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
#include "core/UiCore/DockSystem/dockable_widget.h"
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
        // Printed once the change has settled (collapses and deletions run later); a drop ends
        // with the emptied window going.
        const auto later = [this] { QTimer::singleShot(0, this, [this] { printColumns(); }); };
        connect(CDockWindowManager::instance(), &CDockWindowManager::sigDockWindowChange, this, later);
        connect(CDockWindowManager::instance(), &CDockWindowManager::sigDelWindow, this, later);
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
        QVector<GalleryCell> cells{
            {QStringLiteral("left_tab2"), second->tabRect().translated(origin)},
            {QStringLiteral("left_panel"), QRect(origin + QPoint(0, band), QSize(left->width(), left->height() - band))},
            {QStringLiteral("right"), top->elementAt(1)->geometry()},
        };
        auto* column = dynamic_cast<CDockContainer*>(top->elementAt(1));
        if (auto* trade = column != nullptr ? dynamic_cast<CDockWidget*>(column->elementAt(1)) : nullptr) {
            // The header band of the one-tab set: a press there drags the whole set.
            cells.append({QStringLiteral("trade_band"),
                          QRect(trade->mapTo(m_pRootPanel, QPoint(0, 0)), QSize(trade->width(), band))});
        }
        return cells;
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

private:
    void printColumns()
    {
        IDockElement* root = m_pRootPanel->rootElement();
        QStringList columns;
        if (auto* top = dynamic_cast<CDockContainer*>(root)) {
            for (int i = 0; i < top->count(); ++i) {
                columns.append(keysOf(top->elementAt(i)));
            }
        } else if (root != nullptr) {
            columns.append(keysOf(root));
        }
        std::printf("columns %s\n", qPrintable(columns.join(QStringLiteral(" | "))));
        std::fflush(stdout);
    }

    static QString keysOf(IDockElement* element)
    {
        QStringList keys;
        for (IDockableWidget* panel : element->panels()) {
            keys.append(panel != nullptr ? panel->key() : QStringLiteral("?"));
        }
        return keys.join(QLatin1Char(','));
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
