/*
 * Appends one field as a col element; only the value is hex-coded, so name and type must hold no
 * markup.
 */
#include "TDataSetMarkup.h"

#include "TMime.h"

void TDataSetMarkup::Field(std::string_view name, std::string_view type, std::string_view value)
{
    Text += "<col>\r<name>";
    Text += name;
    Text += "</name>\r<type>";
    Text += type;
    Text += "</type>\r<value>";
    TMime::AppendEncoded(Text, value);
    Text += "</value>\r</col>\r";
}
