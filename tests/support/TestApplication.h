#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

/// The application object of a test program: off screen unless NORVED_PLATFORM names a Qt platform, in China's time
/// zone, without animations, and cut off from the user's desktop.
class TestApplication {
public:
    TestApplication(int &argc, char **argv);

private:
    QTemporaryDir home_;
    std::unique_ptr<QApplication> application_;
};
