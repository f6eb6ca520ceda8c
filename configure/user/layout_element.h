#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>

#include <functional>

namespace norva::pylon::uicore {

// A node of a window's dock layout tree as the user layout file stores it. The dock system
// registers the reader of its own element classes at start-up; until then a tree is kept as the
// XML it was read from, so loading and saving never lose it. GUI thread.
class ILayoutElement
{
public:
    using Reader = std::function<ILayoutElement*(const QDomElement&)>;

    virtual ~ILayoutElement() = default;
    // Appends the element, with its children, to the parent.
    virtual void write(QDomNode& parent, QDomDocument& document) const = 0;
    // A new deep copy owned by the caller.
    virtual ILayoutElement* clone() const = 0;

    // A new tree for an element named "Widget" or "Container", owned by the caller; null for any
    // other element, a null element included.
    static ILayoutElement* createFromElement(const QDomElement& element);
    // Replaces the reader createFromElement uses for "Widget" and "Container".
    static void setReader(Reader reader);

    int m_nFactor = 1;  // stretch factor inside the parent container
};

// A tree held as its XML: what createFromElement gives while no reader is registered.
class CXmlLayoutElement : public ILayoutElement
{
public:
    explicit CXmlLayoutElement(const QDomElement& element);
    void write(QDomNode& parent, QDomDocument& document) const override;
    ILayoutElement* clone() const override;
    QString tagName() const { return m_document.documentElement().tagName(); }

private:
    QDomDocument m_document;  // owns a copy of the element as its document element
};

}  // namespace norva::pylon::uicore
