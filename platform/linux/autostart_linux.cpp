#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace norva::platform {

namespace {

QString configHome()
{
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(QFile::decodeName(xdg))) {
        return QFile::decodeName(xdg);
    }
    return QDir::homePath() + QStringLiteral("/.config");
}

// Exec takes a quoted argument with ", `, $ and \ escaped by a backslash; the desktop file's
// string rules then double every backslash once more.
QString quotedExec(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted.replace('\\', QStringLiteral("\\\\"));
    return '"' + quoted + '"';
}

// Keeps a line break in the name from adding keys to the entry.
QString singleLine(QString text)
{
    text.replace('\n', ' ').replace('\r', ' ');
    return text;
}

}  // namespace

QString autostartEntryPath(const QString& name)
{
    return configHome() + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
}

bool setAutostart(const QString& name, const QString& executablePath, bool enabled, QString* error)
{
    const QString path = autostartEntryPath(name);
    if (!enabled) {
        if (!QFileInfo::exists(path) || QFile::remove(path)) {
            return true;
        }
        if (error != nullptr) {
            *error = QStringLiteral("can't remove ") + path;
        }
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error != nullptr) {
            *error = QStringLiteral("can't create the folder of ") + path;
        }
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error != nullptr) {
            *error = QStringLiteral("can't write ") + path + ": " + file.errorString();
        }
        return false;
    }
    const QString absolute = QFileInfo(executablePath).absoluteFilePath();
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + singleLine(name) +
                         QStringLiteral("\nExec=") + singleLine(quotedExec(absolute)) +
                         QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    file.write(text.toUtf8());
    if (!file.commit()) {
        if (error != nullptr) {
            *error = QStringLiteral("can't write ") + path + ": " + file.errorString();
        }
        return false;
    }
    return true;
}

bool isAutostartEnabled(const QString& name)
{
    return QFileInfo::exists(autostartEntryPath(name));
}

}  // namespace norva::platform
