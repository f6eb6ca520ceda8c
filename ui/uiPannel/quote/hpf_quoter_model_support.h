#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>

#include "core/UiCore/Table/hpf_table_model.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

// Gives each row of the model the contract data's present record of its instrument. Rows handed
// over stay as they are: a renamed row is a copy.
template <class Row>
int renameRowsFromContracts(uicore::IBaseHpfTableModel& model)
{
    const auto center = quotePanelDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    for (int index = 0; contracts && index < model.rowCount(); ++index) {
        const auto row = std::dynamic_pointer_cast<Row>(model.rowAt(index));
        if (!row) {
            continue;
        }
        const auto instrument = contracts->findInstrument(row->commonInfo->exchange(), row->commonInfo->instr_code());
        if (!instrument) {
            continue;
        }
        auto renamed = std::static_pointer_cast<Row>(row->cloneRow());
        renamed->setInstrumentInfo(instrument);
        model.updateRow(renamed);
    }
    return model.rowCount();
}

// A column's title, translated; empty past the last one.
template <std::size_t N>
QString columnTitle(int column, const char* const (&titles)[N])
{
    return column >= 0 && static_cast<std::size_t>(column) < N ? QObject::tr(titles[column]) : QString();
}

}  // namespace norva::pylon::ui
