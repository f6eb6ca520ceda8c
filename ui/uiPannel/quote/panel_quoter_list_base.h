#pragma once

#include <QElapsedTimer>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datacenter/data_sub.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

class QAction;
class QTimer;

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CWidgetList;
class IBaseHpfTableData;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CPriceDataTable;

// The frame of a one-table quote list (the Hong Kong, US and forex lists): the table with
// "添加自选" and "快捷交易" on its context menu, the flash check every second, one repaint per 16 ms
// while pushes flow, the records relayed to the GUI thread, the subscriber at the proxy, the
// data-store handles of the rows on screen, and the first activation after the UI manager has
// started that builds it all. The lists add their model, their rows and what they subscribe.
// GUI thread.
class CPanelQuoterListBase : public CPanelQuoterBase
{
    Q_OBJECT

public:
    ~CPanelQuoterListBase() override;

    using CPanelQuoterBase::updateSkin;
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool setActive(bool on, bool force = false) override;
    void refresh() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void onSettingChanged(int kind, int value);

    int panelId() const { return m_nPanelId; }
    CPriceDataTable* table() const { return m_pTable; }
    int subscriberId() const { return m_nSubscriberId; }
    // The data-store subscriptions held: type id -> key -> handle.
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_mapDataSub;
    }

signals:
    void sigQuoterData(std::shared_ptr<google::protobuf::Message> priceData);

public slots:
    virtual void slotPushQuoteData(std::shared_ptr<google::protobuf::Message> priceData) = 0;
    void slotCheckBgStatus();

protected:
    // subscriberName: the list's name at the quote proxy.
    CPanelQuoterListBase(int panelId, const char* subscriberName, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    // Creates the list's model (parented to the list) when first built.
    virtual uicore::IBaseHpfTableModel* createModel() = 0;
    // The columns 150 pixels wide.
    virtual std::vector<int> wideColumns() const { return {1}; }
    // The table over the model, its columns 0 and 1 locked, the rows loaded, the timers started.
    void setUp();
    void scheduleRepaint();
    // A push changed the row at this view index (updateRow's answer): the next slot draws the
    // changed rows alone, and those whose flash ran out, unless something asked for a whole
    // repaint meanwhile.
    void scheduleRowRepaint(int viewIndex);
    // Holds (subscribe) or drops the data-store handles of these quote keys; a handle is taken
    // only once and only with a user's data.
    void holdQuoteRecords(const std::vector<std::pair<int, std::string>>& keys, bool subscribe);

    bool m_bInited = false;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    int m_nSubscriberId = -1;
    CPriceDataTable* m_pTable = nullptr;

private:
    void startRepaintSlot();
    void repaintSlot();

    bool m_bNeedSubDataAfterMainPaint = true;
    int m_nPanelId = 0;
    uicore::IBaseHpfTableModel* m_pListModel = nullptr;
    uicore::CWidgetList* m_pWidgetList = nullptr;
    QAction* m_pAddCustomAction = nullptr;
    QAction* m_pQuickTradeAction = nullptr;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapDataSub;
    QTimer* m_pTimer = nullptr;
    // One repaint per 16 ms slot of m_repaintClock while pushes flow: on a fixed grid, so that a
    // late timer or the time a repaint takes does not stretch the period.
    QTimer* m_pRepaintTimer = nullptr;
    QElapsedTimer m_repaintClock;
    qint64 m_nRepaintSlot = -1;
    bool m_bWholeRepaint = false;
    std::vector<int> m_changedRows;
    std::vector<std::shared_ptr<uicore::IBaseHpfTableData>> m_shownRows;  // scratch of the flash check
};

}  // namespace norva::pylon::ui
