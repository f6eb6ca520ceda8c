#include "ui/uiPannel/report/quote_reference.h"

#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/format_utils.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

constexpr int kStocks = 1;
constexpr int kFuture = 2;
constexpr int kOption = 4;
constexpr int kIndex = 8;

}  // namespace

bool referencePrice(const norva::common::InstrumentInfo& instrument, const norva::quote::QuoteSnapshot& snapshot,
                    std::int64_t& reference)
{
    reference = 0;
    switch (instrument.proc().category_type()) {
    case kStocks: {
        const int type = instrument.has_stock() ? instrument.stock().producttype() : 0;
        reference = tradehelper::stockPartPreclose(snapshot, type);
        return true;
    }
    case kFuture:
        reference = snapshot.has_future() ? static_cast<std::int64_t>(snapshot.future().settlement_price()) : 0;
        return true;
    case kOption:
        reference = snapshot.has_opt() ? static_cast<std::int64_t>(snapshot.opt().settlement_price()) : 0;
        return true;
    case kIndex:
        reference = snapshot.has_index() ? snapshot.index().preclose() : 0;
        return true;
    default:
        return false;
    }
}

QString quotePriceText(std::int64_t price, int precision, int category, int exchange)
{
    const double value = static_cast<double>(price) / std::pow(10.0, precision);
    int decimals = 3;
    if (category == kFuture || category == kOption) {
        decimals = precision;
    } else if (category == kStocks) {
        decimals = tradehelper::tradedPriceDecimals(exchange, category, precision, value);
    }
    return uicore::formatNumber(value, decimals);
}

}  // namespace norva::pylon::ui
