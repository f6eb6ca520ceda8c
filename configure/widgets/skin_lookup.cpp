/*
 * Keeps one process-wide pair of skin lookup functions, created on first use, and answers each
 * query through it, with a fallback for a function that is empty.
 */
#include "configure/widgets/skin_lookup.h"

#include <QApplication>

namespace norva::pylon::uicore {

namespace {

SkinLookup& registered()
{
    static SkinLookup s_lookup;
    return s_lookup;
}

}  // namespace

void setSkinLookup(SkinLookup lookup)
{
    registered() = std::move(lookup);
}

QString skinColorString(const QString& key)
{
    return registered().colorString ? registered().colorString(key) : QString();
}

QFont skinFont(const QString& key)
{
    return registered().font ? registered().font(key) : QApplication::font();
}

}  // namespace norva::pylon::uicore
