/*
 * Hands the quote lists the data center, quote proxy and proxy client, each from a configured
 * callback or, where that callback is empty, from the business center. The callbacks sit in one
 * static object that the setters write without a lock, so they belong before the first panel.
 */
#include "ui/uiPannel/quote/quote_panel_services.h"

#include "bussiness/bussiness_center.h"

namespace norva::pylon::ui {

namespace {

QuotePanelServices& configured()
{
    static QuotePanelServices services;
    return services;
}

}  // namespace

// Replaces the whole set, uiReady included: a check given through setQuotePanelUiReady survives
// only if that call comes after this one.
void setQuotePanelServices(QuotePanelServices services)
{
    configured() = std::move(services);
}

void setQuotePanelUiReady(std::function<bool()> ready)
{
    configured().uiReady = std::move(ready);
}

std::shared_ptr<datacenter::IDataCenter> quotePanelDataCenter()
{
    const QuotePanelServices& services = configured();
    return services.dataCenter ? services.dataCenter() : bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

std::shared_ptr<proxy::CProxyQuoteClient> quotePanelQuoteProxy()
{
    const QuotePanelServices& services = configured();
    return services.quoteProxy ? services.quoteProxy()
                               : bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
}

std::shared_ptr<proxy::CProxyClient> quotePanelProxyClient()
{
    const QuotePanelServices& services = configured();
    return services.proxyClient ? services.proxyClient() : bussiness::CBussinessCenter::getInstance()->getProxyClient();
}

bool quotePanelUiReady()
{
    const QuotePanelServices& services = configured();
    return !services.uiReady || services.uiReady();
}

}  // namespace norva::pylon::ui
