// The main of every test program: the programs' own application object on
// the offscreen platform (set by CTest) so that window tests run without a
// display, then GoogleTest. A test during which an exception escaped a slot
// and reached the application's guard fails the run: that would have been a
// crash before the guard, and is a command left half done now.

#include "TGuardedApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class TGuardWatch : public ::testing::EmptyTestEventListener
{
public:
    bool Escaped = false;

private:
    int Before = 0;

    void OnTestStart(const ::testing::TestInfo&) override { Before = TGuardedApplication::Caught(); }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (TGuardedApplication::Caught() == Before)
            return;
        Escaped = true;
        std::fprintf(
            stderr, "FAILED: %s.%s: an exception left a slot and reached the application's guard: %s\n",
            info.test_suite_name(), info.name(), TGuardedApplication::LastCaught().toUtf8().constData());
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    auto* watch = new TGuardWatch;
    ::testing::UnitTest::GetInstance()->listeners().Append(watch); // owned by GoogleTest
    const int result = RUN_ALL_TESTS();
    return result != 0 || watch->Escaped ? 1 : 0;
}
