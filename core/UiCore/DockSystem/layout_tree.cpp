/*
 * Converts stored dock layouts between XML and a tree of containers and tab sets. Reading recurses
 * from an element into its children, and writing walks the same tree back into a document.
 * registerLayoutReader connects the reading side to the general layout element class, which then
 * picks the type by tag name. Containers own their children, so deleting the root frees the whole
 * tree.
 */
#include "core/UiCore/DockSystem/layout_tree.h"

#include <algorithm>

namespace norva::pylon::uicore {

namespace {

// Reading and writing share these names; changing one makes layouts stored earlier unreadable, as
// unknown tags become null slots.
const QString kContainer = QStringLiteral("Container");
const QString kWidget = QStringLiteral("Widget");
const QString kPage = QStringLiteral("Page");
const QString kFactor = QStringLiteral("factor");

// A missing attribute or one that is not a decimal integer reads 0.
int readFactor(const QDomElement& element)
{
    bool ok = false;
    const int factor = element.attribute(kFactor).toInt(&ok, 10);
    return ok ? factor : 0;
}

}  // namespace

CLayoutContainer::~CLayoutContainer()
{
    // Null slots need no check, since deleting a null pointer does nothing.
    qDeleteAll(m_children);
}

CLayoutContainer* CLayoutContainer::fromElement(const QDomElement& element)
{
    auto* container = new CLayoutContainer;
    container->m_nFactor = readFactor(element);
    // Only an exact "h" gives 1; a missing or different value gives 2, unlike the member's
    // default.
    container->m_nOrientation = element.attribute(QStringLiteral("orientation")) == QLatin1String("h") ? 1 : 2;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        ILayoutElement* slot = nullptr;
        if (!child.isNull() && child.tagName() == kWidget) {
            slot = CLayoutWidget::fromElement(child);
        } else if (!child.isNull() && child.tagName() == kContainer) {
            slot = CLayoutContainer::fromElement(child);
        }
        // Appended even when null, so slot positions match the XML's child nodes, comments and
        // text included.
        container->m_children.append(slot);
    }
    return container;
}

void CLayoutContainer::write(QDomNode& parent, QDomDocument& document) const
{
    QDomElement element = document.createElement(kContainer);
    element.setAttribute(QStringLiteral("orientation"), m_nOrientation == 1 ? QStringLiteral("h") : QStringLiteral("v"));
    for (const ILayoutElement* child : m_children) {
        // Null slots are not written, so a layout read and saved again loses its foreign nodes.
        if (child != nullptr) {
            child->write(element, document);
        }
    }
    // Factors 0 and -200 both become "1", while 3 stays "3".
    element.setAttribute(kFactor, QString::number(std::max(1, m_nFactor)));
    parent.appendChild(element);
}

ILayoutElement* CLayoutContainer::clone() const
{
    auto* copy = new CLayoutContainer;
    copy->m_nFactor = m_nFactor;
    copy->m_nOrientation = m_nOrientation;
    for (const ILayoutElement* child : m_children) {
        // The copy leaves out null slots, so its child indexes can differ from the original's.
        if (child != nullptr) {
            copy->m_children.append(child->clone());
        }
    }
    return copy;
}

CLayoutWidget* CLayoutWidget::fromElement(const QDomElement& element)
{
    auto* widget = new CLayoutWidget;
    widget->m_nFactor = readFactor(element);
    const QDomNodeList pages = element.elementsByTagName(kPage);
    for (int i = 0; i < pages.size(); ++i) {
        const QDomElement page = pages.at(i).toElement();
        // A missing attribute reads as an empty string; the page is kept all the same.
        widget->m_pages.append(CLayoutPage(page.attribute(QStringLiteral("id")), page.attribute(QStringLiteral("param"))));
    }
    return widget;
}

void CLayoutWidget::write(QDomNode& parent, QDomDocument& document) const
{
    QDomElement element = document.createElement(kWidget);
    for (const CLayoutPage& page : m_pages) {
        QDomElement pageElement = document.createElement(kPage);
        pageElement.setAttribute(QStringLiteral("id"), page.m_strId);
        pageElement.setAttribute(QStringLiteral("param"), page.m_strParam);
        element.appendChild(pageElement);
    }
    // Not raised to 1 as for containers: -200 is written as "-200" and reads back unchanged.
    element.setAttribute(kFactor, QString::number(m_nFactor));
    parent.appendChild(element);
}

ILayoutElement* CLayoutWidget::clone() const
{
    auto* copy = new CLayoutWidget;
    copy->m_nFactor = m_nFactor;
    // Pages are values, so the copy shares no nodes with the original.
    copy->m_pages = m_pages;
    return copy;
}

void registerLayoutReader()
{
    ILayoutElement::setReader([](const QDomElement& element) -> ILayoutElement* {
        if (element.tagName() == kWidget) {
            return CLayoutWidget::fromElement(element);
        }
        if (element.tagName() == kContainer) {
            return CLayoutContainer::fromElement(element);
        }
        // Any other tag is refused with null.
        return nullptr;
    });
}

}  // namespace norva::pylon::uicore
