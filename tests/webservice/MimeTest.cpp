/*
 * Checks TMime's hex coding: Encode writes two lower-case digits per byte and every byte value
 * round-trips, while Decode also reads upper case but throws EMimeError on an odd length or a
 * non-hex character at any position; FieldTypeName gives a word for codes 1 to 4 and an empty one
 * otherwise.
 */
#include "TMime.h"

#include <gtest/gtest.h>

TEST(Mime, EncodesLowerCaseTwoDigitsPerByte)
{
    EXPECT_EQ(TMime::Encode(""), "");
    EXPECT_EQ(TMime::Encode("abc"), "616263");
    EXPECT_EQ(TMime::Encode(std::string("\x00\xff\x10", 3)), "00ff10");
}

TEST(Mime, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string hex = TMime::Encode(all);
    // 256 bytes at two digits each make 512 characters.
    ASSERT_EQ(hex.size(), 512u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(TMime::Decode(hex), all);
}

TEST(Mime, DecodeReadsUpperCaseDigitsAndRefusesAnythingElse)
{
    EXPECT_EQ(TMime::Decode("4A"), "J");
    EXPECT_EQ(TMime::Decode("4a"), "J");
    EXPECT_EQ(TMime::Decode(""), "");
    for (const char* bad : {"4", "616", "6 ", "zz", "6g", "0x41", "61-2"})
        EXPECT_THROW(TMime::Decode(bad), EMimeError) << bad;
}

TEST(Mime, DecodeFindsABadDigitAnywhereInALongValue)
{
    std::string hex(4096, 'a');
    // Bad digits at the start, the middle and the last position.
    for (std::size_t at : {0u, 7u, 4095u}) {
        std::string v = hex;
        v[at] = 'x';
        EXPECT_THROW(TMime::Decode(v), EMimeError) << at;
    }
}

TEST(Mime, FieldTypeWords)
{
    EXPECT_STREQ(FieldTypeName(1), "str");
    EXPECT_STREQ(FieldTypeName(2), "int");
    EXPECT_STREQ(FieldTypeName(3), "float");
    EXPECT_STREQ(FieldTypeName(4), "date");
    EXPECT_STREQ(FieldTypeName(0), "");
    EXPECT_STREQ(FieldTypeName(5), "");
}
