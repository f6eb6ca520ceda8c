#pragma once

#include <functional>
#include <memory>

namespace norva::pylon::datacenter {
class IDataCenter;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::proxy {
class CProxyClient;
class CProxyQuoteClient;
}  // namespace norva::pylon::proxy

namespace norva::pylon::ui {

// What the quote lists reach outside the UI: the business center's unless set (tests, and the main
// program's UI-manager check, which lives above this library).
struct QuotePanelServices
{
    std::function<std::shared_ptr<datacenter::IDataCenter>()> dataCenter;
    std::function<std::shared_ptr<proxy::CProxyQuoteClient>()> quoteProxy;
    std::function<std::shared_ptr<proxy::CProxyClient>()> proxyClient;
    // The UI manager has finished its start-up; unset counts as finished.
    std::function<bool()> uiReady;
};

// GUI thread, before any panel is made.
void setQuotePanelServices(QuotePanelServices services);
void setQuotePanelUiReady(std::function<bool()> ready);
std::shared_ptr<datacenter::IDataCenter> quotePanelDataCenter();
std::shared_ptr<proxy::CProxyQuoteClient> quotePanelQuoteProxy();
std::shared_ptr<proxy::CProxyClient> quotePanelProxyClient();
bool quotePanelUiReady();

}  // namespace norva::pylon::ui
