#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "configure/saved_user_secrets.h"

namespace config_test {

// Stands in for the desktop keyring in tests of the list's own rules; the keyring itself is tested
// with a real Secret Service (saved_user_keyring_test).
class CMemoryVault : public norva::pylon::cfg::ISecretVault
{
public:
    Status load(const QString& item, QByteArray& secret) override
    {
        if (!m_bAvailable) {
            return Status::Unavailable;
        }
        if (!m_items.contains(item)) {
            return Status::NotFound;
        }
        secret = m_items.value(item);
        return Status::Ok;
    }
    bool save(const QString& item, const QByteArray& secret) override
    {
        ++m_nWrites;
        if (m_bAvailable) {
            m_items.insert(item, secret);
        }
        return m_bAvailable;
    }
    bool remove(const QString& item) override
    {
        ++m_nWrites;
        if (m_bAvailable) {
            m_items.remove(item);
        }
        return m_bAvailable;
    }

    QHash<QString, QByteArray> m_items;
    bool m_bAvailable = true;
    int m_nWrites = 0;
};

}  // namespace config_test
