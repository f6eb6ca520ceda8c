/*
 * Fills the code, name and session figures of a US stock row. Each setter writes sCode and
 * sCodeText as a pair, since dataText shows only the second. The name follows another rule:
 * takeName lets a non-empty name replace the one held, and a null record fills it only when it is
 * empty.
 */
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/text_convert.h"
#include "ui/uiPannel/quote/quote_snapshot_parts.h"

namespace norva::pylon::ui {

CHpfQuoterStocksUsData::CHpfQuoterStocksUsData() = default;
CHpfQuoterStocksUsData::~CHpfQuoterStocksUsData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterStocksUsData::cloneRow() const
{
    // The copy's own flash records: the shown row's must not move with it.
    return std::make_shared<CHpfQuoterStocksUsData>(*this);
}

QString CHpfQuoterStocksUsData::dataText(int column) const
{
    switch (column) {
    case 0:
        return sCodeText;
    case 1:
        return uicore::toQString(sName);
    default:
        return QString();
    }
}

// The contract data's name in the interface language replaces the one held (a language change
// renames the shown rows); a record without any name keeps it.
void CHpfQuoterStocksUsData::takeName(const QString& name)
{
    if (!name.isEmpty()) {
        sName = name.toStdString();
    }
}

void CHpfQuoterStocksUsData::setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base)
{
    if (base) {
        setBaseInfo(*base);
        return;
    }
    // Without a record the code goes but a name already held stays.
    sCode.clear();
    sCodeText.clear();
    if (sName.empty()) {
        sName = tradehelper::getInstrumentName(base).toStdString();
    }
}

void CHpfQuoterStocksUsData::setBaseInfo(const norva::common::InstrBaseInfo& base)
{
    sCode = base.instr_code();
    sCodeText = uicore::toQString(sCode);
    takeName(tradehelper::getInstrumentName(base));
}

void CHpfQuoterStocksUsData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // An instrument without its base part loses the code like a null one, yet its name is still
    // asked for below.
    sCode = instrument && instrument->has_base() ? instrument->base().instr_code() : std::string();
    sCodeText = uicore::toQString(sCode);
    if (instrument) {
        takeName(tradehelper::getInstrumentName(instrument));
    } else if (sName.empty()) {
        sName = tradehelper::getInstrumentName(instrument).toStdString();
    }
}

void CHpfQuoterStocksUsData::recalcPreMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    // The figures travel with the columns that show them: 5 price, 6 ratio, 7 change. These
    // numbers must match the template's layout, where own() moves Hong Kong column 5 to 11 to make
    // room.
    recalcSessionSnapshot(*this, snapshot, {dPreMarketPrice, dPreMarketRatio, dPreMarketRiseFall, 5, 6, 7});
}

void CHpfQuoterStocksUsData::recalcPostMarket(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    // The same order three columns on, so each figure keeps its own column.
    recalcSessionSnapshot(*this, snapshot, {dPostMarketPrice, dPostMarketRatio, dPostMarketRiseFall, 8, 9, 10});
}

// CHpfQuoterStocksUSTableModel

CHpfQuoterStocksUSTableModel::CHpfQuoterStocksUSTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CHpfQuoterStockRowModel(appendMode)
{
}

CHpfQuoterStocksUSTableModel::~CHpfQuoterStocksUSTableModel() = default;

}  // namespace norva::pylon::ui
