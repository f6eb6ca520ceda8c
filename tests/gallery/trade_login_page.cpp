// Page "trade-login": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG (a folder with config/), then shows the
// trade-account login form of the futures accounts as a panel would, acting as its owner: the
// trade clients' statuses go into its tip. For the end-to-end script it prints "login <status>",
// "form ready <account>" with the cells, "sent 5000000 w <id>" when the form sent a login,
// "close w <id>" for 5000001 and "trade status <oms|sio> <code>" for every status of a trade client.
#include <QTimer>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

constexpr int kFormId = 999;

void printCell(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

class CTradeLoginPage : public CBaseWidget, public IGalleryPage
{
public:
    CTradeLoginPage() : CBaseWidget(QStringLiteral("gallery_trade_login"), false)
    {
        paintGalleryBackground(this, QSize(440, 340));
        startGalleryServices();
        loginFixtureUser(this, [this] {
            if (m_pForm == nullptr) {
                showForm();
            }
        });
    }

    QWidget* widget() override { return this; }
    QVector<GalleryCell> cells() const override { return {}; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == msg::MsgLoginFormFinished || code == msg::MsgFormClose) {
            std::printf("%s w %u\n", code == msg::MsgLoginFormFinished ? "sent 5000000" : "close", w);
            std::fflush(stdout);
            return true;
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    void showForm()
    {
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        // The owner's part: the trade clients report to it, it tells the form.
        const auto report = [this](const char* client) {
            return [this, client](pylon::bussiness::EInitAccStatus status, const QString& text) {
                std::printf("trade status %s %d\n", client, static_cast<int>(status));
                std::fflush(stdout);
                if (m_pForm != nullptr) {
                    m_pForm->setTipText(text);
                }
            };
        };
        if (const auto oms = center->omsTradeClient()) {
            QObject::connect(oms.get(), &pylon::oms::COmsTrdClient::sigLoginStatus, this, report("oms"));
        }
        if (const auto sio = center->zhongTaiTradeClient()) {
            QObject::connect(sio.get(), &pylon::zhongtai::CZhongTaiClient::sigLoginStatus, this, report("sio"));
        }
        m_pForm = new pylon::ui::CTradeAccountLoginWidget(kFormId, 0, this);
        m_pForm->setCloseButtonVisible(true);
        m_pForm->move(40, 30);
        m_pForm->show();
        QTimer::singleShot(300, this, [this] {
            std::printf("form ready %s %s\n", qPrintable(m_pForm->getCurrentAccount()),
                        qPrintable(m_pForm->accountBox()->currentText()));
            printCell("password", m_pForm->passwordField());
            printCell("login", m_pForm->loginButton());
            std::fflush(stdout);
        });
    }

    pylon::ui::CTradeAccountLoginWidget* m_pForm = nullptr;
};

}  // namespace

IGalleryPage* createTradeLoginPage()
{
    return new CTradeLoginPage;
}

}  // namespace norva::gallery
