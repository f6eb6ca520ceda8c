#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>

class QSettings;

namespace norva::pylon::uicore {

// An INI file read whole into memory at construction and written through on every change.
// Text is stored as UTF-8. No lock: the owner serialises its calls.
class CSettings
{
public:
    // The path is UTF-8.
    explicit CSettings(const std::string& path);
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // The cached value; otherwise the file's value or the default, which is then cached too.
    QVariant value(const QString& group, const QString& key, const QVariant& defaultValue = QVariant());
    // Stores into the cache and the file, and writes the file at once.
    void setValue(const QString& group, const QString& key, const QVariant& value);
    bool contains(const QString& group, const QString& key) const;
    // Drops the key from the cache and the file, and writes the file at once.
    void remove(const QString& group, const QString& key);
    // The keys of a group as the file and the cache hold them.
    QStringList keys(const QString& group) const;

    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
    QMap<QString, QMap<QString, QVariant>> m_cache;
};

}  // namespace norva::pylon::uicore
