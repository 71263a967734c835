// The file manager's procedures against a running service: listing both
// trees with the system-file flag, rename, delete, new folders, thumbnails,
// and the references every one of them refuses.

#include "TDemoImages.h"
#include "TImageSize.h"
#include "TServiceClient.h"
#include "TTestServer.h"
#include "TUploadMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One call that must be refused, and a fragment its error text has to contain.
struct TRefusal
{
    const char* Proc;
    std::vector<TWireParam> Params;
    const char* Says; // part of the error text
};

// gtest builds a fresh fixture for each test; Client is declared after Server, so Server.Port() is
// ready when Client is initialised.
class SiteFiles : public ::testing::Test
{
protected:
    TTestServer Server;
    TServiceClient Client{Server.Port()};

    // Maps a reference such as "images/logo.png" to its file under sites/1 in the server's data
    // folder.
    QString SitePath(const QString& reference) const
    {
        return Server.DataDir() + QStringLiteral("/sites/1/") + reference;
    }

    // Writes straight into the website's folder, past the service, creating missing parent folders
    // first; a failed ASSERT here ends only this helper, not the test.
    void Write(const QString& reference, const std::string& bytes) const
    {
        const QString path = SitePath(reference);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    TReply List(const std::string& subDir, const char* proc = "getImageFiles2")
    {
        return Client.Call(proc, {StrParam("subDir", subDir)});
    }

    // "name:type:size:width:height:sys" of every row, in reply order.
    std::vector<std::string> Entries(const std::string& subDir, const char* proc = "getImageFiles2")
    {
        const TReply reply = List(subDir, proc);
        EXPECT_TRUE(reply.IsXml()) << reply.Body;
        std::vector<std::string> out;
        // Each row's six fields joined with ':' let a whole listing be compared as one vector; at
        // throws if a field is missing.
        for (const auto& row : reply.Rows)
            out.push_back(row.at("fname") + ":" + row.at("ftype") + ":" + row.at("fsize") + ":" +
                          row.at("fwidth") + ":" + row.at("fheight") + ":" + row.at("issys"));
        return out;
    }

    // The first parameter's value labels any failure, so every case needs at least one parameter.
    void ExpectRefused(const TRefusal& c)
    {
        const TReply reply = Client.Call(c.Proc, c.Params);
        EXPECT_FALSE(reply.IsXml()) << c.Proc << " " << c.Params[0].Value;
        EXPECT_NE(reply.Body.find(c.Says), std::string::npos) << c.Proc << ": " << reply.Body;
    }

    // Sizes are read from disk, so no expectation hard-codes the byte count of a demo file.
    std::string Size(const std::string& reference) const
    {
        return std::to_string(QFileInfo(SitePath(QString::fromStdString(reference))).size());
    }
};

TEST_F(SiteFiles, ListsFoldersFirstWithSizesDimensionsAndSystemFlags)
{
    // Folders come first, then files; the final 1 marks logo.png as a system file, and folders
    // report zero size and dimensions.
    EXPECT_EQ(Entries("images"), (std::vector<std::string>{
                                     "icons:dir:0:0:0:0",
                                     "photos:dir:0:0:0:0",
                                     "products:dir:0:0:0:0", // the demo shop's photos
                                     "logo.png:file:" + Size("images/logo.png") + ":120:60:1",
                                 }));
    EXPECT_EQ(Entries("images/photos"),
              (std::vector<std::string>{"garden.gif:file:" + Size("images/photos/garden.gif") + ":64:48:0",
                                        "roses.jpg:file:" + Size("images/photos/roses.jpg") + ":160:120:0"}));
    // Files that are not pictures list width and height as 0.
    EXPECT_EQ(
        Entries("files", "getResourceFiles"),
        (std::vector<std::string>{"care-sheets:dir:0:0:0:0",
                                  "opening-hours.txt:file:" + Size("files/opening-hours.txt") + ":0:0:0",
                                  "site-map.xml:file:" + Size("files/site-map.xml") + ":0:0:1"}));
    // A website without any files yet has empty roots.
    const TReply cafe = Client.Call("getImageFiles2", {StrParam("subDir", "images")}, "2");
    EXPECT_TRUE(cafe.IsXml()) << cafe.Body;
    EXPECT_TRUE(cafe.Rows.empty());
}

TEST_F(SiteFiles, RenameAndDeleteCarryTheSystemMark)
{
    ASSERT_TRUE(Client.Call("makeDir", {StrParam("dirName", "images/design")}).IsXml());
    ASSERT_TRUE(Client
                    .Call("renameFile", {StrParam("oldFileName", "images/logo.png"),
                                         StrParam("newFileName", "images/design/logo.png")})
                    .IsXml());
    // The final 1 shows the system mark travelled with the renamed file.
    EXPECT_EQ(Entries("images/design"),
              (std::vector<std::string>{"logo.png:file:" + Size("images/design/logo.png") + ":120:60:1"}));
    // Renaming the folder moves the mark of what is inside it.
    ASSERT_TRUE(Client
                    .Call("renameFile",
                          {StrParam("oldFileName", "images/design"), StrParam("newFileName", "images/brand")})
                    .IsXml());
    // The last character of the first entry is its system flag.
    EXPECT_EQ(Entries("images/brand").at(0).back(), '1');

    // A new file under the old name is an ordinary one.
    Write(QStringLiteral("images/brand/extra.png"), "x");
    // deleteFile takes a parent path, "/@" and then the name, so "images/@brand" removes brand,
    // which now also holds extra.png, from images.
    ASSERT_TRUE(Client.Call("deleteFile", {StrParam("fileName", "images/@brand")}).IsXml());
    EXPECT_FALSE(QFileInfo::exists(SitePath(QStringLiteral("images/brand"))));
    Write(QStringLiteral("images/brand/logo.png"), "x");
    // The new logo.png at the old path lists a size of 1, no dimensions because "x" is no picture,
    // and flag 0, so the mark went with the deleted folder.
    EXPECT_EQ(Entries("images/brand"), (std::vector<std::string>{"logo.png:file:1:0:0:0"}));
}

TEST_F(SiteFiles, DeleteTakesFilesAndFoldersWithTheirContents)
{
    // Only the named file goes; its sibling stays.
    ASSERT_TRUE(Client.Call("deleteFile", {StrParam("fileName", "images/photos/@roses.jpg")}).IsXml());
    EXPECT_FALSE(QFileInfo::exists(SitePath(QStringLiteral("images/photos/roses.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(SitePath(QStringLiteral("images/photos/garden.gif"))));
    // A folder is deleted together with the files still inside it.
    ASSERT_TRUE(Client.Call("deleteFile", {StrParam("fileName", "images/@photos")}).IsXml());
    EXPECT_FALSE(QFileInfo::exists(SitePath(QStringLiteral("images/photos"))));
}

// Pages link resource files where the file manager puts them.
TEST_F(SiteFiles, PreviewsServeBothTrees)
{
    const TReply hours = Client.Get("/sites/demo-garden.example/files/opening-hours.txt");
    EXPECT_EQ(hours.Status, 200);
    // rfind with position 0 checks that the body starts with "Monday".
    EXPECT_EQ(hours.Body.rfind("Monday", 0), 0u) << hours.Body;
    EXPECT_EQ(Client.Get("/sites/demo-garden.example/images/logo.png").Status, 200);
    // A ".." that would reach the database file beside the sites folder gets 404.
    EXPECT_EQ(Client.Get("/sites/demo-garden.example/files/../brisko.sqlite3").Status, 404);
}

TEST_F(SiteFiles, RefusesWhatWouldLeaveTheTreesOrLoseData)
{
    // Folder roots, path forms, missing and existing targets, rename clashes, the "/@" form of
    // deleteFile, "." and empty names, and a name too long.
    const TRefusal cases[] = {
        {"getImageFiles2", {StrParam("subDir", "files")}, "does not name a file in the folder \"images\""},
        {"getImageFiles2", {StrParam("subDir", "images/../files")}, "\"..\""},
        {"getImageFiles2", {StrParam("subDir", "/images")}, "absolute"},
        {"getImageFiles2", {StrParam("subDir", "images\\photos")}, "backslash"},
        {"getImageFiles2", {StrParam("subDir", std::string("images/a\0b", 10))}, "zero byte"},
        {"getImageFiles2", {StrParam("subDir", "images/nothing")}, "does not exist"},
        {"getImageFiles2", {StrParam("subDir", "images/logo.png")}, "is a file"},
        {"getResourceFiles", {StrParam("subDir", "images")}, "does not name a file in the folder \"files\""},
        {"renameFile",
         {StrParam("oldFileName", "images/logo.png"), StrParam("newFileName", "files/logo.png")},
         "folder \"images\""},
        {"renameFile",
         {StrParam("oldFileName", "images/photos/roses.jpg"), StrParam("newFileName", "images/logo.png")},
         "already exists"},
        {"renameFile",
         {StrParam("oldFileName", "images/gone.png"), StrParam("newFileName", "images/new.png")},
         "does not exist"},
        {"renameFile",
         {StrParam("oldFileName", "images/photos"), StrParam("newFileName", "images/photos/inner")},
         "into itself"},
        {"deleteFile", {StrParam("fileName", "images/logo.png")}, "\"/@\""},
        {"deleteFile", {StrParam("fileName", "@images")}, "\"/@\""},
        {"deleteFile", {StrParam("fileName", "images/@..")}, "\"..\""},
        {"deleteFile", {StrParam("fileName", "images/@gone.png")}, "does not exist"},
        {"makeDir", {StrParam("dirName", "images/photos")}, "already exists"},
        {"makeDir", {StrParam("dirName", "images")}, "does not name a file in the folder"},
        {"makeDir", {StrParam("dirName", "bak/x")}, "\"images\" or \"files\""},
        {"getThumbnail", {StrParam("imgFile", "files/site-map.xml")}, "folder \"images\""},
        // "." and empty names stand for the folder itself.
        {"deleteFile", {StrParam("fileName", "files/@.")}, "\".\" where a name belongs"},
        {"deleteFile", {StrParam("fileName", "images/photos/@.")}, "\".\" where a name belongs"},
        {"deleteFile", {StrParam("fileName", "images/./photos/@roses.jpg")}, "\".\" where a name belongs"},
        {"deleteFile", {StrParam("fileName", "images//@photos")}, "empty name"},
        {"getImageFiles2", {StrParam("subDir", "images/photos/")}, "empty name"},
        {"getResourceFiles", {StrParam("subDir", "files/.")}, "\".\" where a name belongs"},
        {"renameFile",
         {StrParam("oldFileName", "images/photos/."), StrParam("newFileName", "images/pictures")},
         "\".\" where a name belongs"},
        {"makeDir", {StrParam("dirName", "images/new//inner")}, "empty name"},
        {"getThumbnail", {StrParam("imgFile", "images/./photos/roses.jpg")}, "\".\" where a name belongs"},
        {"getImageFileHeightWidth", {StrParam("file", "images/.")}, "\".\" where a name belongs"},
        // A name too long for the file system is refused for that reason.
        {"makeDir", {StrParam("dirName", "images/" + std::string(256, 'a'))}, "longer than 255 bytes"},
    };
    for (const TRefusal& c : cases)
        ExpectRefused(c);
    // Nothing of the website was touched.
    EXPECT_EQ(Entries("images").size(), 4u);
    EXPECT_EQ(Entries("images/photos").size(), 2u);
    EXPECT_EQ(Entries("files", "getResourceFiles").size(), 3u);
    // A "." segment in a preview address is refused as well.
    EXPECT_EQ(Client.Get("/sites/demo-garden.example/files/./opening-hours.txt").Status, 404);
}

// Links inside a website's folder are followed only where they stay inside
// it; one leading out, or nowhere, is never read or written through.
TEST_F(SiteFiles, LinksNeverLeadOutOfTheWebsite)
{
    // Inside the data folder but outside the website's folder sites/1.
    const QString outside = Server.DataDir() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    // The reference climbs out of sites/1 twice, so the picture lands in the outside folder.
    Write(QStringLiteral("../../outside/secret.jpg"), TDemoImages::Jpeg(40, 30, [](int, int) {
              return TRgba{1, 2, 3, 255};
          }));
    // Link targets are relative to the link's folder, images, so three ".." reach the data folder.
    const auto link = [&](const char* target, const char* name) {
        ASSERT_TRUE(QFile::link(QString::fromLatin1(target), SitePath(QString::fromLatin1(name))));
    };
    // A link out to a file, one out to a folder, one to a file that does not exist and one to a
    // file inside images.
    link("../../../outside/secret.jpg", "images/out.jpg");
    link("../../../outside", "images/away");
    link("../../../outside/new.jpg", "images/dangling.jpg");
    link("logo.png", "images/inner.png");

    const std::string logo = Size("images/logo.png");
    // Links that lead out or nowhere list as files with zeros, even the one to a folder; the
    // inside link shows the logo's size and dimensions but flag 0, since the mark belongs to
    // logo.png alone.
    EXPECT_EQ(Entries("images"),
              (std::vector<std::string>{"icons:dir:0:0:0:0", "photos:dir:0:0:0:0", "products:dir:0:0:0:0",
                                        "away:file:0:0:0:0", "dangling.jpg:file:0:0:0:0",
                                        "inner.png:file:" + logo + ":120:60:0",
                                        "logo.png:file:" + logo + ":120:60:1", "out.jpg:file:0:0:0:0"}));

    const TRefusal cases[] = {
        {"getThumbnail",
         {StrParam("imgFile", "images/out.jpg")},
         "outside the website's folder through a link"},
        {"getImageFileHeightWidth", {StrParam("file", "images/away/secret.jpg")}, "through a link"},
        {"getImageFiles2", {StrParam("subDir", "images/away")}, "through a link"},
        {"makeDir", {StrParam("dirName", "images/away/inner")}, "through a link"},
        {"renameFile",
         {StrParam("oldFileName", "images/logo.png"), StrParam("newFileName", "images/away/logo.png")},
         "through a link"},
        {"getThumbnail", {StrParam("imgFile", "images/dangling.jpg")}, "a link that leads nowhere"},
    };
    for (const TRefusal& c : cases)
        ExpectRefused(c);
    // An upload of nothing but a closing message would create the link's target.
    std::string message;
    // A closing message for part 1 of the dangling path, with no bytes at all.
    AppendUploadMessage(message, TUploadPhase::Closing, 1, "images/dangling.jpg", {});
    EXPECT_NE(Client.PostForm(kUploadPath, {{"qryStr", message}}).Body.find("leads nowhere"),
              std::string::npos);
    // The link's target outside the website was not created by the upload.
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/new.jpg")));
    // Previews follow the same rule: the outward link gets 404, the inside one 200.
    EXPECT_EQ(Client.Get("/sites/demo-garden.example/images/out.jpg").Status, 404);
    EXPECT_EQ(Client.Get("/sites/demo-garden.example/images/inner.png").Status, 200);
}

// Every picture kind the file manager lists has a thumbnail, a JPEG made to
// fit; transparent parts come out white.
TEST_F(SiteFiles, ThumbnailsOfEveryPictureKind)
{
    // The left half, x below 100, is opaque red; the right half is fully transparent.
    const auto half = [](int x, int) -> TRgba {
        return x < 100 ? TRgba{200, 30, 30, 255} : TRgba{0, 0, 0, 0};
    };
    Write(QStringLiteral("images/wide.png"), TDemoImages::Png(200, 100, half));
    // The 200x100 picture comes back as 150x75, scaled by 0.75 to fit a width of 150; pictures
    // already smaller keep their size.
    const struct
    {
        const char* File;
        unsigned Width, Height;
    } kinds[] = {
        {"images/logo.png", 120, 60},       // the demo's own, smaller than the view
        {"images/wide.png", 150, 75},       // fitted, half of it transparent
        {"images/photos/garden.gif", 64, 48},
        {"images/icons/leaf.ico", 16, 16},
    };
    for (const auto& k : kinds) {
        const TReply reply = Client.Call("getThumbnail", {StrParam("imgFile", k.File)});
        ASSERT_EQ(reply.Rows.size(), 1u) << k.File << ": " << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("result"), "OK") << k.File;
        const std::string jpeg = reply.Rows[0].at("image");
        // Every JPEG begins with the bytes FF D8 FF.
        ASSERT_EQ(jpeg.rfind("\xFF\xD8\xFF", 0), 0u) << k.File << " is no JPEG";
        std::istringstream picture(jpeg);
        const TImageSize size = TImageSize::Read(picture);
        EXPECT_EQ(size.Width, k.Width) << k.File;
        EXPECT_EQ(size.Height, k.Height) << k.File;
    }
    // The wide thumbnail is decoded again so that single pixels can be checked.
    const QImage wide = QImage::fromData(QByteArray::fromStdString(
        Client.Call("getThumbnail", {StrParam("imgFile", "images/wide.png")}).Rows.at(0).at("image")));
    ASSERT_FALSE(wide.isNull());
    EXPECT_GT(qRed(wide.pixel(20, 40)), 150);    // the red half
    EXPECT_LT(qGreen(wide.pixel(20, 40)), 90);
    // The transparent pixels hold 0,0,0,0, so green above 240 at x 130 shows they were laid on
    // white, not black.
    EXPECT_GT(qGreen(wide.pixel(130, 40)), 240); // the transparent half, on white
}

TEST_F(SiteFiles, ThumbnailFitsAJpegIntoTheViewAndExplainsWhatItCannotShow)
{
    Write(QStringLiteral("images/photos/wide.jpg"), TDemoImages::Jpeg(1600, 1000, [](int x, int y) -> TRgba {
              return {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256), 90, 255};
          }));
    const TReply wide = Client.Call("getThumbnail", {StrParam("imgFile", "images/photos/wide.jpg")});
    ASSERT_EQ(wide.Rows.size(), 1u) << wide.Body;
    EXPECT_EQ(wide.Rows[0].at("result"), "OK");
    std::istringstream picture(wide.Rows[0].at("image"));
    const TImageSize size = TImageSize::Read(picture);
    EXPECT_EQ(size.Width, 150u);
    // 1600 wide to 150 is a factor of 0.09375, and 1000 times that is 93.75, which comes out as
    // 94.
    EXPECT_EQ(size.Height, 94u);

    // A small picture keeps its size.
    Write(QStringLiteral("images/small.jpg"), TDemoImages::Jpeg(96, 64, [](int, int) {
              return TRgba{9, 9, 9, 255};
          }));
    const TReply small = Client.Call("getThumbnail", {StrParam("imgFile", "images/small.jpg")});
    std::istringstream smallPicture(small.Rows.at(0).at("image"));
    const TImageSize smallSize = TImageSize::Read(smallPicture);
    EXPECT_EQ(smallSize.Width, 96u);
    EXPECT_EQ(smallSize.Height, 64u);

    // A few hundred bytes whose header claims four gigapixels.
    std::string huge = TDemoImages::Jpeg(16, 16, [](int, int) { return TRgba{}; });
    // FF C0 starts the JPEG frame header that holds the picture's height and width.
    const std::size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Five bytes past the marker, after its length and precision, sit the 16-bit height and width;
    // both become FFDC, 65500, about 4.3 billion pixels in all.
    huge.replace(frame + 5, 4, "\xFF\xDC\xFF\xDC");
    Write(QStringLiteral("images/huge.jpg"), huge);
    Write(QStringLiteral("images/cut.jpg"),
          TDemoImages::Jpeg(64, 64, [](int, int) { return TRgba{}; }).substr(0, 40));
    // A text file with a picture's name.
    Write(QStringLiteral("images/notes.png"), "Not a picture at all, whatever its name says.");
    const struct
    {
        const char* File;
        const char* Result;
    } problems[] = {
        {"images/notes.png", "The file is not a picture this service can read"},
        {"images/gone.jpg", "The file does not exist"},
        {"images/photos", "The file does not exist"},
        {"images/cut.jpg", "The JPEG image cannot be read"},
        {"images/huge.jpg", "The JPEG image of 65500 x 65500 pixels is larger than the 100000000 pixels"},
    };
    // A missing file and a folder both count as not existing; each expected text is a prefix of
    // the result.
    for (const auto& p : problems) {
        const TReply reply = Client.Call("getThumbnail", {StrParam("imgFile", p.File)});
        ASSERT_EQ(reply.Rows.size(), 1u) << p.File << ": " << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("result").rfind(p.Result, 0), 0u)
            << p.File << ": " << reply.Rows[0].at("result");
        // A failed thumbnail comes with an empty image field.
        EXPECT_EQ(reply.Rows[0].at("image"), "") << p.File;
    }
}

} // namespace
