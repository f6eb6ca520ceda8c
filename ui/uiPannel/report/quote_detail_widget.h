#pragma once

#include <QString>

#include <memory>

#include "client_msg_def.pb.h"
#include "common/msg/message_ptr.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}
namespace norva::pylon::uicore {
class CElidedLabel;
class CLabel;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The strip at the top of every instrument page: code and name; the market, quote-level,
// currency and main-contract marks with the watch-list button; the last price, arrow, change,
// change ratio (bid and ask for forex), trading status and time; for US instruments the same for
// the chosen extended session. Names, codes and server texts are plain text. GUI thread; only
// the trading-status store callback runs on the publisher's thread, through a relay.
class CQuoteDetailWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kIntradayLabelId = 4456;
    static constexpr int kExtendedLabelId = 4455;
    static constexpr int kMarkButtonId = 1001;
    static constexpr int kWatchButtonId = 1002;

    explicit CQuoteDetailWidget(QWidget* parent = nullptr);
    ~CQuoteDetailWidget() override;

    void updateInstInfo(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void updateQuoteBs(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic);
    void updateSnapShot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    void updateSnapShotPre(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    void updateSnapShotPost(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    void updateOrderBook(const std::shared_ptr<norva::quote::QuoteOrderBookData>& book);
    void updateCustomCode(const std::shared_ptr<norva::pylon::datacenter::CCustomCode>& code);
    // 0 red for rise, 1 green for rise.
    void setRiseFallMode(int mode);
    // 1 pre-market or 2 post-market in row 4.
    void setUsSessionType(int sessionType);
    void clearValues();

    void retranslateUi() override;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CLabel* codeLabel() const { return m_pCodeLabel; }
    uicore::CLabel* nameLabel() const { return m_pNameLabel; }
    uicore::CLabel* priceLabel() const { return m_pPriceLabel; }
    uicore::CLabel* changeLabel() const { return m_pChangeLabel; }
    uicore::CLabel* ratioLabel() const { return m_pRatioLabel; }
    uicore::CLabel* arrowLabel() const { return m_pArrowLabel; }
    uicore::CElidedLabel* statusLabel() const { return m_pStatusLabel; }
    uicore::CLabel* timeLabel() const { return m_pTimeLabel; }
    uicore::CLabel* bidLabel() const { return m_pBidLabel; }
    uicore::CLabel* askLabel() const { return m_pAskLabel; }
    uicore::CLabel* extendedPriceLabel() const { return m_pExtPriceLabel; }
    uicore::CLabel* extendedCaption() const { return m_pExtCaption; }
    uicore::CLabel* extendedChangeLabel() const { return m_pExtChangeLabel; }
    uicore::CLabel* extendedRatioLabel() const { return m_pExtRatioLabel; }
    uicore::CLabel* extendedArrowLabel() const { return m_pExtArrowLabel; }
    uicore::CPushButton* marketMark() const { return m_pMarketMark; }
    uicore::CPushButton* levelMark() const { return m_pLevelMark; }
    uicore::CPushButton* currencyMark() const { return m_pCurrencyMark; }
    uicore::CPushButton* mainMark() const { return m_pMainMark; }
    uicore::CPushButton* watchButton() const { return m_pWatchButton; }
    bool inWatchList() const { return m_bInWatchList; }
    // The image key of the arrow shown ("" while hidden) and the colour key of the price.
    const QString& arrowKey() const { return m_strArrowKey; }
    const char* priceColorKey() const { return m_pPriceColor; }

    // The image of a currency's mark; "" for a currency without one.
    static QString currencyImageKey(int currency);

signals:
    void sigUpdateTradeStatus(norva::pylon::data::IMessagePtr data);

public slots:
    void slotUpdateTradeStatus(norva::pylon::data::IMessagePtr data);
    void slotAddCustomResult(int nRet = 0, QString errormsg = QString());
    void slotUpdateCountUI();

private:
    void initUi();
    void changeCustomCode(bool add);
    void updateRiseFallArrow();
    void updateExtendedArrow();
    void applyExtended(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);
    void showExtendedRow(bool show);
    void placeExtendedRow();
    void updateQuoteLevelIcon();
    void setWatchImage();
    QString addImageKey() const;
    // Decimals of a price (or of a change of `change` to it): futures and options their
    // record's precision, stocks and indexes as every screen reads them.
    int priceDecimals(int precision, double price, double change = 0) const;
    int category() const;

    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_pSnapshot;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_pSnapshotPre;
    std::shared_ptr<norva::quote::QuoteSnapshot> m_pSnapshotPost;
    int m_nRiseFallMode = 0;
    int m_nDirection = 2;
    int m_nExtDirection = 2;
    bool m_bInWatchList = false;
    double m_dLastPrice = 0;
    double m_dBasicPrice = 0;
    double m_dBookPrice = 0;
    double m_dAsk = 0;
    double m_dPrevAsk = 0;
    double m_dBid = 0;
    double m_dPrevBid = 0;
    int m_nTradeStatus = 0;
    bool m_bHasStatus = false;
    int m_nUsSessionType = 0;
    QString m_strArrowKey;
    const char* m_pPriceColor = "clr_rise";
    datacenter::RecordHandle m_tradeStatusSub;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_pStatusRelay;

    uicore::CBaseWidget* m_pTopWidget = nullptr;
    uicore::CLabel* m_pCodeLabel = nullptr;
    uicore::CLabel* m_pNameLabel = nullptr;
    uicore::CPushButton* m_pMarketMark = nullptr;
    uicore::CPushButton* m_pLevelMark = nullptr;
    uicore::CPushButton* m_pCurrencyMark = nullptr;
    uicore::CPushButton* m_pMainMark = nullptr;
    uicore::CPushButton* m_pWatchButton = nullptr;
    uicore::CLabel* m_pPriceLabel = nullptr;
    uicore::CLabel* m_pBidLabel = nullptr;
    uicore::CLabel* m_pAskLabel = nullptr;
    uicore::CLabel* m_pArrowLabel = nullptr;
    uicore::CLabel* m_pChangeLabel = nullptr;
    uicore::CLabel* m_pRatioLabel = nullptr;
    // Text, not a figure: it gives way where the row is short.
    uicore::CElidedLabel* m_pStatusLabel = nullptr;
    uicore::CLabel* m_pTimeLabel = nullptr;
    uicore::CLabel* m_pExtPriceLabel = nullptr;
    uicore::CLabel* m_pExtArrowLabel = nullptr;
    uicore::CLabel* m_pExtChangeLabel = nullptr;
    uicore::CLabel* m_pExtRatioLabel = nullptr;
    uicore::CLabel* m_pExtCaption = nullptr;
    uicore::CLabel* m_pExtTimeLabel = nullptr;
};

}  // namespace norva::pylon::ui
