#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

#include "configure/user/layout_element.h"

namespace norva::pylon::uicore {

// One tab of a stored tab set: the panel key and the panel's own parameter text.
class CLayoutPage
{
public:
    CLayoutPage() = default;
    CLayoutPage(const QString& id, const QString& param) : m_strId(id), m_strParam(param) {}
    CLayoutPage(const CLayoutPage&) = default;
    CLayoutPage& operator=(const CLayoutPage&) = default;
    virtual ~CLayoutPage() = default;

    QString m_strId;
    QString m_strParam;
};

// "Container": children side by side (orientation 1) or stacked (2). Owns its children; a slot
// is null where the XML held a node that is not a layout element. GUI thread.
class CLayoutContainer : public ILayoutElement
{
public:
    CLayoutContainer() = default;
    CLayoutContainer(const CLayoutContainer&) = delete;
    CLayoutContainer& operator=(const CLayoutContainer&) = delete;
    ~CLayoutContainer() override;

    // A new container owned by the caller; never null.
    static CLayoutContainer* fromElement(const QDomElement& element);
    // The factor is written as at least 1: the root's has no effect, and a stored 0 or less
    // would reopen the container as a fixed size.
    void write(QDomNode& parent, QDomDocument& document) const override;
    ILayoutElement* clone() const override;

    int m_nOrientation = 1;
    QList<ILayoutElement*> m_children;
};

// "Widget": one tab set. The factor is written as stored, so a fixed size survives.
class CLayoutWidget : public ILayoutElement
{
public:
    // A new widget owned by the caller; every "Page" below the element counts, at any depth.
    static CLayoutWidget* fromElement(const QDomElement& element);
    void write(QDomNode& parent, QDomDocument& document) const override;
    ILayoutElement* clone() const override;

    QList<CLayoutPage> m_pages;
};

// Makes ILayoutElement::createFromElement build these classes instead of keeping the XML.
// GUI thread, before the user layout file is read.
void registerLayoutReader();

}  // namespace norva::pylon::uicore
