#pragma once

// What the quote list tests share: the recording quote proxy over the test world's data center,
// with the lists' services pointed at it.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_quote_proxy.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui::test {

namespace pbq = norva::quote;

// The test world holding count SEHK stocks "00001".. and the lists' services on it; the user's HK
// right is real time.
struct ListWorld
{
    explicit ListWorld(int count)
    {
        world.setRights({{"HK_STOCK", "REAL"}, {"US_STOCK", "REAL"}, {"HK_FUTURES", "REAL"}});
        std::vector<std::shared_ptr<norva::common::InstrumentInfo>> instruments;
        for (int i = 1; i <= count; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "%05d", i);
            auto instrument = bussiness_test::makeInstrument(norva::common::SEHK, code, norva::common::STOCKS);
            instrument->mutable_base()->set_cn_simple_name("股票" + std::string(code));
            instrument->mutable_stock()->set_producttype(norva::common::ProductType(11));
            instruments.push_back(instrument);
        }
        world.m_dataCenter->getContractData()->Initialize(instruments, false);
        center = std::static_pointer_cast<datacenter::IDataCenter>(world.m_dataCenter);
        proxy = std::make_shared<norva::test::CRecordingProxy>(center, 55);
        auto c = center;
        auto p = proxy;
        tradehelper::setDataCenterProvider([c] { return c; });
        setQuotePanelServices({[c] { return c; }, [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); },
                               {}, {}});
    }
    ~ListWorld()
    {
        setQuotePanelServices({});
        tradehelper::setDataCenterProvider({});
    }

    bussiness_test::QuoteWorld world;
    std::shared_ptr<datacenter::IDataCenter> center;
    std::shared_ptr<norva::test::CRecordingProxy> proxy;
};

// The paints of a widget and of every widget inside it at the time it is made.
class CPaintCount : public QObject
{
public:
    explicit CPaintCount(QWidget* root)
    {
        root->installEventFilter(this);
        for (QWidget* child : root->findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct SeenBox
{
    QString title;
    QString text;
    bool plain;  // no label of the box renders rich text
};

// Every modal box that comes up while it lives is recorded and closed with its first button.
class CBoxCloser
{
public:
    CBoxCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<uicore::CMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            bool plain = true;
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                plain = plain && (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()));
            }
            seen.push_back({box->titleText()->text(), box->textWidget()->text(), plain});
            box->buttons().first()->click();
        });
        m_timer.start();
    }
    std::vector<SeenBox> seen;

private:
    QTimer m_timer;
};

}  // namespace norva::pylon::ui::test
