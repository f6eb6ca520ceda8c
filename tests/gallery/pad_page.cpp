// Page "pad": logs the fixture user in through the facade against the stand-ins of a configuration
// given as NORVA_GALLERY_CONFIG (a folder with config/), then lays the order side pad with SEHK 00700 over a dark panel, with a button that
// deletes it. For the end-to-end script it prints "login <status>", the pad's cells once it is
// set and "pad ready", every change of the price texts as "prices <sell> | <buy> <colour>
// <colour>", each click as "msg 5 <w> <l>" and "pad deleted".
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

constexpr std::uint32_t kDeleteId = 9201;

void printCell(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

class CPadPage : public CBaseWidget, public IGalleryPage
{
public:
    CPadPage() : CBaseWidget(QStringLiteral("gallery_pad"), false)
    {
        paintGalleryBackground(this, QSize(420, 240));
        m_pDelete = new CSmallNormalButton(kDeleteId, true, 1, this);
        m_pDelete->setText(QStringLiteral("删除挂单板"));
        m_pDelete->setGeometry(20, 180, 120, 28);

        startGalleryServices();
        loginFixtureUser(this, [this] {
            if (m_pPad.isNull() && !m_bDeleted) {
                buildPad();
            }
        });

        auto* watch = new QTimer(this);
        QObject::connect(watch, &QTimer::timeout, this, [this] { printPrices(); });
        watch->start(100);
    }

    QWidget* widget() override { return this; }

    QVector<GalleryCell> cells() const override { return {{QStringLiteral("delete"), m_pDelete->geometry()}}; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == msg::MsgCommand) {
            std::printf("msg %u %u %u\n", code, w, l);
            if (w == kDeleteId && !m_pPad.isNull()) {
                delete m_pPad.data();
                m_bDeleted = true;
                std::printf("pad deleted\n");
            }
            std::fflush(stdout);
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    void buildPad()
    {
        const auto center = pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter();
        const auto contracts = center ? center->getContractData() : nullptr;
        const auto instrument = contracts ? contracts->findInstrument(norva::common::SEHK, "00700") : nullptr;
        if (!instrument) {
            std::printf("no instrument SEHK 00700\n");
            std::fflush(stdout);
            return;
        }
        m_pPad = new CCustomSellOrBuyWidget(this);
        m_pPad->move(20, 40);
        m_pPad->show();
        m_pPad->setInstrument(instrument);
        printCell("pad_sell", m_pPad->sellButton());
        printCell("pad_buy", m_pPad->buyButton());
        printCell("pad_sell_price", m_pPad->sellPriceLabel());
        printCell("pad_buy_price", m_pPad->buyPriceLabel());
        std::printf("pad ready\n");
        std::fflush(stdout);
    }

    void printPrices()
    {
        if (m_pPad.isNull()) {
            return;
        }
        const CLabel* sell = m_pPad->sellPriceLabel();
        const CLabel* buy = m_pPad->buyPriceLabel();
        const QString line = QStringLiteral("prices %1 | %2 %3 %4")
                                 .arg(sell->text(), buy->text(), sell->colorKeys().value(0), buy->colorKeys().value(0));
        if (line != m_strLast) {
            m_strLast = line;
            std::printf("%s\n", qPrintable(line));
            // The labels move as their texts change: where they are now.
            printCell("pad_sell_price", sell);
            printCell("pad_buy_price", buy);
            std::fflush(stdout);
        }
    }

    CSmallNormalButton* m_pDelete = nullptr;
    QPointer<CCustomSellOrBuyWidget> m_pPad;
    bool m_bDeleted = false;
    QString m_strLast;
};

}  // namespace

IGalleryPage* createPadPage()
{
    return new CPadPage;
}

}  // namespace norva::gallery
