#pragma once

#include <string>
#include <vector>

#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::pylon::ui {

// One broker entry of one side of a Hong Kong stock's broker queue. Built by the broker-queue
// panel and never changed once handed to the model, except its colour mode.
class CHpfBrokerData : public uicore::IBaseHpfTableData
{
public:
    enum Side
    {
        SideBid = 0,
        SideAsk = 1,
    };

    // levelLabel: set on the first broker of a level, empty on the others; texts UTF-8; key: the
    // row's position as decimal text.
    CHpfBrokerData(std::string levelLabel, std::string brokerId, std::string brokerName, int side, QString key);

    QString text(int column) const override;
    QString dataText(int column) const override { return text(column); }
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    // Column 0 the side's colour, the others "clr_noChange".
    const QColor& textColor(int column) const override;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    QString key() const override { return m_key; }
    void setColorMode(int mode) { setUpColorMode(mode); }
    virtual int columnCount() const { return 3; }
    virtual int columnType(int column) const;

    const std::string& levelLabel() const { return m_strLevelLabel; }
    const std::string& brokerId() const { return m_strBrokerId; }
    const std::string& brokerName() const { return m_strBrokerName; }
    int side() const { return m_nSide; }

private:
    std::string m_strLevelLabel;
    std::string m_strBrokerId;
    std::string m_strBrokerName;
    int m_nSide;
    QString m_key;
};

// The rows of one side of the broker queue: three text columns without header texts; a row of one
// of the house's own brokers stands on "clr_broker_norva_highlight". The house ids are read from
// the system configuration when the model is made. Any thread, as every row model.
class CHpfBrokerModel : public uicore::CStripedHpfTableModel
{
public:
    explicit CHpfBrokerModel(bool appendMode);

    void reloadRows() override {}
    int columnCount() const override { return 3; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
    const QColor* rowBackground(int viewIndex) const override;

    // The whole id, exactly three characters, equal to one of the house ids.
    bool isHouseBroker(const std::string& brokerId) const;
    const std::vector<std::string>& houseBrokerIds() const { return m_houseIds; }

private:
    std::vector<std::string> m_houseIds;
};

// One side of the broker queue: a headerless table in the broker look; columns aligned as the
// mini price table's. GUI thread.
class CBrokerTable : public uicore::CBaseHighPerformanceTable
{
    Q_OBJECT

public:
    CBrokerTable(int id, QWidget* parent);

    void setModel(uicore::IBaseHpfTableModel* model) override;
};

}  // namespace norva::pylon::ui
