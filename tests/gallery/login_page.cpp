// Page "login": the login dialog on the real services, as the start routine will run it, against
// the stand-ins of a configuration given as NORVA_GALLERY_CONFIG (a folder with config/); prints
// the controls' cells (again, then "phone_ready", each time the phone page comes up), every page
// the dialog shows ("page KIND"), the account line of the logging-in page ("headline TEXT"), on the
// QR-code page its prompt and code area ("cell qr_prompt ...", "cell qr_code ...", then "qr_ready")
// and each address it was given to
// draw ("qrcode TEXT"), the dialog's result ("login RESULT") and then the type of the last saved
// user, with 1 when its password is empty ("saved TYPE EMPTY").
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "configure/user_configure_item.h"
#include "datacenter/global_data.h"
#include "datacenter/i_data_center.h"
#include "bussiness/services/i_local_storage_center.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "gallery/gallery_pages.h"
#include "ui/uiDialog/login_new/login_dialog.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/main_input_widget.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/login_new/qrcode_login_widget.h"
#include "ui/uiDialog/login_new/welcome_widget.h"

namespace norva::gallery {

namespace {

using namespace pylon;

class CLoginPage : public IGalleryPage
{
public:
    CLoginPage()
    {
        const QByteArray folder = qgetenv("NORVA_GALLERY_CONFIG");
        if (!folder.isEmpty()) {
            cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(folder.toStdString());
        }
        auto* center = bussiness::CBussinessCenter::getInstance();
        center->Init();
        center->getLocalStorageCenter()->InitTaskQueue();
        m_pDialog = new ui::CLoginDialog(nullptr);
        auto* stack = m_pDialog->findChild<QStackedWidget*>();
        QObject::connect(stack, &QStackedWidget::currentChanged, m_pDialog, [this] {
            std::printf("page %#x\n", m_pDialog->currentPageKind());
            if (m_pDialog->currentPage() == m_pDialog->welcomePage()) {
                std::printf("headline %s\n", qPrintable(m_pDialog->welcomePage()->headline()));
            }
            std::fflush(stdout);
            if (m_pDialog->currentPage() == m_pDialog->qrPage()) {
                QTimer::singleShot(300, m_pDialog, [this] {
                    const QWidget* area = m_pDialog->qrPage()->codeArea();
                    const QPoint at = area->mapToGlobal(QPoint(0, 0));
                    const QWidget* prompt = m_pDialog->qrPage()->promptLabel();
                    const QPoint promptAt = prompt->mapToGlobal(QPoint(0, 0));
                    std::printf("cell qr_prompt %d %d %d %d\n", promptAt.x(), promptAt.y(), prompt->width(),
                                prompt->height());
                    std::printf("cell qr_code %d %d %d %d\nqr_ready\n", at.x(), at.y(), area->width(), area->height());
                    std::fflush(stdout);
                });
            }
            if (m_pDialog->currentPage() == m_pDialog->phonePage()) {
                // Laid out once shown: its cells again, in screen coordinates.
                QTimer::singleShot(300, m_pDialog, [this] {
                    const QPoint origin = m_pDialog->mapToGlobal(QPoint(0, 0));
                    for (const GalleryCell& cell : cells()) {
                        const QRect r = cell.rect.translated(origin);
                        std::printf("cell %s %d %d %d %d\n", qPrintable(cell.name), r.x(), r.y(), r.width(), r.height());
                    }
                    std::printf("phone_ready\n");
                    std::fflush(stdout);
                });
            }
        });
        QObject::connect(m_pDialog, &QDialog::finished, m_pDialog, [](int result) {
            std::printf("login %d\n", result);
            const QVector<cfg::CSavedUser> users = cfg::CConfigureMgr::getInstance()->getUserItem()->getUsers();
            if (!users.isEmpty()) {
                const cfg::CSavedUser& last = users.last();
                std::printf("saved %s %d\n", qPrintable(last.type), last.psw.isEmpty() ? 1 : 0);
            }
            std::fflush(stdout);
        });
        // The address of each new code, as the page got it to draw.
        auto* codes = new QTimer(m_pDialog);
        QObject::connect(codes, &QTimer::timeout, m_pDialog, [this, center] {
            const auto type = utils::GetMessageTypeId(std::make_shared<datacenter::QRCodeInfo>());
            const auto list = center->getDataCenter()->getGlobalData()->getDataListAs<datacenter::QRCodeInfo>(type);
            const QString url = list.empty() ? QString() : QString::fromStdString(list.back()->qrcode_url());
            if (!url.isEmpty() && url != m_strLastCode) {
                m_strLastCode = url;
                std::printf("qrcode %s\n", qPrintable(url));
                std::fflush(stdout);
            }
        });
        codes->start(50);
    }
    ~CLoginPage() override { delete m_pDialog; }

    QWidget* widget() override { return m_pDialog; }

    QVector<GalleryCell> cells() const override
    {
        const ui::CMainInputWidget* phone = m_pDialog->phonePage();
        const auto at = [this](const QWidget* widget) {
            return QRect(widget->mapTo(m_pDialog, QPoint(0, 0)), widget->size());
        };
        return {
            {QStringLiteral("phone"), at(phone->phoneBox())},
            {QStringLiteral("region"), at(phone->regionBox())},
            {QStringLiteral("password"), at(phone->passwordField())},
            {QStringLiteral("agreement"), at(phone->agreementBox())},
            {QStringLiteral("login"), at(phone->loginButton())},
            {QStringLiteral("personal"), at(m_pDialog->accountKindButton(0))},
            {QStringLiteral("enterprise"), at(m_pDialog->accountKindButton(1))},
            {QStringLiteral("tab_phone"), at(m_pDialog->tabButton(ui::login::IdTabPhone))},
            {QStringLiteral("tab_sms"), at(m_pDialog->tabButton(ui::login::IdTabSms))},
            {QStringLiteral("tab_email"), at(m_pDialog->tabButton(ui::login::IdTabEmail))},
            {QStringLiteral("tab_qr"), at(m_pDialog->tabButton(ui::login::IdTabQr))},
        };
    }

private:
    ui::CLoginDialog* m_pDialog;
    QString m_strLastCode;
};

}  // namespace

IGalleryPage* createLoginPage()
{
    return new CLoginPage;
}

}  // namespace norva::gallery
