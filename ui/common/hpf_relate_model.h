#pragma once

#include <memory>
#include <string>

#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::common {
class InstrBaseInfo;
class InstrumentInfo;
}  // namespace norva::common
namespace norva::quote {
class QuoteBasicInfo;
class QuoteCommonInfo;
class QuoteSnapshot;
}  // namespace norva::quote

namespace norva::pylon::ui {

// One related contract of the instrument page (name, last, change ratio, change). Its owner sets
// the common info, then feeds the instrument record, the basic info and the snapshots as they
// come, on the GUI thread, and puts the row into its model by key. Prices are plain doubles
// (divided by ten to the power of the precision); the change ratio is a fraction.
class CHpfRelateData : public uicore::IBaseHpfTableData
{
public:
    CHpfRelateData();
    ~CHpfRelateData() override;

    QString text(int column) const override;
    QString dataText(int column) const override { return text(column); }
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    // The exchange number as one character, then the product code and the instrument code.
    QString key() const override;
    void setColorMode(int mode) { setUpColorMode(mode); }
    virtual int columnCount() const { return 4; }
    virtual int columnType(int column) const;

    void setCommonInfo(std::shared_ptr<norva::quote::QuoteCommonInfo> info);
    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void setBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic);
    // Ignored unless its quote type is the one the user's rights give for the instrument.
    void setSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);

    const std::shared_ptr<norva::quote::QuoteCommonInfo>& commonInfo() const { return m_pCommonInfo; }
    const std::shared_ptr<norva::common::InstrumentInfo>& instrument() const { return m_pInstrument; }
    const std::string& name() const { return m_strName; }
    double last() const { return m_dLast; }
    double change() const { return m_dChange; }
    double changeRatio() const { return m_dChangeRatio; }
    double settlementPrice() const { return m_dSettlementPrice; }
    double previousClose() const { return m_dPreviousClose; }
    int category() const { return m_nCategory; }

private:
    std::string m_strName;
    double m_dLast = 0;
    double m_dChange = 0;
    double m_dChangeRatio = 0;
    double m_dSettlementPrice = 0;
    double m_dPreviousClose = 0;
    int m_nCategory = 2;
    std::shared_ptr<norva::quote::QuoteCommonInfo> m_pCommonInfo;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
};

// One related stock of the instrument page (code, name, last, change ratio, change).
class CHpfRelateStockData : public uicore::IBaseHpfTableData
{
public:
    CHpfRelateStockData();
    ~CHpfRelateStockData() override;

    QString text(int column) const override;
    QString dataText(int column) const override { return text(column); }
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    // The common info's instrument code.
    QString key() const override;
    void setColorMode(int mode) { setUpColorMode(mode); }
    virtual int columnCount() const { return 5; }
    virtual int columnType(int column) const;

    void setCommonInfo(std::shared_ptr<norva::quote::QuoteCommonInfo> info);
    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base);
    void setBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic);
    // Ignored unless its quote type is the one the user's right level gives for the instrument
    // (the related-stock list subscribes as a real-time subscriber).
    void setSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot);

    const std::shared_ptr<norva::quote::QuoteCommonInfo>& commonInfo() const { return m_pCommonInfo; }
    const std::string& instrumentCode() const { return m_strInstrumentCode; }
    const std::string& name() const { return m_strName; }
    double last() const { return m_dLast; }
    double change() const { return m_dChange; }
    double changeRatio() const { return m_dChangeRatio; }
    double settlementPrice() const { return m_dSettlementPrice; }
    double previousClose() const { return m_dPreviousClose; }

private:
    // The instrument of the row: the one set, else the contract data's of the common info.
    std::shared_ptr<norva::common::InstrumentInfo> shownInstrument() const;
    // Decimals of the last price (or of a change to it): a stock's as every screen reads it, else three.
    int priceDecimals(double change) const;

    std::string m_strName;
    std::string m_strInstrumentCode;
    double m_dLast = 0;
    double m_dChange = 0;
    double m_dChangeRatio = 0;
    double m_dSettlementPrice = 0;
    double m_dPreviousClose = 0;
    int m_nCategory = 2;
    std::shared_ptr<norva::quote::QuoteCommonInfo> m_pCommonInfo;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    std::shared_ptr<norva::quote::QuoteBasicInfo> m_pBasicInfo;
};

// The related contracts: "合约名称", "最新价", "涨跌幅", "涨跌额". Any thread, as every row model.
class CHpfRelateModel : public uicore::CStripedHpfTableModel
{
public:
    explicit CHpfRelateModel(bool appendMode);

    void reloadRows() override {}
    int columnCount() const override { return 4; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

// The related stocks: "代码", "名称", "最新价", "涨跌幅", "涨跌额".
class CHpfRelateStockModel : public uicore::CStripedHpfTableModel
{
public:
    explicit CHpfRelateStockModel(bool appendMode);

    void reloadRows() override {}
    int columnCount() const override { return 5; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

}  // namespace norva::pylon::ui
