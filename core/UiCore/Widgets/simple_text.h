#pragma once

#include <QAction>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace norva::pylon::uicore {

// A menu action with an id and a text parameter, so that one slot serves a whole menu.
class CParameterAction : public QAction
{
    Q_OBJECT

public:
    CParameterAction(const QString& text, int id, const QString& parameter, QObject* parent = nullptr);

    int id() const { return m_nId; }
    const QString& parameter() const { return m_strParameter; }

signals:
    void triggered(bool checked, int id, const QString& parameter);

private slots:
    void onTriggered(bool checked);

private:
    int m_nId;
    QString m_strParameter;
};

// A text drawn with a skin colour and font that is not a widget. Colour and font point into the
// resource manager's schemes, so a skin reload changes the look without touching the object.
// GUI thread.
class CSimpleText
{
public:
    CSimpleText();
    CSimpleText(const QString& text, const QString& colorKey, const QString& fontKey);
    CSimpleText(const QString& text, const QColor* color, const QFont* font);
    virtual ~CSimpleText() = default;

    const QString& text() const { return m_strText; }
    void setText(const QString& text) { m_strText = text; }

    virtual QSize sizeHint(bool bold = false) const;
    virtual QSize tightSize(bool bold = false) const;
    // At (x, y) the baseline starts.
    virtual void draw(QPainter* painter, int x, int y, bool underline = false, bool bold = false) const;
    virtual void draw(QPainter* painter, const QRect& rect, int flags, bool underline = false, bool bold = false) const;
    virtual void draw(QPainter* painter, int x, int y, int width, int height, int flags, bool underline = false,
                      bool bold = false) const;
    // The longest prefix (at least one character) that fits the limit together with the suffix.
    virtual void elide(int limit, const QString& suffix);
    // Cut as Qt cuts elided texts: what fits of the text and an ellipsis, the ellipsis alone, or
    // nothing when not even that fits.
    void elideRight(int limit);
    // At most maxLines lines of at most limit pixels, joined by CRLF; blank lines vanish. False when
    // something was cut (the last line then ends with the suffix, when one is given).
    virtual bool wrap(int limit, int maxLines, const QString& suffix);

    // The size of a text in the font of a key, or in a font; (0, 0) for an empty text or no font.
    static QSize textSize(const QString& text, const QString& fontKey);
    static QSize textSizeForFont(const QString& text, const QFont* font);

private:
    QFont drawFont(bool underline, bool bold) const;
    int width(const QString& text) const;

    QString m_strText;
    const QColor* m_pColor = nullptr;  // not owned
    const QFont* m_pFont = nullptr;    // not owned
};

}  // namespace norva::pylon::uicore
