#pragma once

#include <string>

#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::pylon::ui {

// The placeholder model every standard table holds until its owner attaches its own: no columns,
// no rows, alternating row backgrounds. Any thread, as every row model.
class CHpfDataModel : public uicore::CStripedHpfTableModel
{
public:
    CHpfDataModel();

    void reloadRows() override {}
    int columnCount() const override { return 0; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
    // "clr_table_background" for even rows, "clr_table_background2" for odd ones.
};

// The standard table of the panels: the framework table in the standard look, a built-in
// placeholder model (owned), the watch-list and quick-trade menu entries shown only with a current
// row, and the column-painted notice (55) handed to the owner with the table's id as w and the
// table as data. The owner's model is not owned: the owner clears it before clearTable and keeps it
// alive while attached. GUI thread.
class CHpfDataTable : public uicore::CBaseHighPerformanceTable
{
    Q_OBJECT

public:
    // options: the framework's menu flags (16 for most tables); key is not used.
    CHpfDataTable(int id, std::string key, QWidget* parent, int options);
    ~CHpfDataTable() override;

    // Clears the built-in model and the current row; the owner's rows stay.
    void clearTable() override;
    // Reloads the row count and repaints; the framework's refresh (called by retranslateUi) runs it.
    virtual void refreshData();
    void refresh() override;
    void setModel(uicore::IBaseHpfTableModel* model) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    CHpfDataModel* builtInModel() const { return m_pDataModel; }

protected:
    // Header text flags and cell alignment of every column of the attached model: numbers
    // (int and double columns) get the number flags, the rest the text flags.
    void alignColumns(int numberHeader, int numberCell, int textHeader, int textCell);

private:
    CHpfDataModel* m_pDataModel = nullptr;  // owned
};

// The quote lists, watch-lists and ranking tables: numbers right-aligned, texts left-aligned.
class CPriceDataTable : public CHpfDataTable
{
    Q_OBJECT

public:
    CPriceDataTable(int id, QWidget* parent, int options);

    void setModel(uicore::IBaseHpfTableModel* model) override;
};

// The mini watch-list and the recently viewed lists.
class CMiniPriceDataTable : public CHpfDataTable
{
    Q_OBJECT

public:
    CMiniPriceDataTable(int id, QWidget* parent, int options);

    void setModel(uicore::IBaseHpfTableModel* model) override;
};

// The alignment both variants apply to one column of type columnType (a QVariant type id): only
// int (2) and double (6) count as numbers.
bool isNumberColumnType(int columnType);

}  // namespace norva::pylon::ui
