// Page "trade-form": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG, logs the middle office's stock account in at the
// socket.io gateway (password NORVA_GALLERY_TRADE_PASSWORD), then shows two stock confirmation
// forms as a trade panel would: a buy of 1000 00700 whose fee the gateway estimates, and a buy of
// 150 off the lot grid that warns. For the end-to-end script it prints "login <status>", "trade
// status <code>", "form <a|b> <fee> <amount> <warning or ->" at every change, the cells "form_a",
// "form_b" and "warning_b" and "forms ready", and "sent 5000001 w <action>" for the forms' messages.
#include <QTimer>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/i_data_center.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;
using pylon::ui::CTradeFormWidget;

constexpr int kTradeLoggedIn = 21;
constexpr int kPlace = 19;
const char kAccount[] = "S2001";

void printCell(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

std::shared_ptr<norva::trade_gateway::InsertOrderReq> stockBuy(std::uint32_t vol)
{
    auto req = std::make_shared<norva::trade_gateway::InsertOrderReq>();
    req->set_account(kAccount);
    req->set_exchange(static_cast<norva::trade::common::ExchangeType>(norva::common::SEHK));
    req->set_instr_code("00700");
    req->set_direct(static_cast<norva::trade_gateway::BSDirectType>(1));
    req->set_order_type(static_cast<norva::trade_gateway::OrderTypeType>(4));
    req->set_precision(3);
    req->set_price(388400);
    req->set_vol(vol);
    req->set_time_codition(static_cast<norva::trade_gateway::TimeInForceType>(1));
    return req;
}

class CTradeFormPage : public CBaseWidget, public IGalleryPage
{
public:
    CTradeFormPage() : CBaseWidget(QStringLiteral("gallery_trade_form"), false)
    {
        paintGalleryBackground(this, QSize(700, 560));
        startGalleryServices();
        loginFixtureUser(this, [this] {
            if (m_pBuy == nullptr) {
                loginTradeAccount();
            }
        });
        auto* watch = new QTimer(this);
        QObject::connect(watch, &QTimer::timeout, this, [this] {
            printForm("a", m_pBuy, m_strBuy);
            printForm("b", m_pWarn, m_strWarn);
        });
        watch->start(100);
    }

    QWidget* widget() override { return this; }
    QVector<GalleryCell> cells() const override { return {}; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == msg::MsgFormClose) {
            std::printf("sent 5000001 w %u\n", w);
            std::fflush(stdout);
            return true;
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    void loginTradeAccount()
    {
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        const auto client = center->zhongTaiTradeClient();
        if (!client) {
            std::printf("no trade client\n");
            std::fflush(stdout);
            return;
        }
        // The forms exist before the login, as a trade panel's do: its status starts their fee feed.
        center->getDataCenter()->setCurrentAccount(std::string(kAccount));
        m_pBuy = new CTradeFormWidget(CTradeFormWidget::MarketStock, this);
        m_pBuy->move(30, 30);
        m_pWarn = new CTradeFormWidget(CTradeFormWidget::MarketStock, this);
        m_pWarn->move(370, 30);
        QObject::connect(client.get(), &pylon::zhongtai::CZhongTaiClient::sigLoginStatus, this,
                         [this](pylon::bussiness::EInitAccStatus status, const QString&) {
                             std::printf("trade status %d\n", static_cast<int>(status));
                             std::fflush(stdout);
                             if (status == kTradeLoggedIn && !m_bFilled) {
                                 m_bFilled = true;
                                 fillForms();
                             }
                         });
        client->DoStockInitLogin(kAccount, qgetenv("NORVA_GALLERY_TRADE_PASSWORD").toStdString());
    }

    void fillForms()
    {
        for (CTradeFormWidget* form : {m_pBuy, m_pWarn}) {
            form->setMarketIcon(norva::common::SEHK, norva::common::STOCKS);
        }
        m_pBuy->setOrderInfo(stockBuy(1000), true, kPlace);
        m_pWarn->setOrderInfo(stockBuy(150), true, kPlace);
        m_pBuy->show();
        m_pWarn->show();
        QTimer::singleShot(300, this, [this] {
            printCell("form_a", m_pBuy);
            printCell("form_b", m_pWarn);
            printCell("warning_b", m_pWarn->warningPanel());
            printCell("ok_a", m_pBuy->okButton());
            std::printf("forms ready\n");
            std::fflush(stdout);
        });
    }

    void printForm(const char* name, const CTradeFormWidget* form, QString& last)
    {
        if (form == nullptr || !form->isVisible()) {
            return;
        }
        const QString warning = form->warningPanel()->isVisible() ? form->warningLabel()->text() : QStringLiteral("-");
        const QString line = QStringLiteral("form %1 %2 %3 %4 %5")
                                 .arg(QString::fromLatin1(name), form->row(CTradeFormWidget::RowFee)->value(),
                                      form->row(CTradeFormWidget::RowAmount)->value(), warning,
                                      QString::number(form->height()));
        if (line != last) {
            last = line;
            std::printf("%s\n", qPrintable(line));
            if (form == m_pWarn && form->warningPanel()->isVisible()) {
                printCell("warning_b", form->warningPanel());
            }
            std::fflush(stdout);
        }
    }

    CTradeFormWidget* m_pBuy = nullptr;
    CTradeFormWidget* m_pWarn = nullptr;
    bool m_bFilled = false;
    QString m_strBuy;
    QString m_strWarn;
};

}  // namespace

IGalleryPage* createTradeFormPage()
{
    return new CTradeFormPage;
}

}  // namespace norva::gallery
