#pragma once

#include <QPixmap>
#include <QString>

#include "core/UiCore/Widgets/base_dialog.h"

namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The account-opening QR code ("立即开户"): the mainland address for a phone number beginning with
// "86", the Hong Kong one otherwise; chosen once, for the user logged in when it is built. Close
// ends it with 101. GUI thread.
class CQRCodeDialog : public uicore::CCustomDialog
{
    Q_OBJECT

public:
    explicit CQRCodeDialog(QWidget* parent = nullptr);

    // The configured address for a phone number's prefix.
    static QString openAccountAddress(const QString& premobile);
    const QString& address() const { return m_strAddress; }
    const QPixmap& qrImage() const { return m_qrImage; }
    QPoint qrImagePos() const;

    void retranslateUi() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    uicore::CSimpleTextWidget* m_pHeading = nullptr;
    uicore::CSimpleTextWidget* m_pSubLine = nullptr;
    QPixmap m_qrImage;
    uicore::CPushButton* m_pClose = nullptr;
    uicore::CWidgetList* m_pList = nullptr;
    QString m_strAddress;
};

}  // namespace norva::pylon::ui
