#pragma once

#include <QString>
#include <QUrl>

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::ui {

// The addresses the stock page and its news list open. Each value is set as one query item, so a
// name holding "&", "=", "#" or "+" stays one intact value; an address that is neither https nor
// (loopback or allowed) plain http gives an empty URL.

// Whether an address may be opened: https, or http where the configuration lets it.
bool pageAddressAllowed(const QUrl& url, bool allowPlainHttp);
// base + "stocklist" with symbol_zh-hans, symbol_zh-hant, symbol_id, theme, lang, preferences.
QUrl diagnosisUrl(const QString& base, const norva::common::InstrumentInfo& instrument, const QString& lang,
                  const QString& preferences, bool allowPlainHttp);
// base + "details" with informationId.
QUrl newsArticleUrl(const QString& base, const QString& informationId, bool allowPlainHttp);

}  // namespace norva::pylon::ui
