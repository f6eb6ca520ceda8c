#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace norva::pylon::ui {

constexpr qint64 kAgreementPageMaxBytes = 4 * 1024 * 1024;
constexpr int kAgreementPageTimeoutMs = 30000;

// What a fetch ended with: the page as UTF-8 HTML, or why there is none.
using AgreementPageDone = std::function<void(const QString& html, const QString& failure)>;

// Fetches an agreement page without waiting: only an address agreementUrlAllowed passes, at most
// kAgreementPageMaxBytes, ended after kAgreementPageTimeoutMs. done runs once, on the GUI thread,
// unless context is gone by then. GUI thread.
void fetchAgreementPage(const QUrl& url, QObject* context, AgreementPageDone done);
// Test seam: another time limit; 0 restores kAgreementPageTimeoutMs.
void setAgreementPageTimeoutMs(int ms);

}  // namespace norva::pylon::ui
