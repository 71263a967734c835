/*
 * TFormDecoder works one character at a time through Put. Emit writes to Name until the first "="
 * and to Value after it. EndPair stores the pair at each "&" and once more in Finish. Pending
 * carries an unfinished "%" escape from one Feed call to the next, so Finish must follow the last
 * piece.
 */
#include "TFormFields.h"

#include "THexDigit.h"

void TFormDecoder::Feed(std::string_view piece)
{
    for (const char c : piece)
        Put(c);
}

void TFormDecoder::Put(char c)
{
    // The separators come first: "%" before one stays as it is.
    if (c == '&') {
        EndPair();
        return;
    }
    // Two "&" in a row store nothing, but "=x" alone still stores an empty name with the value
    // "x".
    PairStarted = true;
    // Only the first "=" splits the pair: "a=b=c" gives field a the value "b=c".
    if (c == '=' && !InValue) {
        FlushPending();
        InValue = true;
        return;
    }
    if (!Pending.empty()) {
        Pending += c;
        if (Pending.size() < 3)
            return;
        if (HexDigitValue(Pending[1]) >= 0 && HexDigitValue(Pending[2]) >= 0) {
            Emit(static_cast<char>(HexDigitValue(Pending[1]) * 16 + HexDigitValue(Pending[2])));
            Pending.clear();
            return;
        }
        // Not an escape: the "%" stands, the two after it are read again.
        const std::string again = Pending.substr(1);
        Pending.clear();
        Emit('%');
        for (const char a : again)
            Put(a);
        return;
    }
    if (c == '%')
        Pending = "%";
    else
        Emit(c == '+' ? ' ' : c);
}

void TFormDecoder::FlushPending()
{
    // An escape cut short by "=" or by the end of a pair is written out as typed: "%4&" leaves
    // "%4" in the field.
    for (const char c : Pending)
        Emit(c == '+' ? ' ' : c);
    Pending.clear();
}

void TFormDecoder::EndPair()
{
    FlushPending();
    if (PairStarted)
        Form.Set(std::move(Name), std::move(Value));
    Name.clear();
    Value.clear();
    InValue = false;
    PairStarted = false;
}

TFormFields TFormDecoder::Finish()
{
    EndPair();
    return std::move(Form);
}

void TFormFields::Set(std::string name, std::string value)
{
    Fields[std::move(name)] = std::move(value);
}

std::string* TFormFields::Find(const std::string& name)
{
    const auto it = Fields.find(name);
    return it == Fields.end() ? nullptr : &it->second;
}

const std::string* TFormFields::Find(const std::string& name) const
{
    const auto it = Fields.find(name);
    return it == Fields.end() ? nullptr : &it->second;
}
