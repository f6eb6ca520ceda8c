#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::datacenter {
class IDataCenter;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::proxy {
class CProxyClient;
class CProxyQuoteClient;
}  // namespace norva::pylon::proxy

namespace norva::pylon::ui {

// What the instrument pages reach outside the UI: the business center's unless set (tests).
struct ReportPageServices
{
    std::function<std::shared_ptr<datacenter::IDataCenter>()> dataCenter;
    std::function<std::shared_ptr<proxy::CProxyQuoteClient>()> quoteProxy;
    std::function<std::shared_ptr<proxy::CProxyClient>()> proxyClient;
    // The watch-list add (done follows this request alone, on the GUI thread while receiver lives)
    // and removal; the proxy client's unless set.
    std::function<void(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, QObject* receiver,
                       std::function<void(int, QString)> done)>
        addCustomCode;
    std::function<void(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)> delCustomCode;
    // The "提示" box of a refused watch-list add; a non-modal warning box unless set.
    std::function<void(QWidget* parent, const QString& text)> warning;
    // The trade clients whose sigLoginStatus tells the order book an account was (re)loaded: the
    // socket.io and OMS clients unless set.
    std::function<std::vector<std::shared_ptr<QObject>>()> tradeClients;
};

// GUI thread, before any page is made.
void setReportPageServices(ReportPageServices services);
std::shared_ptr<datacenter::IDataCenter> reportDataCenter();
std::shared_ptr<proxy::CProxyQuoteClient> reportQuoteProxy();
std::shared_ptr<proxy::CProxyClient> reportProxyClient();
void reportAddCustomCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, QObject* receiver,
                         std::function<void(int, QString)> done);
// done follows this removal alone, on the GUI thread while receiver lives.
void reportDelCustomCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, QObject* receiver,
                         std::function<void(int, QString)> done);
void reportWarning(QWidget* parent, const QString& text);
std::vector<std::shared_ptr<QObject>> reportTradeClients();

}  // namespace norva::pylon::ui
