#pragma once

// QString arguments of log statements, copied as UTF-8 text. Included by norva_log.h in code built
// against Qt Core.

#include <QByteArray>
#include <QString>

#include "common/log/norva_log.h"

namespace norva::logutils {

inline LogLine& operator<<(LogLine& line, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return line.appendText(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

inline LogLine& operator<<(LogLine&& line, const QString& text)
{
    return line << text;
}

inline LogLine& operator<<(LogLine& line, const QByteArray& bytes)
{
    return line.appendText(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline LogLine& operator<<(LogLine&& line, const QByteArray& bytes)
{
    return line << bytes;
}

}  // namespace norva::logutils
