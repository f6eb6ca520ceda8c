/*
 * Builds dock layout nodes from XML through a replaceable reader, falling back to a node that
 * carries its source element in a document of its own. Writing and cloning that node import the
 * stored element again, so the results share no DOM nodes with it.
 */
#include "configure/user/layout_element.h"

namespace norva::pylon::uicore {

namespace {

ILayoutElement::Reader& reader()
{
    static ILayoutElement::Reader s_reader;
    return s_reader;
}

}  // namespace

ILayoutElement* ILayoutElement::createFromElement(const QDomElement& element)
{
    if (element.isNull()) {
        return nullptr;
    }
    const QString tag = element.tagName();
    if (tag != QLatin1String("Widget") && tag != QLatin1String("Container")) {
        return nullptr;
    }
    if (reader()) {
        return reader()(element);
    }
    return new CXmlLayoutElement(element);
}

void ILayoutElement::setReader(Reader newReader)
{
    reader() = std::move(newReader);
}

CXmlLayoutElement::CXmlLayoutElement(const QDomElement& element)
{
    // The deep import leaves the caller's document untouched.
    m_document.appendChild(m_document.importNode(element, true));
    bool ok = false;
    const int factor = element.attribute(QStringLiteral("factor")).toInt(&ok);
    // A missing or non-numeric factor keeps the default 1.
    if (ok) {
        m_nFactor = factor;
    }
}

void CXmlLayoutElement::write(QDomNode& parent, QDomDocument& document) const
{
    parent.appendChild(document.importNode(m_document.documentElement(), true));
}

ILayoutElement* CXmlLayoutElement::clone() const
{
    return new CXmlLayoutElement(m_document.documentElement());
}

}  // namespace norva::pylon::uicore
