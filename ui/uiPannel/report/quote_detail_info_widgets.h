#pragma once

#include "ui/uiPannel/report/quote_detail_info_base.h"

// The detail grids of each instrument kind: which figure goes into which field id, and how it is
// formatted and coloured. GUI thread.
namespace norva::pylon::ui {

// Hong Kong stock, key "6"; the US stock grid shares its basic info and re-translation.
class CQuoteDetailInfoHKStockWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoHKStockWidget(QWidget* parent = nullptr);
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;
    // The figures whose texts are translated ("亏损") follow the language.
    void retranslateUi() override;
};

class CQuoteDetailInfoUSStockWidget : public CQuoteDetailInfoHKStockWidget
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoUSStockWidget(QWidget* parent = nullptr);
    void updateSnapShot(SnapshotPtr snapshot) override;
};

class CQuoteDetailInfoHKFundWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoHKFundWidget(QWidget* parent = nullptr);
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;
};

class CQuoteDetailInfoUSFundWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoUSFundWidget(QWidget* parent = nullptr);
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;
};

class CQuoteDetailInfoHKWarrantWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoHKWarrantWidget(QWidget* parent = nullptr);
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;
};

class CQuoteDetailInfoHKBullBearWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoHKBullBearWidget(QWidget* parent = nullptr);
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;
};

class CQuoteDetailInfoHKInsideCertificateWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoHKInsideCertificateWidget(QWidget* parent = nullptr);
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;
};

// An index has no basic-info figures.
class CQuoteDetailInfoHKStockIndexWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoHKStockIndexWidget(QWidget* parent = nullptr);
    void updateSnapShot(SnapshotPtr snapshot) override;
};

// Futures and options, key "1": prices in the instrument's precision against the settlement price,
// the minute bar's average at id 9; a spread shows "--" for settlement, open interest and increase.
class CQuoteDetailInfoFutureWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoFutureWidget(QWidget* parent = nullptr);
    void updateInstInfo(InstrumentPtr instrument) override;
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;
    void updateKLineMinData(KlineMinPtr bar) override;
};

// Forex, key "14": bid and ask coloured by their last move, high and low against the close.
class CQuoteDetailInfoForexWidget : public CQuoteDetailInfoBase
{
    Q_OBJECT

public:
    explicit CQuoteDetailInfoForexWidget(QWidget* parent = nullptr);
    void updateQuoteBs(BasicInfoPtr basic) override;
    void updateSnapShot(SnapshotPtr snapshot) override;

private:
    double m_dAsk = 0;
    double m_dBid = 0;
    double m_dPreAsk = 0;
    double m_dPreBid = 0;
};

}  // namespace norva::pylon::ui
