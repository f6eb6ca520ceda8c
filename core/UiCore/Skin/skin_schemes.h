#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <map>

namespace norva::pylon::uicore {

// The colour scheme of a theme: "colorscheme" files of "color" entries "r,g,b[,a]".
// Entries are never removed; a reload assigns in place, so kept references see it. GUI thread.
class CColorMgr
{
public:
    virtual ~CColorMgr() = default;

    // Adds the file's entries; a file that cannot be read or parsed changes nothing. With a
    // default file (the shipped scheme), every key of it that the file lacks, garbles or can't
    // give takes the default's value, with one WARN naming the file and the keys.
    void load(const QString& path, const QString& defaultPath = QString());
    // The invalid fallback colour for a missing key.
    const QColor& color(const QString& key) const;

    const QString& schemeName() const { return m_strName; }
    int schemeId() const { return m_nId; }

private:
    QString m_strName;
    int m_nId = -1;
    std::map<QString, QColor> m_colors;
    QColor m_fallback;
};

// The font scheme: "fontscheme" files of "font" entries (family, pixel size, weight, italic,
// underline), and fonts registered by widgets under their font key. GUI thread.
class CFontMgr
{
public:
    virtual ~CFontMgr() = default;

    // As CColorMgr::load.
    void load(const QString& path, const QString& defaultPath = QString());
    // The scheme's font, else a registered one of that font key, else the default font.
    const QFont& font(const QString& key) const;
    const QFont& registerFont(const QFont& font);
    QString fontKey(const QFont& font);

    const QString& schemeName() const { return m_strName; }
    int schemeId() const { return m_nId; }

private:
    QString m_strName;
    int m_nId = -1;
    std::map<QString, QFont> m_fonts;
    QFont m_defaultFont;
    std::map<QString, QFont> m_registered;
};

// The size scheme: "sizescheme" files of "size" entries in pixels. GUI thread.
class CSizeMgr
{
public:
    virtual ~CSizeMgr() = default;

    // As CColorMgr::load; with a default, a value that is no whole number is garbled.
    void load(const QString& path, const QString& defaultPath = QString());
    // 0 for a missing key.
    int size(const QString& key) const;

    const QString& schemeName() const { return m_strName; }
    int schemeId() const { return m_nId; }

private:
    QString m_strName;
    int m_nId = -1;
    std::map<QString, int> m_sizes;
    int m_fallback = 0;
};

// The PNG images of a theme folder by base name, decoded on first use. GUI thread.
class CImageMgr
{
public:
    virtual ~CImageMgr() = default;

    // Takes the folder's PNG files (not recursive). Images already handed out are decoded again
    // in place from their path, so the references that widgets keep stay valid.
    void loadFolder(const QString& folder);
    // The empty 0x0 pixmap for a missing key; a file that fails to decode stays a null pixmap.
    const QPixmap& pixmap(const QString& key);
    // "url(path)" with the path relative to the current folder; "url()" for a missing key.
    QString imageUrl(const QString& key) const;

private:
    std::map<QString, QPixmap> m_cache;
    std::map<QString, QString> m_paths;
    QPixmap m_empty;
};

}  // namespace norva::pylon::uicore
