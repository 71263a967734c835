#include "TFormFields.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

TFormFields TFormFields::FromUrlEncoded(std::string_view body)
{
    TFormFields form;
    std::size_t from = 0;
    while (from <= body.size()) {
        std::size_t end = body.find('&', from);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view pair = body.substr(from, end - from);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            if (eq == std::string_view::npos)
                form.Set(Unescape(pair), std::string());
            else
                form.Set(Unescape(pair.substr(0, eq)), Unescape(pair.substr(eq + 1)));
        }
        from = end + 1;
    }
    return form;
}

void TFormFields::Set(std::string name, std::string value)
{
    Fields[std::move(name)] = std::move(value);
}

const std::string* TFormFields::Find(const std::string& name) const
{
    const auto it = Fields.find(name);
    return it == Fields.end() ? nullptr : &it->second;
}
