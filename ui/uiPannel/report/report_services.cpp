/*
 * Gives the instrument pages their way out of the UI: data center, quote and proxy clients,
 * watch-list changes, a warning box and the trade clients. Every function here looks first at one
 * shared ReportPageServices; a member set there is used, an empty one falls back to the business
 * center or, for the warning, to a message box. The set is read anew on each call, so a
 * replacement works from the next call on.
 */
#include "ui/uiPannel/report/report_services.h"

#include <QCoreApplication>

#include "bussiness/bussiness_center.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/message_box.h"

namespace norva::pylon::ui {

namespace {

// Built on first use, so it does not depend on the order in which other static objects are
// initialised. No lock guards it.
ReportPageServices& configured()
{
    static ReportPageServices services;
    return services;
}

}  // namespace

void setReportPageServices(ReportPageServices services)
{
    // Replaces the whole set, not single members: what the new set leaves empty goes back to its
    // default, even if an earlier set had filled it.
    configured() = std::move(services);
}

std::shared_ptr<datacenter::IDataCenter> reportDataCenter()
{
    const ReportPageServices& services = configured();
    return services.dataCenter ? services.dataCenter() : bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

std::shared_ptr<proxy::CProxyQuoteClient> reportQuoteProxy()
{
    const ReportPageServices& services = configured();
    return services.quoteProxy ? services.quoteProxy()
                               : bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
}

std::shared_ptr<proxy::CProxyClient> reportProxyClient()
{
    const ReportPageServices& services = configured();
    return services.proxyClient ? services.proxyClient() : bussiness::CBussinessCenter::getInstance()->getProxyClient();
}

void reportAddCustomCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, QObject* receiver,
                         std::function<void(int, QString)> done)
{
    const ReportPageServices& services = configured();
    if (services.addCustomCode) {
        services.addCustomCode(instrument, receiver, std::move(done));
    } else if (const auto client = reportProxyClient()) {
        // The client gets its own copy, so later changes to the caller's object do not reach the
        // request. The instrument must not be null here. Without a client nothing is sent and done
        // is not called.
        client->AddCustomCode(std::make_shared<norva::common::InstrumentInfo>(*instrument), receiver, std::move(done));
    }
}

void reportDelCustomCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument, QObject* receiver,
                         std::function<void(int, QString)> done)
{
    const ReportPageServices& services = configured();
    if (services.delCustomCode) {
        services.delCustomCode(instrument);
    } else if (const auto client = reportProxyClient()) {
        // Posted to the business center's worker: the middle office is not waited for here.
        client->DelCustomCode(*instrument, receiver, std::move(done));
    }
}

void reportWarning(QWidget* parent, const QString& text)
{
    const ReportPageServices& services = configured();
    if (services.warning) {
        services.warning(parent, text);
        return;
    }
    // Shown without a nested event loop: the answer came from a worker, the page goes on.
    uicore::CMessageBox::warning(parent, QString(), QCoreApplication::translate("CQuoteDetailWidget", "提示"), text,
                                 uicore::CMessageBox::Ok, 0, true);
}

std::vector<std::shared_ptr<QObject>> reportTradeClients()
{
    const ReportPageServices& services = configured();
    if (services.tradeClients) {
        return services.tradeClients();
    }
    auto* center = bussiness::CBussinessCenter::getInstance();
    // Casting a null pointer gives a null one, so an entry is null when the center has no such
    // client.
    return {std::static_pointer_cast<QObject>(center->zhongTaiTradeClient()),
            std::static_pointer_cast<QObject>(center->omsTradeClient())};
}

}  // namespace norva::pylon::ui
