#include "settings_test_support.h"

#include <QTest>

namespace settings_test {

void clickWidget(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    // Past the buttons' 150 ms guard against a second click.
    QTest::qWait(170);
}

}  // namespace settings_test
