#include "ui/uiPannel/trade/mt5/mt5_web_page_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "common/log/norva_log.h"

namespace norva::pylon::ui {

namespace {

bool copyWhenMissing(const QString& from, const QString& to)
{
    if (QFile::exists(to)) {
        return true;
    }
    if (!QFile::copy(from, to)) {
        NLOG_ERR << "cannot copy " << from.toStdString() << " to " << to.toStdString();
        return false;
    }
    // A copy keeps its source's mode (a resource's is read-only, a shipped file's is readable by
    // all): the user's copy is the user's alone, and a later update must be able to replace it.
    if (!QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        NLOG_ERR << "cannot restrict " << to.toStdString();
    }
    return true;
}

QString jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[...]" around the one literal.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

bool installMt5PageFiles(const QString& appFolder, const QString& profilesFolder)
{
    if (!QDir().mkpath(profilesFolder)) {
        NLOG_ERR << "cannot create " << profilesFolder.toStdString();
        return false;
    }
    const QString page = profilesFolder + QStringLiteral("/index.html");
    const bool havePage = copyWhenMissing(appFolder + QStringLiteral("/mt5/index.html"), page);
    copyWhenMissing(QStringLiteral(":/qtwebchannel/qwebchannel.js"), profilesFolder + QStringLiteral("/qwebchannel.js"));
    return havePage;
}

QString mt5ThemeScript(int theme, const QString& appFolder)
{
    const QString name = theme == 1 ? QStringLiteral("THEME_WHITE") : QStringLiteral("THEME_BLACK");
    return QStringLiteral("onThemesChanged(%1, %2);").arg(jsonString(name), jsonString(appFolder));
}

}  // namespace norva::pylon::ui
