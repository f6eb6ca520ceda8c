#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::uicore {

QString formatDateCompact(const QDate& date)
{
    if (!date.isValid()) {
        return QString();
    }
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

}  // namespace norva::pylon::uicore
