// "getImageFileHeightWidth": the dimensions of the image files stored for a
// website, and the references it refuses.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One server serves the whole suite: SetUpTestSuite builds it before any fixture exists, so
// Client's initializer can read Server->Port(). The tests only query files, so sharing it is
// enough.
class ImageFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Server = std::make_unique<TTestServer>();
        const QDir images(Server->DataDir() + QStringLiteral("/sites/1/images"));
        // notes.txt and empty.png cover content that is not an image and content of zero length.
        Write(images.filePath(QStringLiteral("notes.txt")), "plain text, not a picture");
        Write(images.filePath(QStringLiteral("empty.png")), "");
        QFile logo(images.filePath(QStringLiteral("logo.png")));
        ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
        // 20 bytes cut logo.png short inside its header, which the reader reports as a damaged
        // PNG.
        Write(images.filePath(QStringLiteral("cut.png")), logo.read(20));
        // A link inside the images folder that leads to the data folder.
        ASSERT_TRUE(QFile::link(Server->DataDir(), images.filePath(QStringLiteral("escape"))));
    }
    // Stops the shared server after the last test of the suite.
    static void TearDownTestSuite() { Server.reset(); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // host picks the website: "1" holds the files above, and other ids check that files belong to
    // their site.
    TReply Size(const std::string& file, const std::string& host = "1")
    {
        return Client.Call("getImageFileHeightWidth", {StrParam("file", file)}, host);
    }

    TServiceClient Client{Server->Port()};
    static std::unique_ptr<TTestServer> Server;
};
std::unique_ptr<TTestServer> ImageFiles::Server;

struct TSizeCase
{
    std::string File;
    std::string Result, Height, Width;
};

TEST_F(ImageFiles, AnswersTheStoredFilesDimensionsOrWhyNot)
{
    const TSizeCase cases[] = {
        {"images/logo.png", "OK", "60", "120"},
        {"images/photos/garden.gif", "OK", "48", "64"},
        {"images/photos/roses.jpg", "OK", "120", "160"},
        {"images/icons/leaf.ico", "OK", "16", "16"},
        {"images/missing.png", "The file does not exist", "0", "0"},
        {"images/photos", "The file is a folder", "0", "0"},
        {"images/notes.txt", "The file is not a PNG, GIF, JPEG or ICO image", "0", "0"},
        {"images/empty.png", "The file is empty", "0", "0"},
        {"images/cut.png", "The PNG file is damaged", "0", "0"},
    };
    for (const TSizeCase& c : cases) {
        const TReply reply = Size(c.File);
        ASSERT_EQ(reply.Rows.size(), 1u) << c.File << ": " << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("result"), c.Result) << c.File;
        EXPECT_EQ(reply.Rows[0].at("fheight"), c.Height) << c.File;
        EXPECT_EQ(reply.Rows[0].at("fwidth"), c.Width) << c.File;
    }
}

TEST_F(ImageFiles, FilesBelongToTheirWebsite)
{
    const TReply cafe = Size("images/logo.png", "2");
    ASSERT_EQ(cafe.Rows.size(), 1u) << cafe.Body;
    EXPECT_EQ(cafe.Rows[0].at("result"), "The file does not exist");
    // An unknown website id gets a plain-text answer, not a result row.
    EXPECT_EQ(Size("images/logo.png", "9").Body, "Unknown website id 9");
}

struct TRefusal
{
    std::string File;
    std::string Why;
};

TEST_F(ImageFiles, ReferencesOutsideTheImagesFolderAreRefused)
{
    // Each bad reference is refused with a single line that contains "is refused: " and the
    // reason.
    const TRefusal cases[] = {
        {"", "it is empty"},
        {"images/../brisko.sqlite3", "it holds a \"..\" folder"},
        {"../../brisko.sqlite3", "it holds a \"..\" folder"},
        {"images/photos/../../../x.png", "it holds a \"..\" folder"},
        {"images/..", "it holds a \"..\" folder"},
        {"/etc/passwd", "it is an absolute path"},
        {"images\\logo.png", "it holds a backslash (folders are separated by \"/\")"},
        {"C:/images/logo.png", "it holds a \":\" (a drive or an address)"},
        {std::string("images/logo.png\0.txt", 20), "it holds a zero byte"},
        {"resources/logo.png", "it does not name a file in the folder \"images\""},
        {"images/", "it holds an empty name"},
        {"imageslogo.png", "it does not name a file in the folder \"images\""},
        {"images/escape/brisko.sqlite3", "it leads outside the website's folder"},
    };
    for (const TRefusal& c : cases) {
        const TReply reply = Size(c.File);
        EXPECT_FALSE(reply.IsXml()) << c.File;
        EXPECT_EQ(reply.Body.find('\n'), std::string::npos) << reply.Body;
        EXPECT_NE(reply.Body.find("is refused: " + c.Why), std::string::npos) << c.File << ": " << reply.Body;
    }
    // Dots inside a name are no folder step.
    EXPECT_EQ(Size("images/logo..png").Rows.at(0).at("result"), "The file does not exist");
}

} // namespace
