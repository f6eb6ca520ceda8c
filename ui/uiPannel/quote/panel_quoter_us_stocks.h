#pragma once

#include <map>
#include <memory>
#include <string>

#include "datacenter/data_sub.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

class QAction;
class QTimer;

namespace norva::common {
class InstrBaseInfo;
}  // namespace norva::common
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHpfQuoterStocksUSTableModel;
class CPriceDataTable;

// The live quote list of US stocks (the zone's, one plate's or one exchange's), the twin of the Hong
// Kong board list: each stock on screen is subscribed for its intraday quotes and for its
// pre-market and post-market snapshots, and a pushed snapshot goes to the figures of its session.
// The exchange and plate lists stand in code order. GUI thread.
class CPanelQuoterUsStocks : public CPanelQuoterBase
{
    Q_OBJECT

public:
    CPanelQuoterUsStocks(int panelId, int zone, int plate, int exchange, QWidget* parent = nullptr);
    ~CPanelQuoterUsStocks() override;

    using CPanelQuoterBase::updateSkin;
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
    CHpfQuoterStocksUSTableModel* model() const { return m_pModel; }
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
    void addInstrumentRow(const norva::common::InstrBaseInfo& base, const QuoteInstrumentPtr& instrument);
    // The push applied to a copy of its row, which then replaces the row; false when nothing changed.
    bool applyQuote(const std::shared_ptr<google::protobuf::Message>& priceData);
    void scheduleRepaint();

    bool m_bNeedSubDataAfterMainPaint = true;
    bool m_bInited = false;
    uicore::CWidgetList* m_pWidgetList = nullptr;
    QAction* m_pAddCustomAction = nullptr;
    QAction* m_pQuickTradeAction = nullptr;
    CPriceDataTable* m_pTable = nullptr;
    CHpfQuoterStocksUSTableModel* m_pModel = nullptr;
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
