// Page "mt5-dialogs": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG, then the fixture world's MT5 account at the
// socket.io gateway (password NORVA_GALLERY_TRADE_PASSWORD), and opens the close dialog of the
// gateway's EURUSD position as the MT5 trade page would: the symbol held at the quote proxy as the
// page's rows hold it, the dialog on the store's quotes. For the end-to-end script it prints
// "login <status>", "trade status <code>", "position <ticket> <symbol> <volume>", the cells "bid" and
// "ask", "close ready", and "quote <bid> <ask> <bid colour> <ask colour> <OK text>" at every change.
#include <QTimer>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "ui/uiDialog/mt5_dialogs/trade_close_dlg.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;
using pylon::ui::CTradeCloseDlg;
namespace pbq = norva::quote;

constexpr int kTradeLoggedIn = 21;
const char kAccount[] = "M3001";
const char kSymbol[] = "EURUSD";

void printCell(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

// The label's text without its markup.
QString plainText(const CLabel* label)
{
    QString text = label->text();
    text.remove(QRegExp(QStringLiteral("<[^>]*>")));
    return text.isEmpty() ? QStringLiteral("-") : text;
}

class CMt5DialogsPage : public CBaseWidget, public IGalleryPage
{
public:
    CMt5DialogsPage() : CBaseWidget(QStringLiteral("gallery_mt5_dialogs"), false)
    {
        paintGalleryBackground(this, QSize(460, 520));
        startGalleryServices();
        loginFixtureUser(this, [this] {
            if (!m_bTradeLogin) {
                m_bTradeLogin = true;
                loginForexAccount();
            }
        });
        auto* watch = new QTimer(this);
        QObject::connect(watch, &QTimer::timeout, this, [this] { watchStep(); });
        watch->start(100);
    }

    ~CMt5DialogsPage() override { delete m_pDialog; }

    QWidget* widget() override { return this; }
    QVector<GalleryCell> cells() const override { return {}; }

private:
    void loginForexAccount()
    {
        const auto client = pylon::bussiness::CBussinessCenter::getInstance()->zhongTaiTradeClient();
        if (!client) {
            std::printf("no trade client\n");
            std::fflush(stdout);
            return;
        }
        QObject::connect(client.get(), &pylon::zhongtai::CZhongTaiClient::sigLoginStatus, this,
                         [this](pylon::bussiness::EInitAccStatus status, const QString&) {
                             std::printf("trade status %d\n", static_cast<int>(status));
                             std::fflush(stdout);
                             m_bForexIn = m_bForexIn || status == kTradeLoggedIn;
                         });
        client->DoMt5InitLogin(kAccount, qgetenv("NORVA_GALLERY_TRADE_PASSWORD").toStdString());
    }

    // The account's positions arrive after its login; the dialog opens on the first EURUSD one.
    void watchStep()
    {
        if (m_pDialog == nullptr) {
            if (m_bForexIn) {
                openCloseDialog();
            }
            return;
        }
        const QString line = QStringLiteral("quote %1 %2 %3 %4 %5")
                                 .arg(plainText(m_pDialog->bidLabel()), plainText(m_pDialog->askLabel()),
                                      m_pDialog->bidLabel()->colorKeys().value(0),
                                      m_pDialog->askLabel()->colorKeys().value(0), m_pDialog->okButton()->text());
        if (line != m_strLast) {
            m_strLast = line;
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        }
    }

    void openCloseDialog()
    {
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        const auto dataCenter = center->getDataCenter();
        const auto account = dataCenter ? dataCenter->getAccount(kAccount) : nullptr;
        if (!account) {
            return;
        }
        std::shared_ptr<norva::mt5::PositionRsp> found;
        for (const auto& record : account->getDataList(pylon::datacenter::recordTypeId<norva::mt5::PositionRsp>())) {
            auto position = std::dynamic_pointer_cast<norva::mt5::PositionRsp>(record);
            if (position && position->symbol() == kSymbol) {
                found = position;
                break;
            }
        }
        if (!found) {
            return;
        }
        std::printf("position %llu %s %llu\n", static_cast<unsigned long long>(found->position()),
                    found->symbol().c_str(), static_cast<unsigned long long>(found->volume()));
        holdAtProxy();
        m_pDialog = new CTradeCloseDlg(this);
        m_pDialog->setPosition(found);
        m_pDialog->move(mapToGlobal(QPoint(40, 40)));
        m_pDialog->show();
        QTimer::singleShot(300, this, [this] {
            printCell("bid", m_pDialog->bidLabel());
            printCell("ask", m_pDialog->askLabel());
            printCell("dialog", m_pDialog);
            std::printf("close ready\n");
            std::fflush(stdout);
        });
    }

    // What the MT5 page's rows do for their symbols: basic information and snapshots at the proxy.
    void holdAtProxy()
    {
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        const auto contracts = center->getDataCenter()->getContractData();
        const auto instrument = contracts ? contracts->findInstrument(norva::common::FX, kSymbol) : nullptr;
        const auto proxy = center->getProxyQuoteClient();
        if (!instrument || !proxy) {
            std::printf("no instrument FX %s\n", kSymbol);
            std::fflush(stdout);
            return;
        }
        const int id = proxy->RegisterSubscriber("gallery_mt5_dialogs", false);
        const std::vector<std::shared_ptr<norva::common::InstrumentInfo>> list{instrument};
        proxy->Subscribe(id, {{pbq::SUB_BASIC, list}, {pbq::SUB_SNAPSHOT, list}}, pbq::SUB_WITH_MSG_DATA, nullptr,
                         true, pbq::INTRADAY);
    }

    CTradeCloseDlg* m_pDialog = nullptr;
    bool m_bTradeLogin = false;
    bool m_bForexIn = false;
    QString m_strLast;
};

}  // namespace

IGalleryPage* createMt5DialogsPage()
{
    return new CMt5DialogsPage;
}

}  // namespace norva::gallery
