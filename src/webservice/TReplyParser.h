#pragma once
// Reads a data web-service reply (data/rows/row/field, values hex-coded
// Windows-1252 text) into a remote data set in one pass over the text.
//
// It is a strict XML reader for what a reply may hold: the declaration,
// comments and processing instructions, elements with attributes, text with
// the predefined and numeric references, and CDATA sections. A document type
// declaration is refused, so no entity is ever defined or expanded. Anything
// malformed raises EReplyError and leaves the target set untouched.

#include "TRemoteDataSet.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class EReplyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Replaces the rows of `into` with the reply's rows (cursor on the first)
// only when the whole reply was read. The set keeps the reply text.
void ParseReply(std::shared_ptr<const std::string> reply, TRemoteDataSet& into);
void ParseReply(std::string_view reply, TRemoteDataSet& into);
