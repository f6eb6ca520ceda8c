#pragma once

#include <QDate>
#include <QString>

namespace norva::pylon::uicore {

// The date as eight digits yyyyMMdd; an empty text for an invalid date.
QString formatDateCompact(const QDate& date);

}  // namespace norva::pylon::uicore
