/*
 * Holds the one registered set of cache services and converts between local date-times and their
 * fourteen-digit decimal form.
 */
#include "bussiness/localData/cache_services.h"

#include <atomic>
#include <cstdio>

namespace norva::pylon::local {

namespace {
std::shared_ptr<ICacheServices> g_services;
}

ICacheServices::~ICacheServices() = default;

void setCacheServices(std::shared_ptr<ICacheServices> services)
{
    std::atomic_store(&g_services, std::move(services));
}

std::shared_ptr<ICacheServices> cacheServices()
{
    // The caller receives its own reference, so the services stay alive while in use even if
    // another thread registers a replacement.
    return std::atomic_load(&g_services);
}

bool localDigitsToEpochMs(std::uint64_t digits, std::int64_t& epochMs)
{
    const QString text = QString::number(digits);
    // 20240131093000 has fourteen digits and passes; a bare date such as 20240131 is refused, and
    // epochMs stays untouched.
    if (text.size() != 14) {
        return false;
    }
    const QDateTime local = QDateTime::fromString(text, QStringLiteral("yyyyMMddhhmmss"));
    if (!local.isValid()) {
        return false;
    }
    epochMs = local.toMSecsSinceEpoch();
    return true;
}

std::uint64_t epochDigits(const QDateTime& local)
{
    const QDate date = local.date();
    const QTime time = local.time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", date.year(), date.month(), date.day(), time.hour(),
                  time.minute(), time.second());
    return std::strtoull(text, nullptr, 10);
}

}  // namespace norva::pylon::local
