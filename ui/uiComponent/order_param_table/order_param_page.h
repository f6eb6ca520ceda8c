#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::ayers_gateway {
class PortfolioRsp;
}
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class CUserData;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::oms {
class ITradeStatusClient;
}
namespace norva::pylon::uicore {
class CLabel;
class CParameterCell;
class CPushButton;
class CRadioButton;
class CSimpleTextWidget;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CStockCodeLineEdit;

// Order-parameter ids shared by the tickets, the panel, the builders and the confirmation form.
namespace order_param {
constexpr int kCode = 265;
constexpr int kOrderType = 266;
constexpr int kPrice = 267;
constexpr int kQuantity = 268;
constexpr int kValidity = 269;
constexpr int kUnlock = 271;
constexpr int kBuy = 272;
constexpr int kSell = 273;
constexpr int kLastPrice = 274;
constexpr int kName = 277;
constexpr int kChange = 279;
constexpr int kTrigger = 280;
constexpr int kPosition = 282;
constexpr int kSpread = 288;
constexpr int kChase = 290;
constexpr int kGradient = 291;
constexpr int kTicketPage = 293;
constexpr int kCancel = 309;
constexpr int kModify = 310;
constexpr int kTPlusOne = 311;
constexpr int kDate = 312;
constexpr int kBuyable = 326;
constexpr int kBuyRadio = 338;
constexpr int kSellRadio = 339;
constexpr int kMt5Type = 341;
constexpr int kMt5Direction = 342;
constexpr int kMt5Volume = 343;
constexpr int kMt5Price = 344;
constexpr int kMt5StopLimit = 345;
constexpr int kMt5StopLoss = 352;
constexpr int kMt5TakeProfit = 353;
constexpr int kMt5Validity = 354;
constexpr int kMt5Date = 355;
constexpr int kMt5Time = 356;
constexpr int kMt5Bid = 357;
constexpr int kMt5Ask = 358;
constexpr int kMt5Trade = 361;
constexpr int kMt5Deviation = 368;
constexpr int kBestBid = 370;
constexpr int kBestAsk = 372;
constexpr int kPreMarket = 374;
constexpr int kPreMarketHelp = 375;
constexpr int kPreMarketYes = 376;
constexpr int kPreMarketNo = 377;
}  // namespace order_param

// One page of an order ticket: a column of labelled rows, every row and input registered under
// its order-parameter id. The page follows the quotes of the instrument in its code row (basic
// information, snapshots, the order book; the US session of "DIA"), shows the last price and the
// change, refills the price inputs from the first price of a new instrument and works out the
// buyable quantity of a stock. Store records reach it through a relay to the GUI thread. GUI thread.
class COrderParamPage : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;
    // id -> (text, image key or suffix)
    using ButtonSpecs = QMap<int, QPair<QString, QString>>;

    COrderParamPage(int pageId, QWidget* parent);
    ~COrderParamPage() override;

    int pageId() const { return m_nPageId; }

    // Row builders: each appends one row and registers it under the id; shown at once with show.
    CStockCodeLineEdit* addCodeRow(const QString& caption, int id, bool show);
    QWidget* addComboRow(const QString& caption, int id, bool show);
    QWidget* addOrderTypeRow(const QString& caption, int id, bool show);
    QWidget* addDateRow(const QString& caption, int id, bool show);
    QWidget* addTimeRow(const QString& caption, int id, bool show);
    QWidget* addCheckRow(const QString& checkText, int id, int placement, const QString& caption, int captionId,
                         const QString& valueText, int valueId, bool show);
    uicore::CParameterCell* addParamCellRow(const QString& caption, int id, const QString& unit, int min, int max,
                                            int step, uicore::CPushButton* extra, int valueType, bool show);
    uicore::CParameterCell* addRealParamCellRow(const QString& caption, int id, const QString& unit, double min,
                                                double max, double step, uicore::CPushButton* extra, int valueType,
                                                bool show);
    void addButtonRow(QList<uicore::CPushButton*>& out, const QString& caption, const ButtonSpecs& buttons,
                      int spacing, bool show, bool reverse);
    void addRadioRow(QList<uicore::CRadioButton*>& out, const QString& caption, const ButtonSpecs& radios,
                     int spacing, bool show, bool reverse);
    void addPreMarketRow(QList<uicore::CRadioButton*>& out, const QString& caption, const ButtonSpecs& radios,
                         int spacing, bool show);
    void addInfoRow(QMap<int, uicore::CSimpleTextWidget*>& out, const QList<int>& ids, bool show);
    void addCaptionValueRow(QMap<int, uicore::CSimpleTextWidget*>& out, const QMap<int, QString>& captions,
                            bool show, int rowHeight);
    void addQuoteLabelRow(QMap<int, uicore::CLabel*>& out, const QList<int>& ids, const QString& fontKey,
                          bool show);

    QWidget* getParamCell(int id) const { return m_inputs.value(id); }
    QList<int> paramIds() const { return m_inputs.keys(); }
    QWidget* getParamRow(int id) const { return m_rows.value(id); }
    uicore::CSimpleTextWidget* getCaption(int id) const { return m_captions.value(id); }
    uicore::CSimpleTextWidget* getInfoValue(int id) const { return m_infoValues.value(id); }
    uicore::CLabel* getQuoteLabel(int id) const { return m_quoteLabels.value(id); }
    uicore::CPushButton* getButton(int id) const { return m_buttons.value(id); }
    uicore::CRadioButton* getRadio(int id) const { return m_radios.value(id); }
    CStockCodeLineEdit* codeEntry() const { return m_pCodeEntry; }

    QWidget* setParamEnabled(int id, bool on);
    void setRowEnabled(int id, bool on);
    void showRowsForOrderType(int mode);
    void setParamTip(int id, const QString& text);
    void clearTips();
    InstrumentPtr getCurrentInstrument() const;
    // The instrument an order is formed for: none while the code box stands for no instrument
    // (a code typed and not taken), so nothing goes for the one held before.
    InstrumentPtr orderInstrument() const;
    void setCellValue(uicore::CParameterCell* cell, const QString& text, bool addTick);
    void applyTickRules(uicore::CParameterCell* cell, const InstrumentPtr& instrument);
    void applyTickRulesNonNegative(uicore::CParameterCell* cell, const InstrumentPtr& instrument);
    void updateBuyableQuantity(const std::shared_ptr<norva::ayers_gateway::PortfolioRsp>& portfolio, double price);
    void onSettingChanged(int kind, int value);
    void swapRiseFallColor(int id);
    void resetBestQuotes();

    // Quote feed.
    void subscribeQuote(const InstrumentPtr& instrument);
    void setQuoteLabelText(int id, const QString& text, double value, double reference);
    void applyPriceDigits();

    int priceDigits() const { return m_nPriceDigits; }
    double lastPrice() const { return m_dLastPrice; }
    double mt5Bid() const { return m_dBid; }
    double mt5Ask() const { return m_dAsk; }
    void setMt5Quote(double bid, double ask);
    int usSession() const { return m_nUsSession; }
    bool isRefillPending() const { return m_bRefillPending; }
    QString filledCode() const { return m_strFilledCode; }
    int riseFallMode() const { return m_nRiseFallMode; }
    double chaseDefault() const { return m_dChaseDefault; }
    double gradientDefault() const { return m_dGradientDefault; }
    int quoteSubscriberId() const { return m_nSubscriberId; }
    size_t subscriptionCount() const;

    // Set while an order is copied in: a new last price then leaves the price cell alone.
    void setLoadingOrder(bool on) { m_bLoadingOrder = on; }
    bool isLoadingOrder() const { return m_bLoadingOrder; }
    // The refill armed by an instrument change is dropped: a loaded order keeps its prices.
    void keepLoadedPrices();
    // The instrument kind the code search admits; 0 for every kind.
    void setCodeFilterKind(int kind) { m_nCodeFilterKind = kind; }
    int codeFilterKind() const { return m_nCodeFilterKind; }

signals:
    void sigUpdateData(norva::pylon::data::IMessagePtr message);

public slots:
    void slotSubScribeData(norva::pylon::data::IMessagePtr message);
    void slotUsStockSessionType(norva::quote::SessionType sessType);

private:
    void initFeed();
    void remeasureRow(int id);
    uicore::CWidgetList* newRow(const QString& caption, int id, uicore::CSimpleTextWidget** captionOut);
    void appendRow(QWidget* row, bool show);
    // The input stretched after the caption, the row of the common height, both kept by id.
    void appendInputRow(uicore::CWidgetList* row, int id, QWidget* input, bool show);
    static void setDateTimeEditSize(QWidget* edit);
    uicore::CParameterCell* paramCellRow(const QString& caption, int id, const QString& unit, double min,
                                         double max, double step, uicore::CPushButton* extra, int valueType,
                                         bool show);
    void refillPrices(QString& text);
    void forgetInstrumentPrices();
    void subscribeStore(const InstrumentPtr& instrument, int level);
    void askProxy(const InstrumentPtr& instrument, bool subscribe, int session);
    void releaseProxy();
    // Arms the refill and the forex decimals; shows no price.
    void takeBasicInfo(const InstrumentPtr& instrument);
    void showSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot, const InstrumentPtr& instrument);
    void showOrderBook(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book,
                       const InstrumentPtr& instrument);
    void showChange(const norva::quote::QuoteSnapshot& snapshot, const InstrumentPtr& instrument);
    int entitledLevel(const InstrumentPtr& instrument) const;

    QMap<int, QWidget*> m_rows;
    QMap<int, QWidget*> m_inputs;
    QMap<int, uicore::CSimpleTextWidget*> m_captions;
    QMap<int, uicore::CSimpleTextWidget*> m_infoValues;
    QMap<int, uicore::CLabel*> m_quoteLabels;
    QMap<int, uicore::CPushButton*> m_buttons;
    QMap<int, uicore::CRadioButton*> m_radios;

    uicore::CWidgetList* m_pMainColumn = nullptr;
    CStockCodeLineEdit* m_pCodeEntry = nullptr;
    int m_nPriceDigits = 0;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_subscriptions;
    std::shared_ptr<norva::quote::QuoteOrderBookData> m_pLastOrderBook;
    int m_nSubscriberId = 0;
    std::shared_ptr<oms::ITradeStatusClient> m_pTradeStatusClient;
    int m_nUsSession = norva::quote::INTRADAY;
    double m_dSessionLastPrice = 0;
    QString m_strFilledCode;
    bool m_bRefillPending = false;
    double m_dLastPrice = 0;
    double m_dLastPriceAtFill = 0;
    double m_dChaseDefault = 0;
    double m_dGradientDefault = 0;
    int m_nRiseFallMode = 0;
    double m_dBid = 0;
    double m_dPreBid = 0;
    double m_dAsk = 0;
    double m_dPreAsk = 0;
    int m_nPageId;
    bool m_bLoadingOrder = false;
    int m_nCodeFilterKind = 0;
    // The instrument held at the quote proxy, released at the next change and at destruction.
    InstrumentPtr m_pProxyInstrument;
    int m_nProxySession = 0;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pRelay;
};

}  // namespace norva::pylon::ui
