/*
 * Builds the reply by appending to one string. InRow lets BeginRow and Finish close a row left
 * open, so a caller may skip EndRow.
 */
#include "TReplyWriter.h"

#include "TMime.h"

TReplyWriter::TReplyWriter()
{
    Text = "<?xml version='1.0' standalone='yes'?>\n<data><rows>";
}

void TReplyWriter::BeginRow()
{
    if (InRow)
        EndRow();
    Text += "<row>";
    InRow = true;
}

// The same name opens and closes the element; bytes "A" become <name>41</name>.
void TReplyWriter::Field(std::string_view name, std::string_view bytes)
{
    Text += '<';
    Text += name;
    Text += '>';
    TMime::AppendEncoded(Text, bytes);
    Text += "</";
    Text += name;
    Text += '>';
}

void TReplyWriter::EndRow()
{
    Text += "</row>";
    InRow = false;
}

std::string TReplyWriter::Finish()
{
    if (InRow)
        EndRow();
    Text += "</rows></data>";
    return std::move(Text);
}
