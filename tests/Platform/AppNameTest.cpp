#include "Platform/AppName.h"

#include <QFile>
#include <gmock/gmock.h>

// The desktop starts the program, shows its icon and groups its window by these.
TEST(AppName, TheDesktopEntryCallsTheProgramByItsTechnicalName)
{
    QFile entry(TESTS_SOURCE_DIR "/../packaging/" + AppName::technical + ".desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QStringList keys;
    for (const QString &line : QString::fromUtf8(entry.readAll()).split('\n')) {
        if (line.section('=', 1).section(' ', 0, 0) == AppName::technical)
            keys << line.section('=', 0, 0);
    }
    EXPECT_THAT(keys, testing::UnorderedElementsAre("Name", "Exec", "Icon", "StartupWMClass"));
}
