#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QDomDocument>
#include <QStringList>
#include <QWidget>

#include "core/UiCore/DockSystem/dock_panel.h"
#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "core/UiCore/DockSystem/idock_element.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/python_lines.h"

namespace norva::test {

// The stored tree of the example window: a tab set of the quote list and the watch list beside a
// column of the instrument page over the trade panel.
const char* const kExampleLayout =
    R"(<Container orientation="h" factor="1">)"
    R"(<Widget factor="700"><Page id="quoterList" param=""/><Page id="customerCode" param=""/></Widget>)"
    R"(<Container orientation="v" factor="500">)"
    R"(<Widget factor="450"><Page id="report" param=""/></Widget>)"
    R"(<Widget factor="250"><Page id="trade" param=""/></Widget>)"
    R"(</Container></Container>)";

// A panel that writes what the dock tree and the panel group do to it into a shared journal.
class CFakePanel : public pylon::ui::ITradeDockableWidget
{
public:
    CFakePanel(const QString& key, QStringList* journal, bool headerless = false)
        : ITradeDockableWidget(false, key, 0, 512), m_pJournal(journal), m_bHeaderless(headerless)
    {
    }

    void setParam(const QString& param) override { m_strParam = param; }
    QString getParam() override { return m_strParam; }
    void acquire() override
    {
        note(QStringLiteral("acquire"));
        ITradeDockableWidget::acquire();
    }
    void release() override
    {
        note(QStringLiteral("release"));
        ITradeDockableWidget::release();
    }
    void setTradeType(pylon::ui::MianNavTreeType type) override
    {
        note(QStringLiteral("setTradeType %1").arg(int(type)));
        ITradeDockableWidget::setTradeType(type);
    }
    void setDockActive(bool active) override
    {
        ITradeDockableWidget::setDockActive(active);
        note(QStringLiteral("dockActive %1").arg(active));
    }
    void setTablesActive(bool active) override { note(QStringLiteral("tablesActive %1").arg(active)); }
    void onExtraButtonClicked(int id) override { note(QStringLiteral("extra %1").arg(id)); }
    bool isHeaderless() override { return m_bHeaderless; }

private:
    void note(const QString& what)
    {
        if (m_pJournal != nullptr) {
            m_pJournal->append(key() + QLatin1Char(' ') + what);
        }
    }

    QStringList* m_pJournal;
    bool m_bHeaderless;
    QString m_strParam;
};

// Makes panels for pages and for copies; keeps every panel it made and deletes them at its end,
// as a panel group does with its pools. Keys in refused give no panel.
class CFakePanelSource : public pylon::ui::ICopyDelegate
{
public:
    QStringList journal;
    QStringList refused;
    QList<QPointer<CFakePanel>> made;  // a tree that goes first takes its panels with it

    CFakePanel* make(const QString& key, const QString& param = QString())
    {
        if (refused.contains(key)) {
            return nullptr;
        }
        auto* panel = new CFakePanel(key, &journal);
        panel->setParam(param);
        panel->setCopyDelegate(this);
        made.append(panel);
        return panel;
    }

    pylon::uicore::IDockElement::PanelCreator creator()
    {
        return [this](const pylon::uicore::CLayoutPage& page) -> pylon::uicore::IDockableWidget* {
            return make(page.m_strId, page.m_strParam);
        };
    }

    pylon::ui::ITradeDockableWidget* createCopy(int groupId, const pylon::uicore::CLayoutPage* page,
                                                pylon::ui::MianNavTreeType tradeType) override
    {
        journal.append(QStringLiteral("copy %1 %2 %3").arg(page->m_strId).arg(groupId).arg(int(tradeType)));
        return make(page->m_strId, page->m_strParam);
    }

    ~CFakePanelSource() override
    {
        for (const QPointer<CFakePanel>& panel : made) {
            delete panel.data();
        }
    }
};

// A window with one dock tree, registered with the dock window registry; it answers the window
// queries (key "test_window", its window title) and writes the messages it receives into its log.
class CTestDockWindow : public pylon::uicore::CMsgWidgetT<QWidget>, public pylon::uicore::IDockWindow
{
public:
    explicit CTestDockWindow(int groupId = 1, bool mainWindow = true)
        : IDockWindow(groupId, mainWindow)
    {
        m_pRootPanel = new pylon::uicore::CDockPanel(groupId, nullptr, this);
    }

    void setTree(pylon::uicore::IDockElement* root)
    {
        root->setGroupId(m_nGroupId);
        m_pRootPanel->setRootElement(root);
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        Q_UNUSED(w);
        Q_UNUSED(l);
        switch (code) {
        case pylon::uicore::msg::MsgQueryWindowKey:
        case pylon::uicore::msg::MsgQueryWindowTitle:
            if (data != nullptr) {
                *static_cast<QString*>(data) =
                    code == pylon::uicore::msg::MsgQueryWindowKey ? QStringLiteral("test_window") : windowTitle();
            }
            return true;
        case pylon::uicore::msg::MsgDockTitle:
            log.append(QStringLiteral("99 ") + text);
            return true;
        case pylon::uicore::msg::MsgActivateWindow:
            log.append(QStringLiteral("124"));
            return true;
        case pylon::uicore::msg::MsgDockWindowEmpty:
            log.append(QStringLiteral("126"));
            return true;
        default:
            return false;
        }
    }

    QStringList log;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        CMsgWidgetT<QWidget>::resizeEvent(event);
        m_pRootPanel->setGeometry(rect());
    }
};

// Runs the deferred deletions the dock nodes scheduled.
inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline pylon::uicore::ILayoutElement* parseLayout(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml)) {
        return nullptr;
    }
    return pylon::uicore::ILayoutElement::createFromElement(document.documentElement());
}

inline QString writeLayout(const pylon::uicore::ILayoutElement* layout)
{
    QDomDocument document;
    layout->write(document, document);
    return document.toString(-1);
}

// Whether two documents are equal after python's canonical XML (C14N 2.0: attribute order free,
// no comments, whitespace-only text dropped); a difference is reported as a test failure.
inline bool sameAfterC14n(const QString& a, const QString& b)
{
    const char* script =
        "import sys, xml.etree.ElementTree as ET\n"
        "a, b = sys.stdin.buffer.read().split(b'\\0')\n"
        "ca = ET.canonicalize(a.decode(), strip_text=True)\n"
        "cb = ET.canonicalize(b.decode(), strip_text=True)\n"
        "print('equal' if ca == cb else ca + '\\n' + cb)\n";
    const QList<QByteArray> lines = pythonLines(script, a.toUtf8() + '\0' + b.toUtf8());
    if (lines.value(0) != "equal") {
        ADD_FAILURE() << (lines.isEmpty() ? std::string("python did not run") : lines.value(0).toStdString()) << "\n"
                      << lines.value(1).toStdString();
        return false;
    }
    return true;
}

}  // namespace norva::test
