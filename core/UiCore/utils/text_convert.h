#pragma once

#include <QString>

#include <string>

namespace norva::pylon::uicore {

// True for well-formed UTF-8 that holds at least one byte outside ASCII.
bool isUtf8(const std::string& bytes);

// The bytes up to the first zero byte, decoded as UTF-8 when isUtf8 accepts them and otherwise as
// GB18030 (a superset of GBK, the narrow encoding of the servers' and files' Chinese texts).
// Any thread.
QString toQString(const std::string& bytes);

// The narrow code page of the terminal's texts (GB18030) to UTF-16 and UTF-16 to UTF-8. Both
// stop at the first zero; a null text or one that cannot be converted gives an empty text.
// Any thread.
std::u16string ansiToWide(const char* text);
std::string wideToUtf8(const char16_t* text);
// A zero-terminated narrow text (GB18030) as a QString; null gives an empty text.
QString ansiToQString(const char* text);
// The whole narrow text, zeros included, as a wide string without a leading byte-order mark;
// an undecodable text gives an empty string.
std::wstring ansiToWString(std::string text);

}  // namespace norva::pylon::uicore
