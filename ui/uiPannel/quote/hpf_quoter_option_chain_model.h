#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"

namespace norva::quote {
class QueryOptionsChainRsp;
}  // namespace norva::quote
namespace norva::pylon::datacenter {
class CDataSub;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::ui {

// Option codes as the T-board reads them: a three-letter series, the strike digits, then five
// characters of which the first is "C" for a call ("HSI26000C2306").
bool isCallOptionCode(const std::string& code);
// The strike digits read as a C integer: "22.5" counts as 22, text without digits as 0.
int strikeFromOptionCode(const std::string& code);

// One chain split into calls and puts, each ascending by strike, and the calls' strikes.
struct OptionChainLists
{
    std::vector<std::string> calls;
    std::vector<std::string> puts;
    std::vector<int> strikes;
};
// Codes too short to carry a call letter are left out.
OptionChainLists splitOptionChain(const std::vector<std::string>& codes);
// The put paired with each strike of the list: the n-th call of a strike with the n-th put of
// that strike; an empty code where the chain has no such put.
std::vector<std::string> pairPutsWithStrikes(const std::vector<int>& strikes, const std::vector<std::string>& puts);

// The chain stored for "series + month" ("HSI" + "202306"); null when none is stored.
std::shared_ptr<norva::quote::QueryOptionsChainRsp> getOptionsChainRsp(
    const std::shared_ptr<datacenter::CDataSub>& userData, int typeId, const std::string& key);

// A row of the strike column: one whole strike, no quotes. GUI thread.
class CHpfQuoterFutureStrikeData : public CHpfQuoterBaseData
{
public:
    CHpfQuoterFutureStrikeData();
    ~CHpfQuoterFutureStrikeData() override;

    QString text(int column) const override;
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    // The strike in full decimal.
    QString key() const override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    std::int64_t nStrike = 0;
};

// The strike column's model: "行权价". Any thread, as every row model.
class CHpfQuoterFutureStrikeTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfQuoterFutureStrikeTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfQuoterFutureStrikeTableModel() override;

    void reloadRows() override {}
    int refreshInstrumentInfo() { return rowCount(); }
    int columnCount() const override { return 1; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
    // "clr_table_background" for every row.
    const QColor* rowBackground(int viewIndex) const override;
};

// The underlying futures contract of the T-board: code, price, high, low, previous close, expiry,
// change and ratio. Prices are doubles at the precision of the common info. GUI thread.
class CHpfOptionChainQuoterData : public CHpfQuoterBaseData
{
public:
    static constexpr int kColumnCount = 8;

    CHpfOptionChainQuoterData();
    ~CHpfOptionChainQuoterData() override;

    QString text(int column) const override;
    QString dataText(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;

    void recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot) override;
    void recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic) override;
    void setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument) override;
    std::shared_ptr<CHpfQuoterBaseData> cloneRow() const override;

    double referencePrice() const;
    // The first valid of snapshot, basic-info and book last; the book last when none is.
    double currentPrice() const;

    std::string sExpireDate;
    double dHighest = 0;
    double dLowest = 0;
    double dPreClose = 0;
    double dRiseFall = 0;
    double dRiseFallRatio = 0;
    double dSnapShotLast = 0;
    double dBasicInfoLast = 0;
    double dBookLast = 0;
    double dYesterdayClose = 0;
    double dYesterdaySet = 0;
    // A snapshot has come: its change and ratio are figures, even 0.
    bool bSnapshotKnown = false;

private:
    int precision() const;
    void flashBySign(int column);
};

// The underlying table's model: "标的" .. "涨跌幅（%）". Any thread, as every row model.
class CHpfOptionChainQuoterTableModel : public QObject, public uicore::CStripedHpfTableModel
{
    Q_OBJECT

public:
    explicit CHpfOptionChainQuoterTableModel(bool appendMode, QObject* parent = nullptr);
    ~CHpfOptionChainQuoterTableModel() override;

    void reloadRows() override { refreshInstrumentInfo(); }
    int refreshInstrumentInfo();
    int columnCount() const override { return CHpfOptionChainQuoterData::kColumnCount; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
};

}  // namespace norva::pylon::ui
