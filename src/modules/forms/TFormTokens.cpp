/*
 * Builds the "{$...}" tokens the designer inserts into templates and checks whether a variable's
 * tokens appear in a form. The component catalogue is a fixed list inside this file. Components
 * filters it for each design, and ComponentNamed looks an entry up by name for its properties
 * dialog.
 */
#include "TFormTokens.h"

#include "TFormDocument.h"

QString TFormTokens::Variable(const QString& name, TVarPart part)
{
    // The array is indexed by the enum's value, so its order must match TVarPart's: Label,
    // Control, Value.
    static const char* const parts[] = {".label", ".control", ".value"};
    return QStringLiteral("{$") + name + QLatin1String(parts[static_cast<int>(part)]) + QLatin1Char('}');
}

QString TFormTokens::PropertyKey(const QString& caption)
{
    // "CSS Class" becomes "css_class". Only blanks are replaced; every other character passes into
    // the key unchanged.
    return caption.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString TFormTokens::Component(const QString& component, const QList<QPair<QString, QString>>& properties)
{
    QString token = QStringLiteral("{$") + component;
    for (const auto& p : properties)
        token += QStringLiteral("; ") + PropertyKey(p.first) + QLatin1Char('=') + p.second;
    return token + QLatin1Char('}');
}

namespace {

const QList<TFormComponent>& AllComponents()
{
    // The captcha's Name property defaults to "captcha_img", not to its component name
    // "captcha_image".
    static const QList<TFormComponent> all = {
        {QStringLiteral("shop_cart_grid"),
         QStringLiteral("Grid Properties"),
         {{QStringLiteral("Name"), QStringLiteral("shop_cart_grid")},
          {QStringLiteral("CSS Class"), QStringLiteral("shop_cart_grid")}}},
        {QStringLiteral("submit"),
         QStringLiteral("Submit Properties"),
         {{QStringLiteral("Name"), QStringLiteral("submit")},
          {QStringLiteral("CSS Class"), QStringLiteral("submit")},
          {QStringLiteral("Caption"), QStringLiteral("Submit")}}},
        {QStringLiteral("image_submit"),
         QStringLiteral("Image Submit Properties"),
         {{QStringLiteral("Name"), QStringLiteral("image_submit")},
          {QStringLiteral("CSS Class"), QStringLiteral("image_submit")},
          {QStringLiteral("Image"), QString()},
          {QStringLiteral("Title"), QString()}}},
        {QStringLiteral("captcha_image"),
         QStringLiteral("Captcha Image Properties"),
         {{QStringLiteral("Name"), QStringLiteral("captcha_img")},
          {QStringLiteral("CSS Class"), QStringLiteral("captcha_img")}}},
    };
    return all;
}

} // namespace

QList<TFormComponent> TFormTokens::Components(bool formDesign, bool shoppingCart)
{
    QList<TFormComponent> offered;
    for (const TFormComponent& c : AllComponents()) {
        const bool grid = c.Name == QLatin1String("shop_cart_grid");
        // The grid follows the cart flag alone, and every other component follows the design flag.
        // So (true, false) gives submit, image submit and captcha, and (false, true) gives the
        // grid only.
        if (grid ? shoppingCart : formDesign)
            offered.append(c);
    }
    return offered;
}

TFormComponent TFormTokens::ComponentNamed(const QString& name)
{
    for (const TFormComponent& c : AllComponents())
        if (c.Name == name)
            return c;
    // An unknown name yields a component with an empty name, an empty title and no properties.
    return {};
}

bool TFormTokens::InUse(const QString& name, const TFormDocument& form)
{
    if (name.isEmpty())
        return false; // a variable not yet named is in no token
    // Only "{$" plus the name is searched for, in every template index from 0 to TemplateCount -
    // 1.
    const QString start = QStringLiteral("{$") + name;
    for (int i = 0; i < TFormDocument::TemplateCount; ++i)
        if (form.Template(i).contains(start))
            return true;
    return false;
}
