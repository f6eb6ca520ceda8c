#pragma once

namespace norva::pylon::uicore {

// Any thread. On, formatNumber's FormatChineseUnits gives K from 10,000 on, M from 1,000,000 on
// and B from 1,000,000,000 on in place of 万 and 亿 (the English terminal); off by default.
void setWesternNumberUnits(bool western);

}  // namespace norva::pylon::uicore
