"""The price grid of the fixture world's instruments, as the exchanges keep it: a Hong Kong
security's step by its spread table ("01", "03", "05") and the band its price lies in, any other
instrument's its price tick. Prices are scaled by the instrument's precision, as the fixture and
the quote wire carry them; `item` is an instrument of fixtures/broker.json.
"""
import math

# The upper edge of each band (it holds the prices below the edge) and its step, in HKD.
HK_SPREAD_BANDS = {
    "01": [(0.25, 0.001), (0.5, 0.005), (10, 0.01), (20, 0.02), (100, 0.05), (200, 0.1), (500, 0.2),
           (1000, 0.5), (2000, 1), (5000, 2), (9995, 5)],
    "03": [(0.5, 0.001), (9999.95, 0.05)],
    "05": [(1, 0.001), (5, 0.002), (10, 0.005), (20, 0.01), (100, 0.02), (200, 0.05), (500, 0.1),
           (1000, 0.2), (2000, 0.5), (9999, 1)],
}


def tick_at(item, scaled):
    """The grid's step at a scaled price, scaled (at least 1)."""
    bands = HK_SPREAD_BANDS.get(item.get("spread", "")) if item["exchange"] == "SEHK" else None
    if not bands:
        return max(1, int(item.get("priceTick") or 1))
    price = scaled / 10 ** item["precision"]
    step = next((tick for upper, tick in bands if price < upper - 1e-10), 0.001)
    return max(1, round(step * 10 ** item["precision"]))


def on_grid(item, scaled, away_from=None):
    """The grid's price nearest to a scaled price (halves up, as JavaScript's Math.round), or with
    away_from the next one away from that price (as the stand-in prices a day's change)."""
    tick = tick_at(item, scaled)
    if away_from is None:
        return math.floor(scaled / tick + 0.5) * tick
    return (math.ceil(scaled / tick) if scaled >= away_from else math.floor(scaled / tick)) * tick


def text_on_grid(item, text):
    """Whether a price as a cell shows it (decimals of the instrument's precision) is on the grid."""
    try:
        scaled = round(float(text.replace(",", "")) * 10 ** item["precision"])
    except ValueError:
        return False
    return scaled % tick_at(item, scaled) == 0


US_EXCHANGES = ("NASDAQ", "NYSE", "ASE")


def shown_decimals(exchange, price, category="STOCKS", precision=3):
    """The decimals every screen reads a price with: a US stock's or fund's those of its tick at
    that price (two, four below a dollar), any other stock's three, an index's its precision."""
    if category == "INDEX":
        return precision
    if exchange in US_EXCHANGES:
        return 4 if 0 < price < 1 else 2
    return 3


def shown_price(exchange, price, category="STOCKS", precision=3):
    """A price (unscaled) as every screen reads it."""
    return "%.*f" % (shown_decimals(exchange, price, category, precision), price)


def shown_change(exchange, price, change, category="STOCKS", precision=3):
    """A change to a price, unsigned, with the decimals of the lower of the two prices it lies between."""
    base = price - change
    lower = base if 0 < base < price else price
    return "%.*f" % (shown_decimals(exchange, lower, category, precision), change)
