/*
 * Connects the page channel's signals to the process's single web popup: open a page, close it,
 * open a PDF. The popup is the context of each connection, so all of them end when the popup or
 * the channel is destroyed.
 */
#include "ui/uiDialog/web/web_popup_owner.h"

#include "bussiness/bussiness_center.h"
#include "common/log/norva_log.h"
#include "common/utils/singleton_t.h"
#include "ui/common/h5helper.h"
#include "ui/uiDialog/web/nvWebDlg.h"

namespace norva::pylon::ui {

// Call once per pair: a second call adds a second set of connections, and each request would then
// run twice.
void serveWebRequests(CNvWebPopup* popup, CH5Helper* helper)
{
    QObject::connect(helper, &CH5Helper::sigNotfiyStartNvWeb, popup,
                     [popup](QString url, QString title, QString theme, quint64 connection, QString origin) {
                         Q_UNUSED(theme);
                         NLOG_DEBUG << " title:" << title << " connection " << connection << " of " << origin;
                         // Checked before the popup is touched, so an ignored request leaves its
                         // current page and title as they were.
                         if (!isWebAddress(QUrl(url))) {
                             NLOG_WARN << " page request of scheme \"" << QUrl(url).scheme() << "\" ignored";
                             return;
                         }
                         popup->setTitle(title);
                         popup->openUrl(url);
                         // Qt applies a changed modality only at the next show, so it is set while
                         // the popup is hidden; a visible one just loads the new address.
                         if (!popup->isVisible()) {
                             // Modal for the user, without a nested event loop under the channel.
                             popup->setWindowModality(Qt::ApplicationModal);
                             popup->show();
                         }
                         popup->raise();
                         popup->activateWindow();
                     });
    QObject::connect(helper, &CH5Helper::sigCloseWeb, popup, &CNvWebPopup::closeWeb);
    QObject::connect(helper, &CH5Helper::sigNotfiyOpenPdf, popup,
                     [popup](QString url, QString title, bool bAuth, quint64 connection, QString origin) {
                         NLOG_DEBUG << " title:" << title << " bAuth:" << bAuth << " connection "
                                    << connection << " of " << origin;
                         popup->openPdfUrl(url, title);
                     });
}

CNvWebPopup* createWebPopup()
{
    auto* popup = utils::CSingletonT<CNvWebPopup>::getInstance();
    const auto helper =
        std::dynamic_pointer_cast<CH5Helper>(bussiness::CBussinessCenter::getInstance()->getH5Helper());
    // Null when there is no channel or it is of another type; the popup is still returned.
    if (helper) {
        serveWebRequests(popup, helper.get());
    } else {
        NLOG_WARN << " no page channel: the popup serves no page requests";
    }
    return popup;
}

}  // namespace norva::pylon::ui
