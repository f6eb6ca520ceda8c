#include "ui/uiPannel/report/quote_page_urls.h"

#include <QUrlQuery>

#include "bussiness/http_client_base/http_base.h"
#include "common_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

// The configured address with the page's name appended to its path.
QUrl withPage(const QString& base, const QString& page, bool allowPlainHttp)
{
    QUrl url(base.trimmed(), QUrl::StrictMode);
    if (!pageAddressAllowed(url, allowPlainHttp)) {
        return QUrl();
    }
    // The page name follows the configured address directly, as the configuration expects.
    url.setPath(url.path() + page);
    return url;
}

// Each value percent-encoded whole: a reserved character never opens a parameter of its own.
QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

bool pageAddressAllowed(const QUrl& url, bool allowPlainHttp)
{
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && http::PlainLinkAllowed(url.toString().toStdString(), allowPlainHttp));
}

QUrl diagnosisUrl(const QString& base, const norva::common::InstrumentInfo& instrument, const QString& lang,
                  const QString& preferences, bool allowPlainHttp)
{
    QUrl url = withPage(base, QStringLiteral("stocklist"), allowPlainHttp);
    if (url.isEmpty()) {
        return url;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("symbol_zh-hans"), encoded(QString::fromStdString(instrument.base().cn_simple_name())));
    query.addQueryItem(QStringLiteral("symbol_zh-hant"), encoded(QString::fromStdString(instrument.base().tc_simple_name())));
    query.addQueryItem(QStringLiteral("symbol_id"), encoded(QString::fromStdString(instrument.base().instr_code())));
    query.addQueryItem(QStringLiteral("theme"), QStringLiteral("dark"));
    query.addQueryItem(QStringLiteral("lang"), encoded(lang));
    query.addQueryItem(QStringLiteral("preferences"), encoded(preferences));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QUrl newsArticleUrl(const QString& base, const QString& informationId, bool allowPlainHttp)
{
    QUrl url = withPage(base, QStringLiteral("details"), allowPlainHttp);
    if (url.isEmpty()) {
        return url;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("informationId"), encoded(informationId));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

}  // namespace norva::pylon::ui
