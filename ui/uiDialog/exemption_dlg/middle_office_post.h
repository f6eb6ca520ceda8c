#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace norva::pylon::bussiness {
class CBussinessCenter;
}
namespace norva::pylon::proxy {
class CProxyClient;
}

namespace norva::pylon::ui {

// Runs a blocking middle-office post of the login facade on the business center's worker, so the
// GUI never waits on the server; a failure comes back to the GUI thread as the warning "提交失败"
// with the middle office's message, shown as plain text. GUI thread.
void postToMiddleOffice(const char* name, std::function<void(proxy::CProxyClient&)> post);

// The business center these dialogs use: the process's unless set (tests). GUI thread.
bussiness::CBussinessCenter* dialogCenter();
void setDialogCenter(bussiness::CBussinessCenter* center);

// Test seam: where the failure goes instead of the warning box (GUI thread); empty restores it.
void setMiddleOfficeFailureSink(std::function<void(int code, const QString& text)> sink);

}  // namespace norva::pylon::ui
