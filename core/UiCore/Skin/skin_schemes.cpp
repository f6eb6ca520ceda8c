#include "core/UiCore/Skin/skin_schemes.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <functional>

#include "common/log/norva_log.h"

namespace norva::pylon::uicore {

namespace {

// Integers read from empty or non-numeric text are 0.
int toInt(const QString& text)
{
    return text.trimmed().toInt();
}

// A painter takes what a font leaves unset from its widget's font, which is the application font
// (fully hinted), while font metrics measure the font as it stands: a skin font measured to fit a
// width was painted wider and wrapped its last character away. The skin fonts carry the
// application font's rendering themselves, so measuring and painting see one font.
QFont withApplicationRendering(const QFont& font)
{
    const QFont application = QGuiApplication::font();
    QFont rendered = font.resolve(application);
    rendered.setHintingPreference(application.hintingPreference());
    rendered.setStyleStrategy(application.styleStrategy());
    return rendered;
}

// Reads a scheme file: the first top-level element with the scheme's tag, then its child
// elements up to the first one with another tag. False when the file gives nothing.
bool readScheme(const QString& path, const QString& rootTag, const QString& entryTag, QString& name, int& id,
                const std::function<void(const QDomElement&)>& entry, QString* parseError = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDomDocument document;
    QString error;
    int line = 0;
    if (!document.setContent(&file, &error, &line)) {
        if (parseError != nullptr) {
            *parseError = QStringLiteral("line %1: %2").arg(line).arg(error);
        } else {
            NLOG_WARN << "skin file " << path.toUtf8().constData() << " line " << line << ": "
                      << error.toUtf8().constData();
        }
        return false;
    }
    QDomElement root;
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && node.toElement().tagName() == rootTag) {
            root = node.toElement();
            break;
        }
    }
    if (root.isNull()) {
        return false;
    }
    name = root.attribute(QStringLiteral("name"));
    id = toInt(root.attribute(QStringLiteral("id")));
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() != entryTag) {
            break;
        }
        entry(child);
    }
    return true;
}

// One scheme file read over its shipped default: entries the file lacks, garbles or can't give
// because it does not parse take the default's value, with one WARN naming the file and the keys.
// Without a default (empty path) the file's valid entries are taken as they are.
template <typename T>
void loadOverDefault(const QString& path, const QString& defaultPath, const QString& rootTag, const QString& entryTag,
                     QString& name, int& id, const std::function<bool(const QDomElement&, T&)>& parse,
                     std::map<QString, T>& target, bool* readAny = nullptr)
{
    std::map<QString, T> defaults;
    QString defaultName;
    int defaultId = -1;
    const bool haveDefault =
        !defaultPath.isEmpty() &&
        readScheme(defaultPath, rootTag, entryTag, defaultName, defaultId, [&](const QDomElement& element) {
            T value;
            if (parse(element, value)) {
                defaults[element.attribute(QStringLiteral("name"))] = value;
            }
        });
    std::map<QString, T> found;
    QStringList garbled;
    QString fileName;
    int fileId = -1;
    QString parseError;
    const bool read = readScheme(
        path, rootTag, entryTag, fileName, fileId,
        [&](const QDomElement& element) {
            T value;
            const QString key = element.attribute(QStringLiteral("name"));
            if (parse(element, value)) {
                found[key] = value;
            } else {
                garbled.append(key);
            }
        },
        haveDefault ? &parseError : nullptr);
    if (read) {
        name = fileName;
        id = fileId;
    } else if (haveDefault) {
        name = defaultName;
        id = defaultId;
    }
    if (readAny != nullptr) {
        *readAny = read || haveDefault;
    }
    QStringList fallen;
    for (const auto& [key, value] : defaults) {
        if (found.find(key) == found.end()) {
            target[key] = value;
            fallen.append(key);
        }
    }
    for (const auto& [key, value] : found) {
        target[key] = value;
    }
    if (!haveDefault) {
        if (!garbled.isEmpty()) {
            NLOG_WARN << "skin file " << path.toUtf8().constData() << ": unreadable values skipped for "
                      << garbled.join(QStringLiteral(", ")).toUtf8().constData();
        }
        return;
    }
    if (!read) {
        NLOG_WARN << "skin file " << path.toUtf8().constData() << " gives nothing"
                  << (parseError.isEmpty() ? QString() : QStringLiteral(" (") + parseError + QStringLiteral(")"))
                         .toUtf8()
                         .constData()
                  << "; the shipped default is used for every key of it";
    } else if (!fallen.isEmpty()) {
        NLOG_WARN << "skin file " << path.toUtf8().constData() << " lacks or garbles "
                  << fallen.join(QStringLiteral(", ")).toUtf8().constData() << "; the shipped default is used for them";
    }
}

// "r,g,b" or "r,g,b,a", each 0 to 255.
bool parseColor(const QDomElement& element, QColor& color)
{
    const QStringList parts = element.text().split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 4) {
        return false;
    }
    int rgba[4] = {0, 0, 0, 255};
    for (int i = 0; i < parts.size(); ++i) {
        rgba[i] = toInt(parts.at(i));
        if (rgba[i] < 0 || rgba[i] > 255) {
            color = QColor();
            return false;
        }
    }
    color = QColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

// A whole number of pixels in a sane range; anything else is a damaged value.
bool parseSize(const QDomElement& element, int& size)
{
    bool ok = false;
    size = element.text().trimmed().toInt(&ok);
    return ok && size >= -10000 && size <= 10000;
}

}  // namespace

void CColorMgr::load(const QString& path, const QString& defaultPath)
{
    std::map<QString, QColor> loaded;
    const std::function<bool(const QDomElement&, QColor&)> parse = [&loaded, &defaultPath](const QDomElement& element,
                                                                                          QColor& color) {
        const bool ok = parseColor(element, color);
        if (!ok && defaultPath.isEmpty() && color.spec() == QColor::Invalid) {
            // Without a default a value out of range stays an invalid colour, as before.
            loaded[element.attribute(QStringLiteral("name"))] = QColor();
        }
        return ok;
    };
    loadOverDefault(path, defaultPath, QStringLiteral("colorscheme"), QStringLiteral("color"), m_strName, m_nId, parse,
                    loaded);
    // Assigned in place: references handed out before see the new value.
    for (const auto& [key, value] : loaded) {
        m_colors[key] = value;
    }
}

const QColor& CColorMgr::color(const QString& key) const
{
    const auto it = m_colors.find(key);
    return it == m_colors.end() ? m_fallback : it->second;
}

void CFontMgr::load(const QString& path, const QString& defaultPath)
{
    const std::function<bool(const QDomElement&, QFont&)> parse = [](const QDomElement& element, QFont& out) {
        const QString family = element.attribute(QStringLiteral("family"));
        QFont font(family, -1, toInt(element.attribute(QStringLiteral("weight"))),
                   toInt(element.attribute(QStringLiteral("italic"))) != 0);
        font.setUnderline(toInt(element.attribute(QStringLiteral("underline"))) != 0);
        const int pixelSize = toInt(element.attribute(QStringLiteral("size")));
        if (pixelSize > 0) {
            font.setPixelSize(pixelSize);
        }
        out = withApplicationRendering(font);
        return true;
    };
    bool read = false;
    loadOverDefault(path, defaultPath, QStringLiteral("fontscheme"), QStringLiteral("font"), m_strName, m_nId, parse,
                    m_fonts, &read);
    if (!read) {
        return;
    }
    const QString largeKey = QStringLiteral("fnt_default_large");
    if (const auto it = m_fonts.find(largeKey); it != m_fonts.end()) {
        m_defaultFont = it->second;
    } else if (const auto reg = m_registered.find(largeKey); reg != m_registered.end()) {
        m_defaultFont = reg->second;
    }
}

const QFont& CFontMgr::font(const QString& key) const
{
    if (const auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    if (const auto it = m_registered.find(key); it != m_registered.end()) {
        return it->second;
    }
    return m_defaultFont;
}

QString CFontMgr::fontKey(const QFont& font)
{
    const QString key = QStringLiteral("%1,%2,%3,%4,%5")
                            .arg(font.family())
                            .arg(font.weight())
                            .arg(font.pixelSize())
                            .arg(font.style() == QFont::StyleNormal ? 0 : 1)
                            .arg(font.underline() ? 1 : 0);
    m_registered[key] = font;
    return key;
}

const QFont& CFontMgr::registerFont(const QFont& font)
{
    return m_registered[fontKey(font)];
}

void CSizeMgr::load(const QString& path, const QString& defaultPath)
{
    std::function<bool(const QDomElement&, int&)> parse = [](const QDomElement& element, int& size) {
        return parseSize(element, size);
    };
    if (defaultPath.isEmpty()) {
        // An override file keeps the old reading: text that is no number is 0.
        parse = [](const QDomElement& element, int& size) {
            size = toInt(element.text());
            return true;
        };
    }
    loadOverDefault(path, defaultPath, QStringLiteral("sizescheme"), QStringLiteral("size"), m_strName, m_nId, parse,
                    m_sizes);
}

int CSizeMgr::size(const QString& key) const
{
    const auto it = m_sizes.find(key);
    return it == m_sizes.end() ? m_fallback : it->second;
}

void CImageMgr::loadFolder(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList();
    for (const QFileInfo& entry : entries) {
        if (entry.isFile() && entry.suffix().toLower() == QLatin1String("png")) {
            m_paths[entry.fileName().section(QLatin1Char('.'), 0, 0)] = entry.absoluteFilePath();
        }
    }
    for (auto& [key, pixmap] : m_cache) {
        const auto path = m_paths.find(key);
        pixmap = path == m_paths.end() ? QPixmap() : QPixmap(path->second);
    }
}

const QPixmap& CImageMgr::pixmap(const QString& key)
{
    if (const auto it = m_cache.find(key); it != m_cache.end()) {
        return it->second;
    }
    const auto path = m_paths.find(key);
    if (path == m_paths.end()) {
        return m_empty;
    }
    return m_cache.emplace(key, QPixmap(path->second)).first->second;
}

QString CImageMgr::imageUrl(const QString& key) const
{
    const auto path = m_paths.find(key);
    const QString relative = path == m_paths.end() ? QString() : QDir::current().relativeFilePath(path->second);
    return QStringLiteral("url(%1)").arg(relative);
}

}  // namespace norva::pylon::uicore
