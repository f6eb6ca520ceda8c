/*
 * Tells the trade client's own time-out from other order errors and words the tip a new order's
 * card then shows.
 */
#include "ui/uiPannel/trade/common/unanswered_order.h"

#include "base_msg_def.pb.h"
#include "ui/uiPannel/trade/common/panel_logined_base.h"

namespace norva::pylon::ui {

std::optional<CUnansweredOrderTip> unansweredOrderTip(const data::IMessagePtr& error)
{
    // A null error, or one of another message type, casts to null and gives no tip.
    const auto failure = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error);
    if (!failure || failure->err_id() != static_cast<uint64_t>(norva::base::ERR_TIMEOUT)) {
        return std::nullopt;
    }
    return CUnansweredOrderTip{CPanelLoginedBase::tr("委托结果未知！"), CPanelLoginedBase::tr("系统警告"),
                               QStringLiteral("img_global_msg_dialog_warning")};
}

QString unansweredOrderDetail(const QString& words)
{
    const QString stop = QStringLiteral("。");
    // Empty words stay empty, so no lone stop appears.
    return words.isEmpty() || words.endsWith(stop) ? words : words + stop;
}

}  // namespace norva::pylon::ui
