// The framing of the file-upload messages: the fixed-width header, the
// phases a file of any size is sent in, and reading a message back.

#include "TUploadMessage.h"

#include <gtest/gtest.h>

namespace {

// Builds the run of spaces that right-aligns a number in its header field.
std::string Spaces(std::size_t n)
{
    return std::string(n, ' ');
}

TEST(UploadMessage, HeaderIsPhaseThenThreeRightAlignedFieldsThenPathThenData)
{
    std::string m;
    AppendUploadMessage(m, TUploadPhase::First, 7, "images/a.jpg", "xyz");
    // The header is 61 characters: the phase digit, then host id, path length and data length,
    // each right-aligned in 20 characters (19 spaces before "7", 18 before the path's length 12).
    // The path and the data follow with no separator.
    EXPECT_EQ(m, "2" + Spaces(19) + "7" + Spaces(18) + "12" + Spaces(19) + "3" + "images/a.jpg" + "xyz");

    // The closing message carries no data whatever it is given.
    std::string closing;
    AppendUploadMessage(closing, TUploadPhase::Closing, 123456, "files/b", "ignored");
    // 123456 fills six of its field's 20 characters, so 14 spaces come before it, and the data
    // length is written as 0.
    EXPECT_EQ(closing, "4" + Spaces(14) + "123456" + Spaces(19) + "7" + Spaces(19) + "0" + "files/b");

    // Every byte value travels unchanged, and the buffer is appended to.
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    std::string appended = "kept";
    AppendUploadMessage(appended, TUploadPhase::Further, 1, "images/c", bytes);
    EXPECT_EQ(appended.substr(0, 4), "kept");
    EXPECT_EQ(appended.substr(4 + UploadHeaderLength, 8), "images/c");
    EXPECT_EQ(appended.substr(4 + UploadHeaderLength + 8), bytes);
    // The data length field starts at 41 (phase 1 + host id 20 + path length 20), so 256 bytes is
    // written as 17 spaces and "256".
    EXPECT_EQ(appended.substr(4 + 41, 20), Spaces(17) + "256");
}

TEST(UploadMessage, FilesAreCutIntoPartsOfAtMost499001Bytes)
{
    // 1200000 is two full parts of 499001 plus 201998, and an empty file has no parts at all.
    const struct
    {
        std::uint64_t Size;
        std::vector<std::size_t> Parts;
    } cases[] = {
        {0, {}}, {1, {1}}, {499001, {499001}}, {499002, {499001, 1}}, {1200000, {499001, 499001, 201998}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UploadSegmentSizes(c.Size), c.Parts) << c.Size;
}

TEST(UploadMessage, ReadsBackWhatWasBuiltAndNamesWhatIsWrong)
{
    std::string m;
    // A negative host id, a path with a space and data holding NUL, CR and LF check that fields
    // are found by their widths and lengths, not by separators.
    AppendUploadMessage(m, TUploadPhase::Further, -3, "images/a b.jpg", std::string("\0\r\n", 3));
    TUploadMessageView v;
    ASSERT_EQ(ParseUploadMessage(m, v), "");
    EXPECT_EQ(v.Phase, TUploadPhase::Further);
    EXPECT_EQ(v.HostId, -3);
    EXPECT_EQ(v.RemotePath, "images/a b.jpg");
    EXPECT_EQ(v.Data, std::string_view("\0\r\n", 3));

    // The first 41 characters of a valid header: phase 2, host id 1, path length 1.
    const std::string head = "2" + Spaces(19) + "1" + Spaces(19) + "1";
    const struct
    {
        std::string Message;
        const char* Says;
    } bad[] = {
        {"", "shorter than its header"},
        {"1" + Spaces(60), "unknown phase"},
        {"2" + Spaces(60), "host id"},
        {"2" + Spaces(19) + "1" + Spaces(20) + Spaces(20), "path length"},
        {head + Spaces(18) + "+1" + "ab", "data length"},
        {head + Spaces(19) + "2" + "ab", "not the path and data lengths"},
        {head + Spaces(19) + "0", "not the path and data lengths"},
        {"4" + Spaces(19) + "1" + Spaces(19) + "1" + Spaces(19) + "1" + "ab",
         "closing upload message carries data"},
    };
    // Each problem is matched by a phrase it contains, so the rest of its wording may change.
    for (const auto& c : bad) {
        const std::string problem = ParseUploadMessage(c.Message, v);
        EXPECT_NE(problem.find(c.Says), std::string::npos) << c.Message << " -> " << problem;
    }
    std::string big;
    // Building puts no limit on the data; only reading refuses a part one byte over
    // UploadChunkSize.
    AppendUploadMessage(big, TUploadPhase::First, 1, "images/a", std::string(UploadChunkSize + 1, 'x'));
    EXPECT_NE(ParseUploadMessage(big, v).find("more than 499001"), std::string::npos);
}

} // namespace
