#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/msg/message_ptr.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

class QAction;
class QLabel;
class QVBoxLayout;

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CComboBox;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHpfOptionChainQuoterTableModel;
class CHpfQuoterFutureRightOptionChainTableModel;
class CHpfQuoterFutureStrikeTableModel;
class CPriceDataTable;

// The option T-board of the HKFE index options: for one series and expiry month, the underlying
// futures contract on top and below it the calls, the strikes and the puts side by side, one line
// per strike, for a window of 6, 10, 20 or all strikes centred on the underlying's price. The
// three tables scroll together. The window, the underlying and the rows on screen are subscribed
// under one handle map. Does nothing until its first activation after the UI manager has
// started. GUI thread.
class CPanelQuoterOptions : public CPanelQuoterBase
{
    Q_OBJECT

public:
    static constexpr int kUnderlyingTableId = 1700;
    static constexpr int kCallsTableId = 1701;
    static constexpr int kPutsTableId = 1702;
    static constexpr int kStrikeTableId = 1703;
    static constexpr int kExpiryComboId = 0x20000001;
    static constexpr int kCountComboId = 0x20000002;
    static constexpr int kUnderlyingComboId = 0x20000003;
    static constexpr int kRowPitch = 32;

    // A window of strikes [start, end).
    struct StrikeWindow
    {
        int start = 0;
        int end = 0;
        bool operator==(const StrikeWindow& other) const { return start == other.start && end == other.end; }
    };

    explicit CPanelQuoterOptions(QWidget* parent = nullptr);
    ~CPanelQuoterOptions() override;

    using CPanelQuoterBase::updateSkin;
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool setActive(bool on, bool force = false) override;
    void refresh() override;
    void reloadRows() override {}
    void subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                       bool subscribe) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void onSettingChanged(int kind, int value);

    // 6, 10, 20 or 1000 ("全部") for the count combo's index; 0 for any other.
    static int optionCountForIndex(int index);
    // The board's height in rows of 32 px for the count combo's index.
    static int boardRowsForIndex(int index);
    // Whether the price stays on the bracket's strike or inside its pair (above the lower, up to
    // the upper), 1e-10 apart counting as equal.
    static bool bracketHolds(const std::vector<double>& bracket, double price);
    // The index of the strike at or just above the price and the bracket it falls in; -1 and an
    // empty bracket below the lowest or above the highest strike.
    static int locateStrike(const std::vector<int>& strikes, double price, std::vector<double>& bracket);
    // The window of n strikes centred on index among count, or the first n (all of them for "全部").
    static StrikeWindow windowOf(int index, int count, int n, bool all);

    void loadOptionChain(const QString& series, const QString& month);
    void setBoardRowCount(int rows);
    void rebuildStrikeWindow(double price);
    void subQuoteData(const std::vector<QuoteInstrumentPtr>& instruments);
    void subscribeUnderlying(const std::vector<QuoteInstrumentPtr>& instruments);
    void UnSubQuoteData(const std::vector<QuoteInstrumentPtr>& instruments);

    int subscriberId() const { return m_nSubscriberId; }
    bool isInited() const { return m_bInited; }
    uicore::CComboBox* underlyingCombo() const { return m_pUnderlyingCombo; }
    uicore::CComboBox* expiryCombo() const { return m_pExpiryCombo; }
    uicore::CComboBox* countCombo() const { return m_pCountCombo; }
    uicore::CSimpleTextWidget* underlyingCaption() const { return m_pUnderlyingCaption; }
    uicore::CSimpleTextWidget* expiryCaption() const { return m_pExpiryCaption; }
    uicore::CSimpleTextWidget* countCaption() const { return m_pCountCaption; }
    QLabel* callCaption() const { return m_pCallCaption; }
    QLabel* putCaption() const { return m_pPutCaption; }
    CPriceDataTable* underlyingTable() const { return m_pUnderlyingTable; }
    CPriceDataTable* callsTable() const { return m_pCallsTable; }
    CPriceDataTable* putsTable() const { return m_pPutsTable; }
    CPriceDataTable* strikeTable() const { return m_pStrikeTable; }
    CHpfOptionChainQuoterTableModel* underlyingModel() const { return m_pUnderlyingModel; }
    CHpfQuoterFutureRightOptionChainTableModel* callsModel() const { return m_pCallsModel; }
    CHpfQuoterFutureRightOptionChainTableModel* putsModel() const { return m_pPutsModel; }
    CHpfQuoterFutureStrikeTableModel* strikeModel() const { return m_pStrikeModel; }
    const std::vector<int>& strikes() const { return m_vecStrikes; }
    const std::vector<std::string>& callCodes() const { return m_vecCallCodes; }
    const std::vector<std::string>& putCodes() const { return m_vecPutCodes; }
    const std::vector<double>& priceBracket() const { return m_vecPriceBracket; }
    int strikeIndex() const { return m_nStrikeIndex; }
    StrikeWindow shownWindow() const { return m_window; }
    const std::vector<QuoteInstrumentPtr>& windowInstruments() const { return m_vecWindowInstruments; }
    const std::vector<QuoteInstrumentPtr>& monthContracts() const { return m_vecMonthContracts; }
    QuoteInstrumentPtr currentUnderlying() const { return m_ptrUnderlying; }
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_mapDataSub;
    }

signals:
    void sigQuoterData(norva::pylon::data::IMessagePtr priceData, bool bC);
    void sigQuoterOptionData(norva::pylon::data::IMessagePtr priceData);
    void sigTargetPrice(double dPrice);

public slots:
    void slotPushQuoteData(norva::pylon::data::IMessagePtr priceData, bool bC);
    void slotPushQuoteOptionData(norva::pylon::data::IMessagePtr priceData);
    void slotSymbolTarget(QString strSymbol);
    void slotDateTimeChange(QString DateTime);
    void slotShowOptionRowCbx(QString qsText);

private:
    void buildLayout();
    void fillUnderlyingList();
    void setUp();
    void clearBoard();
    // Adds the row of a window option, or an empty row for a strike without a put.
    void addSideRow(const QuoteInstrumentPtr& instrument, bool isCall);
    QuoteInstrumentPtr windowOption(const std::string& code) const;
    void subscribeSet(const std::vector<QuoteInstrumentPtr>& instruments, int set);
    void mirrorScroll(std::uint32_t table, std::uint32_t bar, int value);

    bool m_bInited = false;
    bool m_bNeedSubDataAfterMainPaint = true;
    QVBoxLayout* m_pMainLayout = nullptr;
    uicore::CSimpleTextWidget* m_pUnderlyingCaption = nullptr;
    uicore::CComboBox* m_pUnderlyingCombo = nullptr;
    uicore::CSimpleTextWidget* m_pExpiryCaption = nullptr;
    uicore::CComboBox* m_pExpiryCombo = nullptr;
    uicore::CSimpleTextWidget* m_pCountCaption = nullptr;
    uicore::CComboBox* m_pCountCombo = nullptr;
    CPriceDataTable* m_pUnderlyingTable = nullptr;
    QLabel* m_pCallCaption = nullptr;
    QLabel* m_pPutCaption = nullptr;
    CPriceDataTable* m_pCallsTable = nullptr;
    CPriceDataTable* m_pPutsTable = nullptr;
    CPriceDataTable* m_pStrikeTable = nullptr;
    CHpfQuoterFutureRightOptionChainTableModel* m_pCallsModel = nullptr;
    CHpfQuoterFutureRightOptionChainTableModel* m_pPutsModel = nullptr;
    CHpfQuoterFutureStrikeTableModel* m_pStrikeModel = nullptr;
    CHpfOptionChainQuoterTableModel* m_pUnderlyingModel = nullptr;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapDataSub;
    int m_nSubscriberId = -1;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    std::vector<QuoteInstrumentPtr> m_vecWindowInstruments;
    std::vector<QuoteInstrumentPtr> m_vecMonthContracts;
    std::vector<int> m_vecStrikes;
    std::vector<std::string> m_vecCallCodes;
    std::vector<std::string> m_vecPutCodes;
    std::vector<double> m_vecPriceBracket;
    bool m_bRebuildForced = false;
    int m_nStrikeIndex = -1;
    StrikeWindow m_window;
    bool m_bWindowShown = false;
    QuoteInstrumentPtr m_ptrUnderlying;
    SubscribedRowMap m_mapSubscribedUnderlying;
    QAction* m_pPutsAddCustom = nullptr;
    QAction* m_pPutsQuickTrade = nullptr;
    QAction* m_pCallsAddCustom = nullptr;
    QAction* m_pCallsQuickTrade = nullptr;
    // Stored records to the calls side, the puts side and the underlying table.
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pCallsRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pPutsRelay;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pUnderlyingRelay;
};

}  // namespace norva::pylon::ui
