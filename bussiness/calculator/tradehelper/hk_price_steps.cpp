/*
 * Works out how far one price step moves a Hong Kong stock and walks 24 such steps up or down. The
 * instrument's spread code picks the table, the price picks the band in it, and the direction
 * matters where a price sits exactly on a band edge. The walk asks for a new step after each move,
 * so it changes tick as it crosses bands. The tables are constants and no call leaves state
 * behind.
 */
#include "bussiness/calculator/tradehelper/hk_price_steps.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common_msg_def.pb.h"

namespace norva::pylon::tradehelper {

namespace {

constexpr int kSehk = 15;
constexpr double kTolerance = 1e-10;
constexpr double kDefaultTick = 0.001;

// Tables list bands by rising edge, since the search takes the first band whose edge lies above
// the price.
struct Band
{
    double upper;  // the band holds prices below this edge
    double tick;
};

const std::vector<Band> kBands01 = {{0.01, 0.001}, {0.25, 0.001}, {0.5, 0.005}, {1, 0.01},  {5, 0.01},
                                    {10, 0.01},    {20, 0.02},    {100, 0.05},  {200, 0.1}, {500, 0.2},
                                    {1000, 0.5},   {2000, 1},     {5000, 2},    {9995, 5},  {9999, 0.001}};
const std::vector<Band> kBands05 = {{0.01, 0.001}, {0.25, 0.001}, {0.5, 0.001}, {1, 0.001},  {5, 0.002},
                                    {10, 0.005},   {20, 0.01},    {100, 0.02},  {200, 0.05}, {500, 0.1},
                                    {1000, 0.2},   {2000, 0.5},   {5000, 1},    {9995, 1},   {9999, 1}};

// Edges where a step down may need the tick of the band below. An edge with the same tick on both
// sides can be left out, as 1 and 5 are for code 01.
const std::vector<double> kEdges01 = {0.01, 0.25, 0.5, 10, 20, 100, 200, 500, 1000, 2000, 5000};
const std::vector<double> kEdges03 = {0.5};
const std::vector<double> kEdges05 = {0.01, 1, 5, 10, 20, 100, 200, 500, 1000, 2000};

std::string spreadCode(const norva::common::InstrumentInfo& instrument)
{
    return instrument.has_stock() ? instrument.stock().spread() : std::string();
}

// A price within the tolerance of an edge is not below it, so floating-point residue cannot drop
// it into the lower band.
bool isBelow(double price, double edge)
{
    return price - edge < -kTolerance;
}

// A price on an edge belongs to the band above: 0.25 under code 01 gets 0.005, while 0.249 gets
// 0.001.
double tickFromBands(const std::vector<Band>& bands, double price)
{
    for (const Band& band : bands) {
        if (isBelow(price, band.upper)) {
            return band.tick;
        }
    }
    return kDefaultTick;
}

double tickSize(const std::string& code, double price)
{
    if (code == "01") {
        return tickFromBands(kBands01, price);
    }
    if (code == "05") {
        return tickFromBands(kBands05, price);
    }
    // Code 03 has one flat tick between its ends, so it needs no band list.
    if (code == "03") {
        return (!isBelow(price, 0.5) && isBelow(price, 9999.95)) ? 0.05 : kDefaultTick;
    }
    return kDefaultTick;
}

// The ends of a code's range, where a 24-step walk also stops; a code without a table has no
// range, and its walk stops at the smallest step, so that it never reaches zero or below.
struct WalkRange
{
    double low;
    double high;
};

WalkRange walkRangeOf(const std::string& code)
{
    if (code == "01") {
        return {0.01, 9995};
    }
    if (code == "03") {
        return {0.5, 9999.95};
    }
    if (code == "05") {
        return {0.01, 9999};
    }
    return {kDefaultTick, std::numeric_limits<double>::infinity()};
}

bool hasTable(const std::string& code)
{
    return code == "01" || code == "03" || code == "05";
}

// The low end is inside the range and the high end outside it: under code 01, 0.01 is in and 9995
// is out.
bool outOfRange(const std::string& code, double price)
{
    if (!hasTable(code)) {
        return false;
    }
    const WalkRange range = walkRangeOf(code);
    return price < range.low || price >= range.high;
}

const std::vector<double>& edgesOf(const std::string& code)
{
    // Static because the function returns a reference to it.
    static const std::vector<double> kNone;
    if (code == "01") {
        return kEdges01;
    }
    if (code == "03") {
        return kEdges03;
    }
    if (code == "05") {
        return kEdges05;
    }
    return kNone;
}

bool isSehkInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    return instrument && instrument->base().exchange() == kSehk;
}

double stepOf(const std::string& code, double price, bool down)
{
    // Outside the table a step down moves nothing, while a step up still moves by the smallest
    // tick.
    if (outOfRange(code, price)) {
        return down ? 0 : kDefaultTick;
    }
    if (down) {
        // An edge within the bands' tolerance counts as the edge, so a walk that carries a tiny
        // residue still takes the band below.
        for (double edge : edgesOf(code)) {
            // Looking 0.01 lower lands in the band below: from 10 under code 01 a step down is
            // 0.01, though a step up is 0.02.
            if (std::fabs(price - edge) <= kTolerance) {
                return tickSize(code, price - 0.01);
            }
        }
    }
    return tickSize(code, price);
}

// Prices move in whole thousandths; rounding each step keeps the sum from drifting.
double roundToThousandth(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

double getHkTickSize(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price)
{
    if (!isSehkInstrument(instrument)) {
        return kDefaultTick;
    }
    return tickSize(spreadCode(*instrument), price);
}

// Judged by the spread code alone, with no exchange check; a code without a table is never out of
// range.
bool isOutOfHkSpreadRange(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price)
{
    if (!instrument) {
        return false;
    }
    return outOfRange(spreadCode(*instrument), price);
}

double getHkPriceStep(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price,
                      bool down)
{
    if (!isSehkInstrument(instrument) || !isValidPrice(price)) {
        return kDefaultTick;
    }
    return stepOf(spreadCode(*instrument), price, down);
}

double getHkPriceLimit24(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, double price,
                         bool down)
{
    if (!isSehkInstrument(instrument) || !isValidPrice(price)) {
        return price;
    }
    const std::string code = spreadCode(*instrument);
    const WalkRange range = walkRangeOf(code);
    double value = price;
    // The step is asked for anew each time: under code 01, 19.9 goes up five steps of 0.02 to 20,
    // then nineteen of 0.05 to 20.95.
    for (int i = 0; i < 24; ++i) {
        const double step = getHkPriceStep(instrument, value, down);
        value = roundToThousandth(down ? value - step : value + step);
        // A start already below the low end gets a zero step and comes back as the low end itself.
        if (down && value <= range.low) {
            return range.low;
        }
        if (!down && value >= range.high) {
            return range.high;
        }
    }
    return value;
}

}  // namespace norva::pylon::tradehelper
