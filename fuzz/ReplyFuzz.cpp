// Any bytes as a reply: the parser either reads rows or raises EReplyError;
// it never crashes, hangs or reads out of bounds.

#include "TReplyParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TRemoteDataSet rows;
    try {
        ParseReply(std::string_view(reinterpret_cast<const char*>(data), size), rows);
        for (rows.First(); !rows.Eof(); rows.Next())
            rows.ToXml();
    } catch (const EReplyError&) {
    }
    return 0;
}
