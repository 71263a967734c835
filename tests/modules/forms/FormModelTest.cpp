// The form model's rules: type defaults, parameters, variable names, sorting,
// tokens and when a variable is in use.

#include "TFormDocument.h"
#include "TFormTokens.h"
#include "TTextUtils.h"

#include <gtest/gtest.h>

#include "TQtPrinters.h"

// Every row gives the state expected right after SetControlType with that Type. Rows, Cols, Size
// and MaxLen are the four parameter members. An empty string in the table compares equal to an
// empty QString through QLatin1String.
TEST(DataDef, ChoosingATypeResetsTheVariableAndSetsItsDefaults)
{
    struct TCase
    {
        int Type;
        const char* Class;
        bool Required;
        int Rows, Cols, Size, MaxLen;
        const char* Default;
        const char* SelectPrompt;
    };
    // The rows differ in which defaults they set. For example, type 2 expects a 5 by 55 text area
    // with size 0, while type 1 expects size 40 and maximum length 255, the same values a fresh
    // definition has below.
    const TCase cases[] = {
        {7, "textbox", true, 0, 0, 0, 0, "", ""},
        {3, "checkbox", false, 0, 0, 0, 0, "", ""},
        {11, "date-entry", false, 0, 0, 0, 0, "", ""},
        {6, "textbox", true, 0, 0, 40, 255, "", ""},
        {8, "", false, 0, 0, 0, 0, "", ""},
        {9, "textbox", false, 0, 0, 20, 20, "", ""},
        {4, "select", false, 0, 0, 1, 0, "", "Please select"},
        {5, "select", false, 0, 0, 0, 0, "New Zealand", "Please select"},
        {10, "select", false, 0, 0, 0, 0, "NZ", "Please select"},
        {2, "textarea", false, 5, 55, 0, 0, "", ""},
        {1, "textbox", false, 0, 0, 40, 255, "", ""},
    };
    for (const TCase& c : cases) {
        TDataDef d = TDataDef::New();
        // Every member the type change should reset gets a non-default value first, so a member
        // left untouched shows up as a failure. The name and label are set so the test can check
        // that they survive.
        d.VarName = QStringLiteral("kept");
        d.VarLabel = QStringLiteral("Kept");
        d.VarIsRequired = true;
        d.VarIsRequiredPrompt = QStringLiteral("old prompt");
        d.ControlOptions = QStringLiteral("a\r\nb");
        d.DefaultValue = QStringLiteral("old");
        d.ControlRows = d.ControlCols = 9;
        d.SetControlType(c.Type);
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(d.ControlTypeId, c.Type);
        EXPECT_EQ(d.ControlClass, QLatin1String(c.Class));
        // VarIsRequired was set to true above, so for the rows expecting false the type change
        // itself must overwrite it.
        EXPECT_EQ(d.VarIsRequired, c.Required);
        EXPECT_EQ(d.VarIsRequiredPrompt, QString());
        EXPECT_EQ(d.ControlOptions, QString());
        EXPECT_EQ(d.ControlRows, c.Rows);
        EXPECT_EQ(d.ControlCols, c.Cols);
        EXPECT_EQ(d.ControlSize, c.Size);
        EXPECT_EQ(d.ControlMaxLen, c.MaxLen);
        EXPECT_EQ(d.DefaultValue, QLatin1String(c.Default));
        EXPECT_EQ(d.PleaseSelectPrompt, QLatin1String(c.SelectPrompt));
        EXPECT_EQ(d.VarName, QStringLiteral("kept"));
        EXPECT_EQ(d.VarLabel, QStringLiteral("Kept"));
    }
    // A new definition already carries the last row's defaults for type 1, and it starts unnamed
    // and not required.
    const TDataDef fresh = TDataDef::New();
    EXPECT_EQ(fresh.ControlTypeId, 1);
    EXPECT_EQ(fresh.ControlClass, QStringLiteral("textbox"));
    EXPECT_EQ(fresh.ControlSize, 40);
    EXPECT_EQ(fresh.ControlMaxLen, 255);
    EXPECT_FALSE(fresh.VarIsRequired);
    EXPECT_TRUE(fresh.VarName.isEmpty());
}

TEST(DataDef, TheParameterBoxesWriteTheMembersOfTheType)
{
    TDataDef d = TDataDef::New();
    // On type 1 the first parameter box writes ControlSize and the second writes ControlMaxLen.
    d.SetParam(1, 30);
    d.SetParam(2, 100);
    EXPECT_EQ(d.ControlSize, 30);
    EXPECT_EQ(d.ControlMaxLen, 100);
    // After switching to type 2 the same two boxes write rows and columns, and the size reads 0
    // because the type change reset it, as in the table.
    d.SetControlType(2);
    d.SetParam(1, 7);
    d.SetParam(2, 70);
    EXPECT_EQ(d.ControlRows, 7);
    EXPECT_EQ(d.ControlCols, 70);
    EXPECT_EQ(d.ControlSize, 0);
    d.SetControlType(4);
    d.SetParam(2, 99); // a select has no second parameter
    // The ignored write leaves the member at 0, and Param(2) reads 0 for this type.
    EXPECT_EQ(d.ControlMaxLen, 0);
    EXPECT_EQ(d.Param(2), 0);
    EXPECT_EQ(ControlTypeInfo(4).Param1Label, QStringLiteral("Size"));
    EXPECT_EQ(ControlTypeInfo(2).Param2Label, QStringLiteral("Columns"));
    EXPECT_EQ(ControlTypeInfo(1).Param2Label, QStringLiteral("Maximum Length"));
    // The joined captions, alphabetical here, pin both the set of types and the order in which
    // ControlTypes returns them.
    QStringList captions;
    for (const TControlTypeInfo& t : ControlTypes())
        captions << t.Caption;
    EXPECT_EQ(captions.join(QLatin1Char(',')),
              QStringLiteral("Captcha Box,Check Box,Date Entry,Email Address Box,None,Password Box,Select,"
                             "Select Country,Select Country Code,Text Area,Text Box"));
}

TEST(DataDef, NamesAreCleanedAsVariableNames)
{
    // Each pair is input and expected identifier. "1st Name" loses its leading digit and turns the
    // space into an underscore. "Your  E-Mail" turns two spaces into one underscore and drops the
    // hyphen. Doubled underscores collapse, the dot is kept, and non-ASCII letters are dropped.
    const QPair<const char*, const char*> cases[] = {
        {"1st Name", "st_name"},
        {"Your  E-Mail", "your_email"},
        {"ab__c", "ab_c"},
        {"x.y", "x.y"},
        {"12", "2"},
        {"Ünïcode", "ncode"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Identifier(QLatin1String(c.first)), QString::fromUtf8(c.second)) << c.first;
}

TEST(FormDocument, VariablesSortByNameAndANewOneComesFirst)
{
    TFormDocument form;
    // Names go in out of order, with one capitalised.
    for (const char* name : {"zeta", "Alpha", "beta"}) {
        TDataDef d = TDataDef::New();
        d.VarName = QLatin1String(name);
        form.Defs.append(d);
    }
    // Sort(0) is expected to return where the definition at index 0 ends up. "zeta" moves from 0
    // to 2 once the list reads Alpha, beta, zeta.
    EXPECT_EQ(form.Sort(0), 2);
    EXPECT_EQ(form.Defs[0].VarName, QStringLiteral("Alpha"));
    // AddNew inserts at index 0 and clears Empty, which shifts beta from 1 to 2. IndexOf finds it
    // as "BETA", so the lookup ignores case, and an absent name gives -1.
    EXPECT_EQ(form.AddNew(), 0);
    EXPECT_FALSE(form.Empty);
    EXPECT_EQ(form.IndexOf(QStringLiteral("BETA")), 2);
    EXPECT_EQ(form.IndexOf(QStringLiteral("gamma")), -1);
}

TEST(FormTokens, TokensAreWrittenAsTheWebsiteReadsThem)
{
    // Variable tokens take the form {$name.part}, with the part in lower case.
    EXPECT_EQ(TFormTokens::Variable(QStringLiteral("email"), TVarPart::Label),
              QStringLiteral("{$email.label}"));
    EXPECT_EQ(TFormTokens::Variable(QStringLiteral("email"), TVarPart::Control),
              QStringLiteral("{$email.control}"));
    EXPECT_EQ(TFormTokens::Variable(QStringLiteral("email"), TVarPart::Value),
              QStringLiteral("{$email.value}"));
    // ComponentNamed returns a component with its default properties. Component writes them after
    // the name as "; key=value", and empty values stay in as "image=".
    const TFormComponent submit = TFormTokens::ComponentNamed(QStringLiteral("submit"));
    EXPECT_EQ(submit.Title, QStringLiteral("Submit Properties"));
    EXPECT_EQ(TFormTokens::Component(submit.Name, submit.Properties),
              QStringLiteral("{$submit; name=submit; css_class=submit; caption=Submit}"));
    const TFormComponent image = TFormTokens::ComponentNamed(QStringLiteral("image_submit"));
    EXPECT_EQ(TFormTokens::Component(image.Name, image.Properties),
              QStringLiteral("{$image_submit; name=image_submit; css_class=image_submit; image=; title=}"));
    // The key is the caption in lower case, with the space turned into an underscore.
    EXPECT_EQ(TFormTokens::PropertyKey(QStringLiteral("CSS Class")), QStringLiteral("css_class"));

    auto names = [](const QList<TFormComponent>& list) {
        QStringList n;
        for (const TFormComponent& c : list)
            n << c.Name;
        return n.join(QLatin1Char(','));
    };
    // The first flag adds submit, image_submit and captcha_image. The second adds shop_cart_grid,
    // which comes first when both are on. With neither flag the list is empty.
    EXPECT_EQ(names(TFormTokens::Components(true, true)),
              QStringLiteral("shop_cart_grid,submit,image_submit,captcha_image"));
    EXPECT_EQ(names(TFormTokens::Components(true, false)),
              QStringLiteral("submit,image_submit,captcha_image"));
    EXPECT_EQ(names(TFormTokens::Components(false, true)), QStringLiteral("shop_cart_grid"));
    EXPECT_EQ(names(TFormTokens::Components(false, false)), QString());
}

TEST(FormTokens, AVariableIsInUseWhereverItsNameFollowsTheTokenStart)
{
    TFormDocument form;
    form.Record.RspPageTemplate = QStringLiteral("<p>{$name_full.value}</p>");
    // "name" is in use because "{$name_full" begins with "{$name". "full" is not in use because it
    // never directly follows "{$".
    EXPECT_TRUE(TFormTokens::InUse(QStringLiteral("name"), form)) << "through the longer name";
    EXPECT_TRUE(TFormTokens::InUse(QStringLiteral("name_full"), form));
    EXPECT_FALSE(TFormTokens::InUse(QStringLiteral("full"), form));
    EXPECT_FALSE(TFormTokens::InUse(QString(), form)) << "a new variable can always go";
    form.Record.RspPageTemplate.clear();
    // The vendor e-mail template is searched as well, and a token nested inside another brace
    // expression still counts.
    form.Record.VendEmailTemplate = QStringLiteral("{upper({$email.value})}");
    EXPECT_TRUE(TFormTokens::InUse(QStringLiteral("email"), form));
}
