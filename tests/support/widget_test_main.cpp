// Entry point of the widget tests: one QApplication on the offscreen platform, the Fusion style,
// scale 1 and the probe skin, so pixel checks do not depend on the machine or on the look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>

#include "support/probe_skin.h"

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    setenv("TZ", "Asia/Hong_Kong", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "1", 1);
    unsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    tzset();
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();  // listing needs no display
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    norva::test::loadProbeSkin();
    return RUN_ALL_TESTS();
}
