/*
 * Holds an INI file in two maps and rewrites the file from one of them. m_stored is what goes to
 * disk; m_cache holds what callers have read or set, and value asks it first. A change therefore
 * has to reach both maps before save, which writes m_stored alone. A Batch holds save back through
 * a counter, and the last one to end runs it if anything changed. A failed write leaves the maps
 * as they are, so the next save carries that change too.
 */
#include "core/UiCore/utils/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include "common/log/norva_log.h"
#include "platform/durable_file.h"

namespace norva::pylon::uicore {

CSettings::CSettings(const std::string& path) : m_strPath(QString::fromStdString(path))
{
    // This holds for the whole process: QSettings objects made later without a format of their own
    // use INI too.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings file(m_strPath, QSettings::IniFormat);
    // Set before the first key is read, as it decides how the text is decoded; save writes with
    // the same codec.
    file.setIniCodec("UTF-8");
    const QStringList groups = file.childGroups();
    for (const QString& group : groups) {
        file.beginGroup(group);
        const QStringList keys = file.childKeys();
        for (const QString& key : keys) {
            // The file gives numbers back as text: an int passed to setValue is a QString once the
            // file is read again, so callers should convert the QVariant.
            m_stored[group][key] = file.value(key);
        }
        file.endGroup();
    }
}

CSettings::~CSettings() = default;

QVariant CSettings::value(const QString& group, const QString& key, const QVariant& defaultValue)
{
    auto groupIt = m_cache.constFind(group);
    if (groupIt != m_cache.constEnd()) {
        auto keyIt = groupIt->constFind(key);
        if (keyIt != groupIt->constEnd()) {
            return *keyIt;
        }
    }
    // The lookup adds nothing to m_stored, so a default is never written to the file. The first
    // default sticks: asked with 1 and later with 2, a missing key gives 1 both times.
    const QVariant result = m_stored.value(group).value(key, defaultValue);
    m_cache[group][key] = result;
    return result;
}

void CSettings::setValue(const QString& group, const QString& key, const QVariant& value)
{
    m_cache[group][key] = value;
    m_stored[group][key] = value;
    save();
}

bool CSettings::contains(const QString& group, const QString& key) const
{
    auto groupIt = m_cache.constFind(group);
    // A key that was merely read counts too, since value caches its default.
    if (groupIt != m_cache.constEnd() && groupIt->contains(key)) {
        return true;
    }
    return m_stored.value(group).contains(key);
}

void CSettings::remove(const QString& group, const QString& key)
{
    auto groupIt = m_cache.find(group);
    if (groupIt != m_cache.end()) {
        // Left in the cache, the old value would still be returned by value.
        groupIt->remove(key);
    }
    auto storedIt = m_stored.find(group);
    if (storedIt != m_stored.end()) {
        storedIt->remove(key);
        if (storedIt->isEmpty()) {
            m_stored.erase(storedIt);
        }
    }
    save();
}

QStringList CSettings::keys(const QString& group) const
{
    QStringList result = m_stored.value(group).keys();
    auto groupIt = m_cache.constFind(group);
    if (groupIt != m_cache.constEnd()) {
        const QSet<QString> known(result.begin(), result.end());
        for (auto it = groupIt->constBegin(); it != groupIt->constEnd(); ++it) {
            // Stored keys come first, in sorted order, then those known to the cache alone, so no
            // key appears twice.
            if (!known.contains(it.key())) {
                result.append(it.key());
            }
        }
    }
    return result;
}

QString CSettings::fileName() const
{
    return QFileInfo(m_strPath).absoluteFilePath();
}

// QSettings writes the INI text (its own escapes and types) into a scratch file; the file itself
// is replaced durably, so a full disk keeps the previous settings.
void CSettings::save()
{
    if (m_nBatch > 0) {
        m_bDirty = true;
        return;
    }
    m_bDirty = false;
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/norva-settings-XXXXXX"));
    QByteArray text;
    if (scratch.isValid()) {
        const QString file = scratch.filePath(QStringLiteral("setting.ini"));
        {
            // The inner scope closes this writer before the text is read back.
            QSettings out(file, QSettings::IniFormat);
            out.setIniCodec("UTF-8");
            for (auto group = m_stored.constBegin(); group != m_stored.constEnd(); ++group) {
                out.beginGroup(group.key());
                for (auto it = group->constBegin(); it != group->constEnd(); ++it) {
                    out.setValue(it.key(), it.value());
                }
                out.endGroup();
            }
            // Forces the write now, so that the status checked next covers it.
            out.sync();
            if (out.status() != QSettings::NoError) {
                NLOG_ERR << "can't make the text of " << m_strPath << " in " << file;
                return;
            }
        }
        QFile made(file);
        if (made.open(QIODevice::ReadOnly)) {
            text = made.readAll();
        }
    } else {
        NLOG_ERR << "no scratch folder for " << m_strPath << ": " << scratch.errorString();
        return;
    }
    // The settings folder may not exist yet at the first save.
    QDir().mkpath(QFileInfo(m_strPath).absolutePath());
    platform::saveFileDurably(m_strPath, text);
}

}  // namespace norva::pylon::uicore
