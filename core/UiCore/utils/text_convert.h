#pragma once

#include <QString>

#include <string>

namespace norva::pylon::uicore {

// True for well-formed UTF-8 that holds at least one byte outside ASCII.
bool isUtf8(const std::string& bytes);

// The bytes up to the first zero byte, decoded as UTF-8 when isUtf8 accepts them and otherwise
// with the system's 8-bit encoding. Any thread.
QString toQString(const std::string& bytes);

}  // namespace norva::pylon::uicore
