#pragma once

#include <QEvent>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace norva::pylon::uicore {

// A link in the chain through which a widget tells its ancestors what happened (codes in
// msg_codes.h). A message climbs from deliverer to deliverer until one handler answers true.
// Where data carries the sending widget it is always that widget's QObject*, so a receiver checks
// it with qobject_cast; answer slots and records are read only by the receivers their code names.
// GUI thread only.
class CMsgDeliver
{
public:
    explicit CMsgDeliver(CMsgDeliver* next = nullptr) : m_pNextDeliver(next) {}
    virtual ~CMsgDeliver() = default;

    CMsgDeliver(const CMsgDeliver&) = delete;
    CMsgDeliver& operator=(const CMsgDeliver&) = delete;

    // True when the message was handled; it then goes no further.
    virtual bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
    {
        Q_UNUSED(code);
        Q_UNUSED(w);
        Q_UNUSED(l);
        Q_UNUSED(text);
        Q_UNUSED(data);
        return false;
    }

    // Offers the message to the ancestors; the sender's own handleMsg is never called.
    void deliverMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, const QString& text, void* data);

    CMsgDeliver* nextDeliver() const { return m_pNextDeliver; }

protected:
    void setNextDeliver(CMsgDeliver* next) { m_pNextDeliver = next; }

    // The deliverer part of a widget, or null for none or a plain Qt widget.
    static CMsgDeliver* deliverOf(QWidget* widget) { return dynamic_cast<CMsgDeliver*>(widget); }

    // Clears the link of child when it points at parent.
    static void unlinkFrom(CMsgDeliver* child, const CMsgDeliver* parent)
    {
        if (child != nullptr && child->m_pNextDeliver == parent) {
            child->m_pNextDeliver = nullptr;
        }
    }

private:
    CMsgDeliver* m_pNextDeliver;  // not owned; kept valid by the Qt parent chain
};

// A Qt widget class with a deliverer part that follows the Qt parent, delivers code 0 on focus-in
// and lays one optional content widget out on every resize.
template <class Base>
class CMsgWidgetT : public Base, public CMsgDeliver
{
public:
    explicit CMsgWidgetT(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags()) : Base(parent)
    {
        setNextDeliver(deliverOf(parent));
        if (flags != Qt::WindowFlags()) {
            Base::setWindowFlags(flags);
        }
    }

    ~CMsgWidgetT() override
    {
        // The children outlive this part (the Qt base deletes them); what they deliver while they
        // go must not reach a deliverer that is already gone.
        for (QObject* child : Base::children()) {
            unlinkFrom(dynamic_cast<CMsgDeliver*>(child), this);
        }
    }

    // fill true: the content covers the widget inside the margins; false: it keeps its size and
    // is centred (a larger content overflows on both sides).
    void setContentWidget(QWidget* widget, bool fill = true, int left = 0, int top = 0, int right = 0, int bottom = 0)
    {
        m_pContentWidget = widget;
        m_bFill = fill;
        m_nLeft = left;
        m_nTop = top;
        m_nRight = right;
        m_nBottom = bottom;
        if (widget != nullptr && widget->parentWidget() != this) {
            widget->setParent(this);
        }
        layoutContent();
    }

    QWidget* contentWidget() const { return m_pContentWidget; }
    bool isShown() const { return m_bShown; }

protected:
    // A link that a later parent change keeps: for a widget that a plain Qt container adopts
    // (an item view's viewport would end the chain). The target must outlive this widget or
    // clear the link first.
    void fixNextDeliver(CMsgDeliver* next)
    {
        setNextDeliver(next);
        m_bFixedLink = true;
    }
    // Ends a fixed link: the chain follows the Qt parent again, from the present one.
    void followParent()
    {
        m_bFixedLink = false;
        setNextDeliver(deliverOf(Base::parentWidget()));
    }

    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        deliverMsg(0, 0, 0, QString(), static_cast<QObject*>(this));
    }

    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        m_bShown = true;
    }

    void hideEvent(QHideEvent* event) override
    {
        Base::hideEvent(event);
        m_bShown = false;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        layoutContent();
    }

    void changeEvent(QEvent* event) override
    {
        Base::changeEvent(event);
        if (event->type() == QEvent::ParentChange && !m_bFixedLink) {
            setNextDeliver(deliverOf(Base::parentWidget()));
        }
    }

    void layoutContent()
    {
        if (m_pContentWidget == nullptr) {
            return;
        }
        const int width = Base::width();
        const int height = Base::height();
        if (m_bFill) {
            m_pContentWidget->setGeometry(m_nLeft, m_nTop, width - m_nRight - m_nLeft, height - m_nBottom - m_nTop);
        } else {
            m_pContentWidget->move((width - m_pContentWidget->width()) / 2,
                                   (height - m_pContentWidget->height()) / 2);
        }
    }

private:
    QWidget* m_pContentWidget = nullptr;
    bool m_bShown = false;
    bool m_bFixedLink = false;
    bool m_bFill = false;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
};

}  // namespace norva::pylon::uicore
