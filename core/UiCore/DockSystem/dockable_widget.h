#pragma once

#include <QMap>
#include <QString>

#include "client_type_def.pb.h"
#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {

class CLayoutPage;

// One extra header button a panel asks its tab page for; ids are 1000 and above.
struct DockExtraButton
{
    QString toolTip;
    QString activeImage;    // while the page is current and highlighted
    QString inactiveImage;  // otherwise
    int id = 0;
};

// The dock system's view of a panel: its key, its panel group, its parameter text and the hooks
// the dock tree calls. GUI thread.
class IDockableWidget : public CBaseWidget
{
public:
    IDockableWidget(bool tabButtonFlag, const QString& key, const QString& title, QWidget* parent = nullptr);

    QString key() const { return m_strKey; }
    int groupId() const { return m_nGroupId; }
    void setGroupId(int groupId) { m_nGroupId = groupId; }
    bool tabButtonFlag() const { return m_bTabButtonFlag; }
    bool isDockActive() const { return m_bDockActive; }
    bool hasExtraButtons() const { return m_bHasExtraButtons; }
    QMap<int, DockExtraButton> extraButtons() const { return m_extraButtons; }

    // True while the panel's tab is current and its tab set is the selected one.
    virtual void setDockActive(bool active) { m_bDockActive = active; }
    virtual void setParam(const QString& param) = 0;
    virtual QString getParam() = 0;
    virtual void acquire() = 0;
    virtual void release() = 0;
    // A copy of the panel for another panel group; null when it cannot be copied.
    virtual IDockableWidget* clone(int groupId);
    // The selected state of the panel's tab set, for the tables inside the panel to paint.
    virtual void setTablesActive(bool active);
    virtual void onDockHook1() {}
    virtual bool isHeaderless() { return false; }
    virtual void onExtraButtonClicked(int buttonId) { Q_UNUSED(buttonId); }

protected:
    void setExtraButtonMap(const QMap<int, DockExtraButton>& buttons)
    {
        m_bHasExtraButtons = true;
        m_extraButtons = buttons;
    }

private:
    QString m_strKey;
    int m_nGroupId = 0;
    bool m_bTabButtonFlag;
    bool m_bDockActive = false;
    bool m_bHasExtraButtons = false;
    QMap<int, DockExtraButton> m_extraButtons;
};

}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

using norva::pylon::client::MianNavTreeType;

class ITradeDockableWidget;

// How a panel asks for a copy of itself: a panel of group groupId for the page; trade type 0
// means the group's current one. Null when no panel can be made. GUI thread.
class ICopyDelegate
{
public:
    virtual ~ICopyDelegate() = default;
    virtual ITradeDockableWidget* createCopy(int groupId, const uicore::CLayoutPage* page, MianNavTreeType tradeType) = 0;
};

// The window title (tab title) of a panel key; "未定义" for a key this program does not create.
QString getTitleByPanelKey(const QString& key);

// The panel group's view of a panel: the trade type it serves, the in-use protocol of the pools
// and the hooks the UI manager and the panel group broadcast. Only its panel group deletes it.
// GUI thread.
class ITradeDockableWidget : public uicore::IDockableWidget
{
    Q_OBJECT

public:
    ITradeDockableWidget(bool tabButtonFlag, const QString& key, int instanceNumber, int panelFlags,
                         QWidget* parent = nullptr);

    void setCopyDelegate(ICopyDelegate* delegate) { m_pCopyDelegate = delegate; }
    ICopyDelegate* copyDelegate() const { return m_pCopyDelegate; }
    bool inUse() const { return m_bInUse; }
    bool isReleasePending() const { return m_bReleasePending; }
    int instanceNumber() const { return m_nInstanceNumber; }
    int panelFlags() const { return m_nPanelFlags; }
    MianNavTreeType tradeType() const { return m_eTradeType; }

    // The group takes its panels down: mark all, let the trees give theirs back, release the rest.
    void markReleasePending();
    void releaseIfPending();

    void acquire() override;
    // Out of use, without parent and hidden; never deleted here.
    void release() override;
    IDockableWidget* clone(int groupId) override;

    virtual void loadAccountGroupSettings() {}
    virtual void refresh() {}
    virtual void onLayoutChanging() {}
    virtual void onUiStarted() {}
    virtual void onTimerTick(int timerId) { Q_UNUSED(timerId); }
    // Also sets the window title again.
    virtual void setTradeType(MianNavTreeType tradeType);
    virtual void onTradeHook() {}

signals:
    void sig_showSettingPage(int page);
    void sig_showSettingPageWithParam(int page, QString param);

private:
    int m_nPanelFlags;
    bool m_bInUse = false;
    bool m_bReleasePending = false;
    int m_nInstanceNumber;
    MianNavTreeType m_eTradeType = norva::pylon::client::SELF_TYPE;
    ICopyDelegate* m_pCopyDelegate = nullptr;  // not owned
};

}  // namespace norva::pylon::ui
