// Entry point of every test executable: pins the time zone and the Qt platform unless the caller
// chose them, so local-time results and widget tests do not depend on the machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    setenv("TZ", "Asia/Hong_Kong", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tzset();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
