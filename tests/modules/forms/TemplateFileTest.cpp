// Local form templates: the file format, what survives a round trip, damaged
// files, and the names a template may be saved under.

#include "TFormDocument.h"
#include "TFormTemplates.h"
#include "TMessages.h"
#include "TTemplateFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TQtPrinters.h"

namespace {

// Builds a two-field form whose values hold "=", CR LF breaks and non-Latin text, the characters
// that a key=value line format could lose or split on.
TFormDocument SampleForm()
{
    TFormDocument form;
    TDataDef notes = TDataDef::New();
    notes.SetControlType(2);
    notes.VarName = QStringLiteral("notes");
    notes.VarLabel = QStringLiteral("Notes = remarks");                     // "=" inside a value
    notes.DefaultValue = QStringLiteral("first line\r\nsecond = line\r\n"); // a text area's default
    notes.VarIsRequired = true;
    notes.VarIsRequiredPrompt = QStringLiteral("Schreiben Sie etwas, bitte – danke");
    TDataDef colour = TDataDef::New();
    colour.SetControlType(4);
    colour.VarName = QStringLiteral("colour");
    colour.VarLabel = QStringLiteral("Couleur préférée 中");
    colour.ControlOptions = QStringLiteral("Rot\r\nGrün\r\n青");
    // colour comes first, so in the read-back form Defs[1] is notes, the text area.
    form.Defs = {colour, notes};
    form.Record.FormTemplate = QStringLiteral("<p>{$colour.label} {$colour.control}</p>\r\n<p>ä = ü</p>");
    form.Record.VendEmailTemplate = QStringLiteral("{$notes.value}");
    form.Record.RspEmailTemplate = QStringLiteral("Merci €");
    form.Record.RspPageTemplate = QString();
    form.Record.VendEmailFromNameField = QStringLiteral("colour");
    form.Record.VendEmailFromAddrField = QStringLiteral("notes");
    form.Record.VendEmailHeader = QStringLiteral("Subject: a = b");
    return form;
}

} // namespace

TEST(TemplateFile, EveryValueComesBackAsWritten)
{
    const TFormDocument written = SampleForm();
    TFormDocument read;
    // ActionUrl is set before reading to show that FromBytes changes only the fields a template
    // carries and leaves the rest of the record alone.
    read.Record.ActionUrl = QStringLiteral("kept"); // not part of a template
    TTemplateFile::FromBytes(TTemplateFile::ToBytes(written), read);
    ASSERT_EQ(read.Defs.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(read.Defs[i], written.Defs[i]) << i;
    // The trailing CR LF has to survive, so the reader may not trim values.
    EXPECT_EQ(read.Defs[1].DefaultValue, QStringLiteral("first line\r\nsecond = line\r\n"));
    for (int t = 0; t < TFormDocument::TemplateCount; ++t)
        EXPECT_EQ(read.Template(t), written.Template(t)) << t;
    EXPECT_EQ(read.Record.VendEmailFromNameField, QStringLiteral("colour"));
    EXPECT_EQ(read.Record.VendEmailFromAddrField, QStringLiteral("notes"));
    EXPECT_EQ(read.Record.VendEmailHeader, QStringLiteral("Subject: a = b"));
    EXPECT_EQ(read.Record.ActionUrl, QStringLiteral("kept"));
}

TEST(TemplateFile, AFileWithoutLineBreaksInItsValuesHasTheKnownLayout)
{
    TFormDocument form;
    TDataDef d = TDataDef::New();
    d.VarName = QStringLiteral("name");
    d.VarLabel = QStringLiteral("Name");
    d.ControlOptions = QStringLiteral("A");
    form.Defs = {d};
    form.Record.FormTemplate = QStringLiteral("<b>");
    form.Record.VendEmailHeader = QStringLiteral("Hi");
    // ControlOptions and the Template values are hex-coded, "A" as 41 and "<b>" as 3c623e, while
    // names, labels, flags, numbers and the MailConfig values are written plain; the new field's
    // defaults show as ControlTypeId 1, textbox, MaxLen 255 and Size 40, with VarRequired F.
    EXPECT_EQ(
        TTemplateFile::ToBytes(form).toStdString(),
        "Header-NoOfVars=1\r\n"
        "Var1-VarName=name\r\nVar1-VarLabel=Name\r\nVar1-VarRequired=F\r\nVar1-VarRequiredPrompt=\r\n"
        "Var1-PleaseSelectPrompt=\r\nVar1-DefaultValue=\r\nVar1-ControlTypeId=1\r\n"
        "Var1-ControlClass=textbox\r\nVar1-ControlRows=0\r\nVar1-ControlCols=0\r\nVar1-ControlMaxLen=255\r\n"
        "Var1-ControlSize=40\r\nVar1-ControlOptions=41\r\n"
        "Template-FormDesign=3c623e\r\nTemplate-VendEmailDesign=\r\nTemplate-RspEmailDesign=\r\n"
        "Template-RspPageDesign=\r\n"
        "MailConfig-VendEmailFromNameField=\r\nMailConfig-VendEmailFromAddrField=\r\n"
        "MailConfig-VendEmailSubject=Hi\r\n");
}

TEST(TemplateFile, DamagedFilesLoadWithDefaults)
{
    struct TCase
    {
        const char* What;
        QByteArray Text;
        int Vars;
        const char* FirstName;
        int FirstType;
        const char* FormDesign;
    };
    // Keys match regardless of case and of spaces around the dash and the equals sign. A huge
    // count does not make a huge form: 2147483647 with one Var1 line gives one field, while a
    // negative or non-numeric count gives none even though Var1 is there. Hex that does not
    // decode, such as zz or the odd-length abc, reads as empty. Type 99 falls back to 1, binary
    // junk gives an empty form, and upper-case hex decodes like lower-case.
    const TCase cases[] = {
        {"empty", "", 0, "", 0, ""},
        {"keys only partly there", "header-noofvars=2\nVAR1 - varname =x\nVar2-ControlTypeId=4\n", 2, "x", 1,
         ""},
        {"a huge count", "Header-NoOfVars=2147483647\r\nVar1-VarName=a\r\n", 1, "a", 1, ""},
        {"a negative count", "Header-NoOfVars=-5\r\nVar1-VarName=a\r\n", 0, "", 0, ""},
        {"a count that is no number", "Header-NoOfVars=lots\r\nVar1-VarName=a\r\n", 0, "", 0, ""},
        {"badly coded values", "Header-NoOfVars=1\r\nVar1-ControlOptions=zz\r\nTemplate-FormDesign=abc\r\n",
         1, "", 1, ""},
        {"an unknown type and negative sizes",
         "Header-NoOfVars=1\r\nVar1-ControlTypeId=99\r\nVar1-ControlSize=-4\r\n", 1, "", 1, ""},
        {"binary junk", QByteArray("\x00\xff=\x01\n=\n==\n\xfe-\xfd=3", 15), 0, "", 0, ""},
        {"upper-case hex", "Template-FormDesign=3C623E\r\n", 0, "", 0, "<b>"},
    };
    for (const TCase& c : cases) {
        TFormDocument form;
        TTemplateFile::FromBytes(c.Text, form);
        SCOPED_TRACE(c.What);
        ASSERT_EQ(form.Defs.size(), c.Vars);
        if (c.Vars > 0) {
            EXPECT_EQ(form.Defs[0].VarName, QLatin1String(c.FirstName));
            EXPECT_EQ(form.Defs[0].ControlTypeId, c.FirstType);
            // A negative ControlSize such as -4 in the file must not come through.
            EXPECT_GE(form.Defs[0].ControlSize, 0);
        }
        EXPECT_EQ(form.Record.FormTemplate, QLatin1String(c.FormDesign));
    }
}

TEST(TemplateFile, WritingReplacesTheWholeFileAndReadingTakesItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.bft"));
    {
        // Leaves a 100,000-byte file with a stale field at its end, so the test shows that Write
        // replaces the file rather than overwriting only its start.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x') + "\r\nVar9-VarName=stale\r\n");
    }
    QString error;
    ASSERT_TRUE(TTemplateFile::Write(path, SampleForm(), error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("stale"));
    TFormDocument read;
    ASSERT_TRUE(TTemplateFile::Read(path, read, error));
    EXPECT_EQ(read.Defs.size(), 2);
    // Reading a missing file fails with a message and must leave the form from the earlier read as
    // it was.
    EXPECT_FALSE(TTemplateFile::Read(dir.filePath(QStringLiteral("missing.bft")), read, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read.Defs.size(), 2) << "a failed read changed the form";
    // Write reports failure when the folder does not exist.
    EXPECT_FALSE(TTemplateFile::Write(dir.filePath(QStringLiteral("no/such/folder/t.bft")), read, error));
}

TEST(FormTemplates, SaveAsNamesStayInsideTheTemplateFolder)
{
    const QString refused = QStringLiteral("A template name may not hold");
    // Separators, "..", control characters, * : " |, a trailing dot, a leading space and reserved
    // device names are refused, also with an extension as in lpt1.txt; "console" passes because
    // only the device name itself is refused, and "v1.2" shows that a single dot is fine.
    const QPair<const char*, bool> cases[] = {
        {"Enquiry Form", true},
        {"Bestellung für Grün", true},
        {"v1.2", true},
        {"../outside", false},
        {"a/b", false},
        {"a\\b", false},
        {"two..dots", false},
        {"tab\there", false},
        {"star*", false},
        {"colon:", false},
        {"quote\"", false},
        {"pipe|", false},
        {"ends with dot.", false},
        {" leading", false},
        {"CON", false},
        {"lpt1.txt", false},
        {"console", true},
    };
    for (const auto& c : cases) {
        const QString error = TFormTemplates::NameError(QString::fromUtf8(c.first));
        EXPECT_EQ(error.isEmpty(), c.second) << c.first << ": " << error.toStdString();
        if (!c.second)
            EXPECT_TRUE(error.startsWith(refused)) << c.first;
    }
    // A name of only spaces gets the message 000174a instead.
    EXPECT_EQ(TFormTemplates::NameError(QStringLiteral("  ")), MessageText(QStringLiteral("000174a")));
}

TEST(FormTemplates, TheFolderListsItsTemplatesSortedAndGetsTheDemoOnes)
{
    QTemporaryDir dir;
    // The formbuilder subfolder does not exist yet, and the file writes below succeed only if this
    // object creates it.
    const TFormTemplates templates(dir.filePath(QStringLiteral("formbuilder")));
    for (const char* name : {"b.bft", "A.bft", "notes.txt"}) {
        QFile f(QDir(templates.Folder()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Only the .bft files are listed, without their extension, and sorted with A before b.
    EXPECT_EQ(templates.Names(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    // Adds the demo templates to the folder; the check below looks for two of them by name.
    templates.AddDemoTemplates();
    const QStringList names = templates.Names();
    EXPECT_TRUE(names.contains(QStringLiteral("Contact Form")) &&
                names.contains(QStringLiteral("Callback Request")))
        << names.join(QLatin1Char(',')).toStdString();
    TFormDocument demo;
    QString error;
    ASSERT_TRUE(TTemplateFile::Read(templates.PathOf(QStringLiteral("Contact Form")), demo, error));
    EXPECT_EQ(demo.Defs.size(), 5);
    EXPECT_TRUE(demo.Record.FormTemplate.contains(QStringLiteral("{$submit;")));
}
