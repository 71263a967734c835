// The slowing down of password guessing, on a clock the test turns.

#include "TLoginThrottle.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class LoginThrottle : public ::testing::Test
{
protected:
    TLoginThrottle Throttle;
    TLoginThrottle::TTime Now = std::chrono::steady_clock::now();

    LoginThrottle()
    {
        Throttle.Clock = [this] { return Now; };
    }

    // The delay of an attempt's answer; -1 when it is refused unchecked.
    long long Wait(const char* login, const char* address)
    {
        const TLoginThrottle::TDecision d = Throttle.Attempt(login, address);
        return d.Refused ? -1
                         : std::chrono::duration_cast<std::chrono::milliseconds>(d.AnswerAt - Now).count();
    }
};

// Each attempt waits for its answer before the next one is made.
TEST_F(LoginThrottle, AnswersLaterAndLaterForOneNameUpToTheBound)
{
    const long long expected[] = {0, 0, 0, 500, 1000, 2000, 4000, 8000, 8000};
    for (const long long delay : expected) {
        EXPECT_EQ(Wait("demo", "10.0.0.1"), delay);
        Now += std::chrono::milliseconds(delay);
    }
    // The same name from elsewhere is slowed; other names from elsewhere are not.
    EXPECT_EQ(Wait("demo", "10.0.0.2"), 8000);
    EXPECT_EQ(Wait("editor", "10.0.0.2"), 0);
    // Nor are other names from the same address, below its own allowance.
    EXPECT_EQ(Wait("editor", "10.0.0.1"), 0);
}

TEST_F(LoginThrottle, AttemptsSentTogetherAreAnsweredOneAfterTheOther)
{
    for (int i = 0; i < 3; ++i)
        Wait("demo", "10.0.0.1");
    // All at the same moment: each waits for the one before, until the
    // bound would be passed; those are refused without being checked.
    EXPECT_EQ(Wait("demo", "10.0.0.3"), 500);
    EXPECT_EQ(Wait("demo", "10.0.0.4"), 1500);
    EXPECT_EQ(Wait("demo", "10.0.0.5"), 3500);
    EXPECT_EQ(Wait("demo", "10.0.0.6"), 7500);
    EXPECT_EQ(Wait("demo", "10.0.0.7"), -1);
    EXPECT_EQ(Wait("editor", "10.0.0.8"), 0);
}

TEST_F(LoginThrottle, AnAddressIsSlowedAfterItsOwnAllowanceForAnyName)
{
    for (int i = 0; i < TLoginThrottle::FreeFailuresPerAddress; ++i)
        EXPECT_EQ(Wait(("user" + std::to_string(i)).c_str(), "10.0.0.9"), 0) << i;
    EXPECT_EQ(Wait("someone", "10.0.0.9"), 500);
    EXPECT_EQ(Wait("someone", "10.0.0.10"), 0);
}

TEST_F(LoginThrottle, ASuccessOrAQuietWhileClearsTheName)
{
    for (int i = 0; i < 4; ++i)
        Wait("demo", "10.0.0.1");
    Throttle.Succeeded("demo", "10.0.0.1");
    EXPECT_EQ(Wait("demo", "10.0.0.1"), 0);
    for (int i = 0; i < 4; ++i)
        Wait("editor", "10.0.0.2");
    Now += TLoginThrottle::ForgetAfter + 1s;
    EXPECT_EQ(Wait("editor", "10.0.0.2"), 0);
}

} // namespace
