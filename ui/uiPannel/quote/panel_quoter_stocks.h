#pragma once

#include <map>
#include <memory>
#include <string>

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
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHpfQuoterStocksTableModel;
class CPriceDataTable;

// The live quote list of one Hong Kong board (or a whole zone, or one exchange's stocks): one row
// per stock, quotes subscribed only for the rows on screen, cells flashing on change, "添加自选" and
// "快捷交易" on the context menu. Does nothing until its first activation after the UI manager has
// started. GUI thread.
class CPanelQuoterStocks : public CPanelQuoterBase
{
    Q_OBJECT

public:
    CPanelQuoterStocks(int panelId, int zone, int plate, int exchange, QWidget* parent = nullptr);
    ~CPanelQuoterStocks() override;

    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool setActive(bool on, bool force = false) override;
    void refresh() override;
    void reloadRows() override;
    void subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                       bool subscribe) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void onSettingChanged(int kind, int value);

    int panelId() const { return m_nPanelId; }
    CPriceDataTable* table() const { return m_pTable; }
    CHpfQuoterStocksTableModel* model() const { return m_pModel; }
    int subscriberId() const { return m_nSubscriberId; }
    // The data-store subscriptions held: type id -> key -> handle.
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_mapDataSub;
    }

signals:
    void sigQuoterData(std::shared_ptr<google::protobuf::Message> priceData);

public slots:
    void slotPushQuoteData(std::shared_ptr<google::protobuf::Message> priceData);
    void slotCheckBgStatus();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUp();
    void applyInstrument(const std::shared_ptr<google::protobuf::Message>& record);
    void scheduleRepaint();

    bool m_bNeedSubDataAfterMainPaint = true;
    bool m_bInited = false;
    uicore::CWidgetList* m_pWidgetList = nullptr;
    QAction* m_pAddCustomAction = nullptr;
    QAction* m_pQuickTradeAction = nullptr;
    CPriceDataTable* m_pTable = nullptr;
    CHpfQuoterStocksTableModel* m_pModel = nullptr;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapDataSub;
    int m_nPanelId = 0;
    int m_nZone = 0;
    int m_nPlate = 0;
    int m_nExchange = 0;
    QTimer* m_pTimer = nullptr;
    // One repaint per 16 ms while pushes flow.
    QTimer* m_pRepaintTimer = nullptr;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
    int m_nSubscriberId = -1;
};

}  // namespace norva::pylon::ui
