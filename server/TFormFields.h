#pragma once
// The fields of a posted HTML form, decoded as a standard web server does:
// a later field of the same name replaces an earlier one.

#include <map>
#include <string>
#include <string_view>

class TFormFields
{
public:
    void Set(std::string name, std::string value);
    // Null when the form has no such field.
    const std::string* Find(const std::string& name) const;
    std::string* Find(const std::string& name);

private:
    std::map<std::string, std::string> Fields;
};

// Decodes an application/x-www-form-urlencoded body piece by piece as it
// arrives, straight into the fields: the body is never held whole beside
// its decoded form. Pieces may split anywhere, also inside "%XX". Fields are
// joined by "&", name and value split at the first "=", "+" stands for a
// blank and %XX for a byte; a "%" not followed by two hex digits stays as it
// is.
class TFormDecoder
{
public:
    void Feed(std::string_view piece);
    // The fields, once the last piece was fed.
    TFormFields Finish();

private:
    TFormFields Form;
    std::string Name, Value;
    std::string Pending; // "%" and what followed it, up to two characters
    bool InValue = false;
    bool PairStarted = false;

    void Put(char c);
    void Emit(char c) { (InValue ? Value : Name) += c; }
    void FlushPending();
    void EndPair();
};
