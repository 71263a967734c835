#pragma once
// The tokens the designer writes into a form's templates, which the website
// replaces with labels, controls, submitted values, components and
// functions.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TFormDocument;

// What a variable token stands for.
enum class TVarPart { Label, Control, Value };

// A component and the properties of its dialog.
struct TFormComponent
{
    QString Name;                              // "submit"
    QString Title;                             // "Submit Properties"
    QList<QPair<QString, QString>> Properties; // caption, initial value
};

class TFormTokens
{
public:
    // "{$name.label}", "{$name.control}", "{$name.value}".
    static QString Variable(const QString& name, TVarPart part);
    // "{$submit; name=submit; css_class=submit; caption=Submit}": each key is
    // the property's caption in lower case with blanks made "_".
    static QString Component(const QString& component, const QList<QPair<QString, QString>>& properties);
    static QString PropertyKey(const QString& caption);
    // The components a design offers: the form design has the shopping-cart
    // grid (first, with the cart module), submit, image submit and captcha;
    // the other designs the grid only.
    static QList<TFormComponent> Components(bool formDesign, bool shoppingCart);
    static TFormComponent ComponentNamed(const QString& name);

    // A variable is in use when a template holds "{$" + its name: a plain
    // search, so the tokens of a longer name that begins with it count too.
    static bool InUse(const QString& name, const TFormDocument& form);
};
