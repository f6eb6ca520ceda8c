#pragma once

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datacenter/data_sub.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

class QAction;
class QTimer;

namespace norva::pylon::datacenter {
class CContractData;
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CPriceDataTable;

// One tab of the watch-list: the user's instruments of the tab's exchanges and kind, mirrored
// from the watch-list records of the user's data store (newest first) and kept live for the rows
// on screen. Kind 0 shows every market in one table; kinds 1 to 4 take only instruments of that
// category into the table of its own list. "删除自选" asks the middle office to remove the row's
// instrument; the removal arrives as a deleted record like any other change. GUI thread; records
// and quotes published elsewhere reach it through relays.
class CQuoteOption : public CPanelQuoterBase
{
    Q_OBJECT

public:
    using IMessagePtr = std::shared_ptr<google::protobuf::Message>;

    CQuoteOption(int panelId, int kind, int third, QWidget* parent = nullptr);
    ~CQuoteOption() override;

    // Prepends these exchanges to the tab's filter (an empty filter takes every exchange).
    void setExchangeFilter(const QList<int>& exchanges);
    void onSettingChanged(int kind, int value);

    using CPanelQuoterBase::updateSkin;
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool setActive(bool on, bool force = false) override;
    void refresh() override;
    void reloadRows() override;
    void subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                       bool subscribe) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    void extensionHook() {}
    QString panelTag() const { return QString(); }
    void resetRows() { reloadRows(); }
    void rebuildRows() { reloadRows(); }

    int panelId() const { return m_nPanelId; }
    int kind() const { return m_nKind; }
    int thirdValue() const { return m_nThird; }
    const QList<int>& exchangeFilter() const { return m_exchangeFilter; }
    CPriceDataTable* table() const { return m_pTable; }
    uicore::IBaseHpfTableModel* model() const { return m_pModel; }
    int subscriberId() const { return m_nSubscriberId; }
    QAction* deleteAction() const { return m_pDelCustomAction; }
    const std::vector<std::pair<QString, int>>& hotList() const { return m_hotList; }
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_mapDataSub;
    }

signals:
    void sigQuoteOptionData(IMessagePtr priceData);

public slots:
    void slotPushQuoteOptionData(IMessagePtr priceData);
    void slotDelCustomCode();
    void slotCheckBgStatus();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // What differs in the US tab: its model and row class, the category filter of kind 0 and the
    // routing of snapshots by session.
    virtual uicore::IBaseHpfTableModel* createModel();
    virtual QuoterRowPtr createRow() const;
    virtual bool acceptsCategory(int category) const;
    virtual bool routesBySession() const;

private:
    void setUp();
    void loadWatchRows();
    // The instruments of the stored watch-list this tab shows, last stored first.
    std::vector<QuoteInstrumentPtr> storedWatchInstruments() const;
    // Rebuilds the rows when they are not in the stored watch-list's order.
    void followStoredOrder();
    void pushDefaultCodes();
    bool passesFilter(std::int64_t exchange) const;
    // GUI thread: a watch-list record published anywhere.
    void onCustomCodeChanged(const IMessagePtr& message);
    void onQuoterUpdate(const IMessagePtr& message);
    void showStoredQuotes();
    void addCustomCodeRow(const std::shared_ptr<google::protobuf::Message>& record);
    void removeCustomCodeRow(const std::shared_ptr<google::protobuf::Message>& record);
    void addInstrumentRows(const std::vector<QuoteInstrumentPtr>& instruments);
    void applyInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void applyQuote(const IMessagePtr& priceData);
    void scheduleRepaint();

    bool m_bNeedSubDataAfterMainPaint = true;
    bool m_bInited = false;
    bool m_bQuoterUpdated = false;
    bool m_bOrderPending = false;
    double m_dRowsRebuiltAt = -1e9;
    std::vector<std::pair<QString, int>> m_hotList;
    QAction* m_pDelCustomAction = nullptr;
    CPriceDataTable* m_pTable = nullptr;
    uicore::IBaseHpfTableModel* m_pModel = nullptr;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapDataSub;
    QList<int> m_exchangeFilter;
    int m_nPanelId = 0;
    int m_nKind = 0;
    int m_nThird = 0;
    uicore::CWidgetList* m_pWidgetList = nullptr;
    QTimer* m_pTimer = nullptr;
    QTimer* m_pRepaintTimer = nullptr;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    // Quotes, watch-list records and instrument-table updates, each on its own relay.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pQuoteRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pCodeRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pUpdateRelay;
    // The instrument-table update stored when the tab subscribed: the tables it names are the
    // ones the rows were loaded from.
    std::shared_ptr<google::protobuf::Message> m_pLoadedUpdate;
    int m_nSubscriberId = -1;
};

}  // namespace norva::pylon::ui
