#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

namespace norva::test {

// One notch of the wheel with the pointer over `under` at `at` (its coordinates), as Qt hands on
// a pointer's wheel (an event sent by hand reaches one widget only): first the focus to the nearest
// widget under the pointer that takes it by the wheel, then the event from `under` up its parents
// until one takes it. True when one did. delta -120 turns towards the trader (down).
inline bool turnWheel(QWidget* under, QPoint at, int delta = -120)
{
    const QPoint global = under->mapToGlobal(at);
    for (QWidget* w = under; w != nullptr; w = w->parentWidget()) {
        if (w->isEnabled() && w->rect().contains(w->mapFromGlobal(global)) && w->focusPolicy() == Qt::WheelFocus) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow()) {
            break;
        }
    }
    for (QWidget* w = under; w != nullptr; w = w->parentWidget()) {
        QWheelEvent wheel(w->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        wheel.ignore();
        if (QApplication::sendEvent(w, &wheel) && wheel.isAccepted()) {
            return true;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return false;
}

// Every drop-down and number field shown and enabled under `root`, each passed over by a notch
// down and two up with the focus on `elsewhere` (the chart, another field): how many were passed
// over, and which of them the wheel changed (their current texts before and after).
struct PassingWheel
{
    int passed = 0;
    QStringList changed;
};

inline PassingWheel passWheelOver(QWidget* root, QWidget* elsewhere)
{
    PassingWheel result;
    QList<QWidget*> controls;
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        controls << box;
    }
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        // A drop-down's own edit is the drop-down's.
        if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) {
            controls << edit;
        }
    }
    const auto shown = [](QWidget* control) {
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            return box->currentText();
        }
        return static_cast<QLineEdit*>(control)->text();
    };
    for (QWidget* control : controls) {
        if (!control->isVisible() || !control->isEnabled() || control->width() < 4) {
            continue;
        }
        elsewhere->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        const QString before = shown(control);
        const QPoint at(control->width() / 2, control->height() / 2);
        ++result.passed;
        // Down, then up twice: a choice at either end would move one way.
        for (const int delta : {-120, 120, 120}) {
            turnWheel(control, at, delta);
            QApplication::processEvents();
            if (shown(control) != before) {
                result.changed << QStringLiteral("%1 %2: %3 -> %4")
                                      .arg(QString::fromLatin1(control->metaObject()->className()),
                                           control->objectName(), before, shown(control));
                break;
            }
        }
    }
    return result;
}

}  // namespace norva::test
