#pragma once

#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

class QAction;
class QTimer;

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CSimpleTextWidget;
class CSplitContainer;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHpfQuoterFutureTableModel;
class CPriceDataTable;

// The futures list of one market: its main contracts ("期货主连", table id 0) over, in a split
// below, the dated contracts and spreads of the first or the clicked main contract ("相关合约",
// table id 4). Each table subscribes the rows it has painted; a contract both tables hold is
// subscribed once and released only when neither holds it. Contracts the filter file names are
// left out. Does nothing until its first activation after the UI manager has started. GUI thread.
class CPanelQuoter : public CPanelQuoterBase
{
    Q_OBJECT

public:
    static constexpr int kMainTableId = 0;
    static constexpr int kRelatedTableId = 4;

    CPanelQuoter(int panelId, int exchange, int category, int productType, QWidget* parent = nullptr);
    ~CPanelQuoter() override;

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

    // The market's main contracts, in the contract data's order (the filter file not applied).
    void updateConstract(std::vector<QuoteInstrumentPtr>& out) const;
    // Leaves out the contracts whose code holds an entry of the filter file, read anew.
    void applyFilterFile(std::vector<QuoteInstrumentPtr>& contracts);
    // Posts every contract as a row of the main (true) or the related table.
    void subQuoteData(const std::vector<QuoteInstrumentPtr>& contracts, bool isMain);
    // Releases the related table's contracts and fills it with those of this main contract.
    void loadRelatedContracts(const QuoteInstrumentPtr& contract);
    // Releases these contracts, bar those the main table still holds.
    void unsubscribeContracts(const std::vector<QuoteInstrumentPtr>& contracts);

    int panelId() const { return m_nPanelId; }
    int subscriberId() const { return m_nSubscriberId; }
    CPriceDataTable* table() const { return m_pTable; }
    CHpfQuoterFutureTableModel* model() const { return m_pModel; }
    CPriceDataTable* relatedTable() const { return m_pRelatedTable; }
    CHpfQuoterFutureTableModel* relatedModel() const { return m_pRelatedModel; }
    uicore::CSplitContainer* splitContainer() const { return m_pSplitContainer; }
    uicore::CSimpleTextWidget* mainTitle() const { return m_pMainTitle; }
    uicore::CSimpleTextWidget* relatedTitle() const { return m_pRelatedTitle; }
    const QStringList& filterEntries() const { return m_listFilter; }
    const SubscribedRowMap& relatedSubscribedRows() const { return m_mapSubscribedRows2; }
    // The data-store subscriptions of both tables: type id -> key -> handle.
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_mapDataSub;
    }

signals:
    void sigQuoterData(norva::pylon::data::IMessagePtr priceData, bool isMain);

public slots:
    void slotPushQuoteData(norva::pylon::data::IMessagePtr priceData, bool isMain);
    void slotCheckBgStatus();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TableBlock
    {
        uicore::CWidgetList* block = nullptr;
        uicore::CSimpleTextWidget* title = nullptr;
        CPriceDataTable* table = nullptr;
        CHpfQuoterFutureTableModel* model = nullptr;
        QAction* addCustom = nullptr;
        QAction* quickTrade = nullptr;
    };

    void setUp();
    TableBlock makeBlock(int tableId, const QString& caption, int titleAlignment);
    void applyContract(const std::shared_ptr<norva::common::InstrumentInfo>& contract, bool isMain);
    std::vector<QuoteInstrumentPtr> contractsOfMain(const QuoteInstrumentPtr& contract) const;
    void sendSubscribe(const std::vector<QuoteInstrumentPtr>& contracts, bool subscribe);

    int m_nPanelId = 0;
    int m_nExchange = 0;
    int m_nCategory = 0;
    int m_nProductType = 0;
    std::string m_strExchangeName;
    std::string m_strCategoryName;
    int m_nSubscriberId = -1;
    bool m_bNeedSubDataAfterMainPaint = true;
    bool m_bNeedSubDataAfterRelativePaint = true;
    bool m_bInited = false;
    QStringList m_listFilter;
    uicore::CSplitContainer* m_pSplitContainer = nullptr;
    uicore::CSimpleTextWidget* m_pMainTitle = nullptr;
    uicore::CSimpleTextWidget* m_pRelatedTitle = nullptr;
    CPriceDataTable* m_pTable = nullptr;
    CHpfQuoterFutureTableModel* m_pModel = nullptr;
    CPriceDataTable* m_pRelatedTable = nullptr;
    CHpfQuoterFutureTableModel* m_pRelatedModel = nullptr;
    QAction* m_pAddCustomAction = nullptr;
    QAction* m_pQuickTradeAction = nullptr;
    QAction* m_pRelatedAddCustomAction = nullptr;
    QAction* m_pRelatedQuickTradeAction = nullptr;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapDataSub;
    QuoteInstrumentPtr m_ptrSelectedMain;
    QTimer* m_pTimer = nullptr;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    // Stored records to the main table, to the related table, and to both (a "main" code the
    // related table subscribed).
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pMainRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelatedRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pBothRelay;
};

}  // namespace norva::pylon::ui
