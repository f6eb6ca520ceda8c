#include "core/UiCore/utils/settings.h"

#include <QSet>
#include <QSettings>

namespace norva::pylon::uicore {

CSettings::CSettings(const std::string& path)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    m_settings = std::make_unique<QSettings>(QString::fromStdString(path), QSettings::IniFormat);
    m_settings->setIniCodec("UTF-8");
    const QStringList groups = m_settings->childGroups();
    for (const QString& group : groups) {
        m_settings->beginGroup(group);
        const QStringList keys = m_settings->childKeys();
        for (const QString& key : keys) {
            m_cache[group][key] = m_settings->value(key);
        }
        m_settings->endGroup();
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
    m_settings->beginGroup(group);
    const QVariant result = m_settings->value(key, defaultValue);
    m_settings->endGroup();
    m_cache[group][key] = result;
    return result;
}

void CSettings::setValue(const QString& group, const QString& key, const QVariant& value)
{
    m_cache[group][key] = value;
    m_settings->beginGroup(group);
    m_settings->setValue(key, value);
    m_settings->endGroup();
    m_settings->sync();
}

bool CSettings::contains(const QString& group, const QString& key) const
{
    auto groupIt = m_cache.constFind(group);
    if (groupIt != m_cache.constEnd() && groupIt->contains(key)) {
        return true;
    }
    m_settings->beginGroup(group);
    const bool found = m_settings->contains(key);
    m_settings->endGroup();
    return found;
}

void CSettings::remove(const QString& group, const QString& key)
{
    auto groupIt = m_cache.find(group);
    if (groupIt != m_cache.end()) {
        groupIt->remove(key);
    }
    m_settings->beginGroup(group);
    m_settings->remove(key);
    m_settings->endGroup();
    m_settings->sync();
}

QStringList CSettings::keys(const QString& group) const
{
    m_settings->beginGroup(group);
    QStringList result = m_settings->childKeys();
    m_settings->endGroup();
    auto groupIt = m_cache.constFind(group);
    if (groupIt != m_cache.constEnd()) {
        const QSet<QString> known(result.begin(), result.end());
        for (auto it = groupIt->constBegin(); it != groupIt->constEnd(); ++it) {
            if (!known.contains(it.key())) {
                result.append(it.key());
            }
        }
    }
    return result;
}

QString CSettings::fileName() const
{
    return m_settings->fileName();
}

}  // namespace norva::pylon::uicore
