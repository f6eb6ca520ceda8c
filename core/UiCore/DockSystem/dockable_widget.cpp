/*
 * Holds the base behaviour of dockable panels and the in-use protocol of trade panels. A trade
 * panel takes its title from its key, at construction, on a language change and when its trade
 * type is set. Acquire and release move it in and out of use, with a pending mark in between for
 * taking down a whole group; copying goes through the delegate.
 */
#include "core/UiCore/DockSystem/dockable_widget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>

#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Table/base_table.h"

namespace norva::pylon::uicore {

IDockableWidget::IDockableWidget(bool tabButtonFlag, const QString& key, const QString& title, QWidget* parent)
    : CBaseWidget(QStringLiteral("dockbasewidget"), false, parent), m_strKey(key), m_bTabButtonFlag(tabButtonFlag)
{
    setWindowTitle(title);
    createHelpOverlay(1, QStringLiteral("img_masking_widget"), 5, 32, 5, 31, 0, QStringLiteral("clr_listen_info_number"));
}

IDockableWidget* IDockableWidget::clone(int groupId)
{
    // The default for panels that cannot be copied; callers such as CDockWidget::clone skip the
    // null.
    Q_UNUSED(groupId);
    return nullptr;
}

void IDockableWidget::setTablesActive(bool active)
{
    // Depth first over every descendant; each table hands the flag to its body panel's columns.
    for (IBaseTable* table : findChildren<IBaseTable*>()) {
        table->setColumnsTag(active ? 1 : 0);
    }
}

}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

QString getTitleByPanelKey(const QString& key)
{
    // The table holds source texts and translation happens at each call, so a language change
    // needs no rebuild.
    static const QHash<QString, const char*> titles = {
        {QStringLiteral("act"), QT_TRANSLATE_NOOP("DockPanelTitle", "账号信息")},
        {QStringLiteral("trade"), QT_TRANSLATE_NOOP("DockPanelTitle", "交易")},
        {QStringLiteral("quoterList"), QT_TRANSLATE_NOOP("DockPanelTitle", "行情列表")},
        {QStringLiteral("mt5Trade"), QT_TRANSLATE_NOOP("DockPanelTitle", "MT5")},
        {QStringLiteral("customerCode"), QT_TRANSLATE_NOOP("DockPanelTitle", "盈亏分析")},
        {QStringLiteral("report"), QT_TRANSLATE_NOOP("DockPanelTitle", "代理分润")},
        {QStringLiteral("news"), QT_TRANSLATE_NOOP("DockPanelTitle", "资讯")},
        {QStringLiteral("mt5Mask"), ""},
    };
    const auto it = titles.constFind(key);
    const char* title = it != titles.constEnd() ? it.value() : QT_TRANSLATE_NOOP("DockPanelTitle", "未定义");
    // An entry with empty text gives an empty title and skips the translator.
    return *title == '\0' ? QString() : QCoreApplication::translate("DockPanelTitle", title);
}

namespace {

// Names its panel again in a language installed after the panel was made, shown or not.
class CPanelTitleTranslator : public QObject
{
public:
    explicit CPanelTitleTranslator(ITradeDockableWidget* panel) : QObject(panel), m_pPanel(panel)
    {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pPanel && event->type() == QEvent::LanguageChange) {
            m_pPanel->setWindowTitle(getTitleByPanelKey(m_pPanel->key()));
        }
        // Returning false lets the panel handle the event itself as well.
        return false;
    }

private:
    ITradeDockableWidget* m_pPanel;
};

}  // namespace

ITradeDockableWidget::ITradeDockableWidget(bool tabButtonFlag, const QString& key, int instanceNumber, int panelFlags,
                                           QWidget* parent)
    : IDockableWidget(tabButtonFlag, key, getTitleByPanelKey(key), parent),
      m_nPanelFlags(panelFlags),
      m_nInstanceNumber(instanceNumber)
{
    // Not stored because the panel is its QObject parent and deletes it.
    new CPanelTitleTranslator(this);
}

// Marks the panel as free while it may still sit in a tree. A later release clears the mark, and
// so does acquire, so releaseIfPending passes over a panel that was given back or taken again
// meanwhile.
void ITradeDockableWidget::markReleasePending()
{
    m_bInUse = false;
    m_bReleasePending = true;
}

void ITradeDockableWidget::releaseIfPending()
{
    if (m_bReleasePending) {
        release();
    }
}

void ITradeDockableWidget::acquire()
{
    m_bInUse = true;
    m_bReleasePending = false;
}

void ITradeDockableWidget::release()
{
    m_bInUse = false;
    m_bReleasePending = false;
    // Without a parent the panel outlives the window or tab page that held it.
    setParent(nullptr);
    hide();
}

uicore::IDockableWidget* ITradeDockableWidget::clone(int groupId)
{
    // The page is a local passed by address, so the delegate must not keep the pointer.
    const uicore::CLayoutPage page(key(), getParam());
    if (m_pCopyDelegate == nullptr) {
        return nullptr;
    }
    ITradeDockableWidget* copy = m_pCopyDelegate->createCopy(groupId, &page, norva::pylon::client::SELF_TYPE);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->setGroupId(groupId);
    // SELF_TYPE went into createCopy, so the source's trade type is written afterwards. It is set
    // directly, so no setTradeType override runs on the copy.
    copy->m_eTradeType = m_eTradeType;
    return copy;
}

void ITradeDockableWidget::setTradeType(MianNavTreeType tradeType)
{
    m_eTradeType = tradeType;
    // The title depends on the key alone; this replaces a title set from elsewhere.
    setWindowTitle(getTitleByPanelKey(key()));
}

}  // namespace norva::pylon::ui
