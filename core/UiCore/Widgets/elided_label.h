#pragma once

#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::uicore {

// A label that gives way to its neighbours: its layout may narrow it down to nothing, and it
// shows its text cut to its width, the whole text in its tip. GUI thread.
class CElidedLabel : public CLabel
{
    Q_OBJECT

public:
    explicit CElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // The whole text; what shows is cut to the width. Hides QLabel::setText.
    void setText(const QString& text);
    const QString& fullText() const { return m_strFull; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCut();

    QString m_strFull;
};

}  // namespace norva::pylon::uicore
