#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

// A test main for windows of the room screen: the class `TwoScreens` runs on the two-screen offscreen
// platform (tests/fixtures/screens.json), the class `OneScreen` with its missing-projector checks on a
// single screen. CTest runs the executable once in each configuration, so nothing is skipped.
#define ARV_TEST_MAIN_BY_SCREENS(TwoScreens, OneScreen)                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        if (QGuiApplication::screens().size() > 1) {                                                                   \
            TwoScreens tc;                                                                                             \
            return QTest::qExec(&tc, argc, argv);                                                                      \
        }                                                                                                              \
        OneScreen tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
