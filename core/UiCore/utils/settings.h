#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>

namespace norva::pylon::uicore {

// An INI file read whole into memory at construction and written through on every change: the
// whole file is replaced durably (a full disk keeps the previous file and is reported once).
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

    // Changes made while one lives are written once, when the last one ends: a list of keys is
    // one durable write, not one per key.
    class Batch
    {
    public:
        explicit Batch(CSettings& settings) : m_settings(settings) { ++m_settings.m_nBatch; }
        ~Batch()
        {
            if (--m_settings.m_nBatch == 0 && m_settings.m_bDirty) {
                m_settings.save();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CSettings& m_settings;
    };

private:
    void save();

    QString m_strPath;
    int m_nBatch = 0;
    bool m_bDirty = false;
    QMap<QString, QMap<QString, QVariant>> m_stored;  // what the file holds
    QMap<QString, QMap<QString, QVariant>> m_cache;   // read values, defaults included
};

}  // namespace norva::pylon::uicore
