// Which selected local files an upload sends: legal server names, the
// system-file refusal, and the overwrite question's four answers.

#include "TScriptedResponder.h"
#include "TUploadCollector.h"
#include "TfrmOverwrite.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class UploadCollector : public ::testing::Test
{
protected:
    TScriptedResponder Responder;
    std::vector<int> Answers; // of the overwrite questions, in order
    QStringList Asked;

    TUploadCollector Collector{[this](const QString& text) {
        Asked << text;
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected overwrite question: " << text.toStdString();
            return int(OverwriteCancel);
        }
        const int a = Answers.front();
        Answers.erase(Answers.begin());
        return a;
    }};

    static TUploadTarget Target(const QString& path, const QStringList& names, const QStringList& system = {},
                                bool access = false)
    {
        return {path, path.section(QLatin1Char('/'), -1), names, system, access};
    }

    static std::vector<TLocalFile> Locals(const QStringList& names)
    {
        std::vector<TLocalFile> files;
        for (const QString& n : names)
            files.push_back({QStringLiteral("/home/me/Pictures"), n});
        return files;
    }

    static QStringList Remote(const std::vector<TSelectedFiles>& chosen)
    {
        QStringList out;
        for (const TSelectedFiles& f : chosen)
            out << f.RemotePath;
        return out;
    }
};

TEST_F(UploadCollector, GivesEveryFileItsLegalNameAndLocalPath)
{
    const auto chosen =
        Collector.Collect(Target(QStringLiteral("images/photos"), {}),
                          Locals({QStringLiteral("My Photo!.JPG"), QStringLiteral("a--b_c.png")}));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].LocalPath, QStringLiteral("/home/me/Pictures/My Photo!.JPG"));
    EXPECT_EQ(chosen[0].LocalName, QStringLiteral("My Photo!.JPG"));
    // Hyphen runs stay as they are; the extension is not tested.
    EXPECT_EQ(Remote(chosen), (QStringList{QStringLiteral("images/photos/my-photo.jpg"),
                                           QStringLiteral("images/photos/a--b_c.png")}));
    // Two names mapping to the same server name are only asked about when
    // the server had it before.
    EXPECT_EQ(
        Remote(Collector.Collect(Target(QStringLiteral("images"), {}),
                                 Locals({QStringLiteral("My Photo!.jpg"), QStringLiteral("My Photo.jpg")}))),
        (QStringList{QStringLiteral("images/my-photo.jpg"), QStringLiteral("images/my-photo.jpg")}));
    EXPECT_TRUE(Asked.isEmpty());
    // A name of nothing but refused characters is skipped with its message.
    EXPECT_TRUE(
        Collector.Collect(Target(QStringLiteral("images"), {}), Locals({QStringLiteral("!!!")})).empty());
    EXPECT_TRUE(Responder.Last().Text.startsWith(QStringLiteral("\"!!!\" is not a legal file name")));
}

TEST_F(UploadCollector, SystemFilesOfTheImageRootNeedTheRight)
{
    const QStringList names{QStringLiteral("logo.png"), QStringLiteral("other.png")};
    const QStringList system{QStringLiteral("logo.png")};
    // Without the right: refused with its message, the others still go.
    EXPECT_EQ(Remote(Collector.Collect(Target(QStringLiteral("images"), names, system),
                                       Locals({QStringLiteral("Logo.png"), QStringLiteral("new.png")}))),
              QStringList{QStringLiteral("images/new.png")});
    EXPECT_EQ(Responder.Last().Text.left(MaxBoxTextLength),
              QStringLiteral(
                  "File \"Logo.png\" maps to \"logo.png\" on the remote directory. There is a system file "
                  "of the same name there. Please rename this file if you want to upload it. \r\rThis "
                  "file will not be uploaded.")
                  .left(MaxBoxTextLength));
    EXPECT_EQ(Responder.Count(), 1);
    // In a sub-folder the same name is only a name that exists.
    Answers = {OverwriteYes};
    EXPECT_EQ(Remote(Collector.Collect(Target(QStringLiteral("images/brand"), names, system),
                                       Locals({QStringLiteral("logo.png")}))),
              QStringList{QStringLiteral("images/brand/logo.png")});
    // With the right it is asked about like any other.
    Answers = {OverwriteYes};
    EXPECT_EQ(Collector
                  .Collect(Target(QStringLiteral("images"), names, system, true),
                           Locals({QStringLiteral("logo.png")}))
                  .size(),
              1u);
    EXPECT_EQ(Asked.size(), 2);
    EXPECT_EQ(Responder.Count(), 1);
}

TEST_F(UploadCollector, OverwriteAnswers)
{
    const QStringList existing{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                               QStringLiteral("d.jpg")};
    const QStringList five{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                           QStringLiteral("d.jpg"), QStringLiteral("e.jpg")};
    const struct
    {
        std::vector<int> Answers;
        QStringList Sent;
        int Questions;
    } cases[] = {
        {{OverwriteYes, OverwriteNo, OverwriteYes, OverwriteNo},
         {QStringLiteral("a.jpg"), QStringLiteral("c.jpg"), QStringLiteral("e.jpg")},
         4},
        {{OverwriteNo, OverwriteYesToAll},
         {QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg"), QStringLiteral("e.jpg")},
         2},
        // Cancel on the third sends nothing, not even the first two.
        {{OverwriteYes, OverwriteYes, OverwriteCancel}, {}, 3},
    };
    for (const auto& c : cases) {
        Answers = c.Answers;
        Asked.clear();
        QStringList sent;
        for (const TSelectedFiles& f :
             Collector.Collect(Target(QStringLiteral("images"), existing), Locals(five)))
            sent << f.LocalName;
        EXPECT_EQ(sent, c.Sent);
        EXPECT_EQ(Asked.size(), c.Questions);
    }
    EXPECT_EQ(Asked.first(),
              QStringLiteral("File \"a.jpg\" maps to \"a.jpg\" on the remote directory. There is a "
                             "file of this name already there. \r\rAre you sure you want to "
                             "overwrite it?"));
}

} // namespace

namespace {

// The status line after an upload says how many of the files to send were
// stored, which names were made legal, and how many were not stored.
TEST(UploadSummaryText, CountsWhatWasAndWasNotStored)
{
    const TSelectedFiles plain{QStringLiteral("/l/a.jpg"), QStringLiteral("images/photos/a.jpg"),
                               QStringLiteral("a.jpg")};
    const TSelectedFiles renamed{QStringLiteral("/l/B Photo.jpg"),
                                 QStringLiteral("images/photos/b-photo.jpg"), QStringLiteral("B Photo.jpg")};
    const struct
    {
        std::vector<TSelectedFiles> Uploaded;
        std::size_t Total;
        QString Expected;
    } cases[] = {
        {{}, 0, QStringLiteral("No file was uploaded")},
        {{plain}, 1, QStringLiteral("Uploaded 1 file to images/photos")},
        {{plain, renamed},
         2,
         QStringLiteral("Uploaded 2 files to images/photos; \"B Photo.jpg\" stored as \"b-photo.jpg\"")},
        {{plain}, 3, QStringLiteral("Uploaded 1 of 3 files to images/photos; 2 were not stored.")},
        {{}, 1, QStringLiteral("Uploaded 0 of 1 file to images/photos; 1 was not stored.")},
        {{renamed},
         2,
         QStringLiteral(
             "Uploaded 1 of 2 files to images/photos; \"B Photo.jpg\" stored as \"b-photo.jpg\"; 1 was "
             "not stored.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UploadSummary(QStringLiteral("images/photos"), c.Uploaded, c.Total), c.Expected)
            << c.Expected.toStdString();
}

} // namespace

namespace {

// Names are joined to the catalogue's pieces with the spaces of a sentence,
// whatever the names are made of.
TEST(UploadTexts, NamesSitInTheirSentenceWithItsSpaces)
{
    struct TCase
    {
        QString Text;
        QString Expected;
    };
    const TCase cases[] = {
        {TUploadCollector::OverwriteMessage(QStringLiteral("walk-test.png"), QStringLiteral("walk-test.png")),
         QStringLiteral(
             "File \"walk-test.png\" maps to \"walk-test.png\" on the remote directory. There is a "
             "file of this name already there. \r\rAre you sure you want to overwrite it?")},
        {TUploadCollector::OverwriteMessage(QStringLiteral("My Photo.JPG"), QStringLiteral("my_photo.jpg")),
         QStringLiteral("File \"My Photo.JPG\" maps to \"my_photo.jpg\" on the remote directory. There is a "
                        "file of this name already there. \r\rAre you sure you want to overwrite it?")},
        {TUploadCollector::SystemFileMessage(QStringLiteral("Logo.png"), QStringLiteral("logo.png")),
         QStringLiteral("File \"Logo.png\" maps to \"logo.png\" on the remote directory. There is a system "
                        "file of the same name there. Please rename this file if you want to upload it. "
                        "\r\rThis file will not be uploaded.")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Text, c.Expected);
}

// The overwrite question breaks its lines where the message does, instead of
// running them together.
TEST(UploadTexts, OverwriteDialogShowsTheLineBreaks)
{
    TfrmOverwrite dialog(
        TUploadCollector::OverwriteMessage(QStringLiteral("a.jpg"), QStringLiteral("a.jpg")));
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblMessage"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().contains(QLatin1Char('\r')));
    EXPECT_TRUE(
        label->text().endsWith(QStringLiteral("already there. \n\nAre you sure you want to overwrite it?")));
}

} // namespace
