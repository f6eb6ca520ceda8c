/*
 * Keeps one maker per page kind and calls it for each page asked for, and words a failed page
 * fetch for the user.
 */
#include "ui/uiMain/page_create_factory.h"

#include <QNetworkReply>

#include "core/UiCore/Widgets/common_dialog.h"

namespace norva::pylon::ui {

QString pageFetchFailure(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const QString phrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // With an empty reason phrase, as HTTP/2 replies have, the pattern ends in a blank, which
        // trimmed() removes: "HTTP 404".
        return QStringLiteral("HTTP %1 %2").arg(status.toInt()).arg(phrase).trimmed();
    }
    return reply.errorString();
}

void CPageCreateFactory::registerPage(int kind, PageMaker maker)
{
    if (maker) {
        m_makers[kind] = std::move(maker);
    } else {
        m_makers.erase(kind);
    }
}

uicore::CCommonDialog* CPageCreateFactory::createPage(int kind, QWidget* parent) const
{
    const auto it = m_makers.find(kind);
    return it == m_makers.end() ? nullptr : it->second(parent);
}

}  // namespace norva::pylon::ui
