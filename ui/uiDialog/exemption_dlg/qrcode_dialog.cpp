/*
 * Builds the QR picture once in the constructor and paints it from m_qrImage afterwards. The
 * address depends on the logged-in user's phone prefix and the system configuration; without a
 * login or a configuration it stays empty, and the dialog shows its texts with no code. On paint
 * and resize the base dialog does its part first, then this class draws the picture and places the
 * text list and the close button.
 */
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"

#include <QPainter>
#include <QResizeEvent>

#include "bussiness/bussiness_center.h"
#include "client_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiComponent/qrcode/qrcode_pixmap.h"

namespace norva::pylon::ui {

QString CQRCodeDialog::openAccountAddress(const QString& premobile)
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    if (system == nullptr) {
        return QString();
    }
    // Only the leading characters count: "86" and "8613" take the mainland address, "+86" and
    // "852" the Hong Kong one.
    return QString::fromStdString(premobile.startsWith(QLatin1String("86")) ? system->getInternalQrcodeOpenAccount()
                                                                            : system->getHkQrcodeOpenAccount());
}

CQRCodeDialog::CQRCodeDialog(QWidget* parent) : uicore::CCustomDialog(4, 38, "img_rqcode_bg", 70, 80, 300, 320, parent)
{
    auto dataCenter = dialogCenter()->getDataCenter();
    auto user = dataCenter ? dataCenter->getUserData(std::string()) : nullptr;
    if (user && user->getLoginToken()) {
        const auto profile = user->getAccountInfo();
        // A missing profile counts as an empty number, which lacks the prefix and so selects the
        // Hong Kong address.
        m_strAddress = openAccountAddress(profile ? QString::fromStdString(profile->premobile()) : QString());
    }
    // The image is drawn from the address's UTF-8 bytes; an empty address draws none.
    m_qrImage = m_strAddress.isEmpty() ? QPixmap() : qrCodePixmap(m_strAddress, 160);

    m_pList = new uicore::CWidgetList(2, this);
    m_pList->setMargins(0, 0, 0, 0);
    m_pList->addSpacing(90);
    m_pHeading = new uicore::CSimpleTextWidget(QString(), m_pList);
    m_pHeading->setFontKey("fnt_21_bold");
    m_pHeading->setColorKey("clr_default_black");
    m_pSubLine = new uicore::CSimpleTextWidget(QString(), m_pList);
    m_pSubLine->setColorKey("clr_default_light_gray");
    m_pSubLine->setFontKey("fnt_14");
    // Both text widgets must exist by now, because retranslateUi() writes to them.
    retranslateUi();
    m_pList->addWidget(m_pHeading, 1, true);
    m_pList->addWidget(m_pSubLine, 1, true);
    // resizeEvent() stretches the list over the whole dialog, so it has to let the mouse through
    // to the dialog beneath.
    m_pList->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_pClose = new uicore::CPushButton(QStringLiteral("btn_close_rqcode_dlg"), 4, CmdClose, this);
    m_pClose->setFocusPolicy(Qt::NoFocus);
    m_pClose->raise();
}

void CQRCodeDialog::retranslateUi()
{
    m_pHeading->setText(tr("立即开户"));
    m_pSubLine->setText(tr("扫描二维码进入开户流程"));
}

QPoint CQRCodeDialog::qrImagePos() const
{
    auto* res = uicore::CUIResMgr::getInstance();
    const int left = qMax(0, res->size("siz_qrcode_left_space"));
    const int top = qMax(0, res->size("siz_qrcode_top_space"));
    // With a border of 1, a title of 30 and spaces of 10 and 20, the picture starts at (11, 51). A
    // negative space from the skin counts as 0.
    return QPoint(borderWidth() + left, borderWidth() + titleHeight() + top);
}

void CQRCodeDialog::paintEvent(QPaintEvent* event)
{
    uicore::CCustomDialog::paintEvent(event);
    if (!m_qrImage.isNull()) {
        QPainter painter(this);
        // Drawn after the base class has painted, so the dialog background cannot cover the code.
        painter.drawPixmap(qrImagePos(), m_qrImage);
    }
}

void CQRCodeDialog::resizeEvent(QResizeEvent* event)
{
    uicore::CCustomDialog::resizeEvent(event);
    m_pList->setGeometry(rect());
    m_pClose->move(width() - borderWidth() - m_pClose->width(), 3);
}

}  // namespace norva::pylon::ui
