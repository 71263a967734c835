# Turns the message catalogue (code TAB text, one line each, UTF-8) into a C++
# byte array, so that the programs carry the catalogue without any file beside
# them. Bytes rather than string literals: no text can break the generated code.
#   cmake -DIN=catalogue.tsv -DOUT=CatalogueData.cpp -P EmbedCatalogue.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 20 row)
string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUT}.tmp"
"// Generated from catalogue.tsv by EmbedCatalogue.cmake; edit the table, not this file.
#include <cstddef>

extern const unsigned char kCatalogueData[];
extern const std::size_t kCatalogueSize;

const unsigned char kCatalogueData[] = {
    ${bytes}0x00};
const std::size_t kCatalogueSize = ${size};
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
