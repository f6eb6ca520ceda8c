/*
 * Gives the Hong Kong stock row its code and name, the two columns the shared row template leaves
 * to each market, and gives the list model its QObject base. Both setters write the two fields
 * together, and dataText turns them into text at each call.
 */
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/text_convert.h"

namespace norva::pylon::ui {

CHpfQuoterStocksData::CHpfQuoterStocksData() = default;
CHpfQuoterStocksData::~CHpfQuoterStocksData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterStocksData::cloneRow() const
{
    return std::make_shared<CHpfQuoterStocksData>(*this);
}

QString CHpfQuoterStocksData::dataText(int column) const
{
    switch (column) {
    case 0:
        return uicore::toQString(sCode);
    case 1:
        return uicore::toQString(sName);
    default:
        return QString();
    }
}

void CHpfQuoterStocksData::setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base)
{
    // A null record empties the code, and the name becomes whatever getInstrumentName gives for
    // null.
    sCode = base ? base->instr_code() : std::string();
    sName = tradehelper::getInstrumentName(base).toStdString();
}

void CHpfQuoterStocksData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // Unlike setBaseInfo, a null instrument leaves the code and name held.
    if (!instrument) {
        return;
    }
    sCode = instrument->base().instr_code();
    sName = tradehelper::getInstrumentName(instrument).toStdString();
}

// CHpfQuoterStocksTableModel

CHpfQuoterStocksTableModel::CHpfQuoterStocksTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CHpfQuoterStockRowModel(appendMode)
{
}

CHpfQuoterStocksTableModel::~CHpfQuoterStocksTableModel() = default;

}  // namespace norva::pylon::ui
