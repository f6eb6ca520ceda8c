#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Matching Chinese names by the initial letters of their pinyin ("ZG" for a name read zhong guo).
// The byte strings are GBK, the narrow encoding the letter table is laid out in. The letter cache
// is filled once and only read afterwards, so every function here runs on any thread.
namespace norva::pylon::uicore {

// The GBK bytes of a text, for the functions below. The one conversion the table filters, the
// filter popup and the smart keyboard share (the system's own 8-bit encoding is UTF-8 here, with
// which no Chinese character would give a letter). A character GBK lacks becomes a space, which the
// initials skip. Any thread.
QByteArray toPinyinLocal8Bit(const QString& text);

// The initial letters of one character: u its UTF-16 code unit, gbCode its two GB bytes as
// first * 256 + second. Empty for characters without a letter. Any thread.
QByteArray getPinyinLetters(char16_t u, int gbCode);

// Every string of initials of a GBK text; empty when no character gives a letter. With language 1
// (traditional Chinese) the text is first mapped to simplified characters, whose codes the table
// covers. The form without a language reads the saved user's language setting. Any thread.
QList<QByteArray> getPinyinInitials(const QByteArray& text, int language);
QList<QByteArray> getPinyinInitials(const QByteArray& text);

// True when the keyword (byte-exact, callers upper-case it) occurs in one of the text's strings of
// initials; false when the text gives none, even for an empty keyword. Any thread.
bool matchPinyinInitials(const QByteArray& text, const QByteArray& keyword, int language);
bool matchPinyinInitials(const QByteArray& text, const QByteArray& keyword);

}  // namespace norva::pylon::uicore
