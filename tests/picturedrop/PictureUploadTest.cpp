// Pictures dropped on and pasted into an editor, uploaded to the reference
// service and put into the text: where they go, what they are named, the
// smaller copy, and that a refused, failed or cancelled upload puts nothing
// in and leaves the text as the user left it.

#include "TModalScript.h"
#include "TPictureUpload.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TSourceEdit.h"
#include "TSysFileAccess.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TUserOptions.h"
#include "TfrmImageAttrs.h"
#include "TfrmPictureUpload.h"
#include "TframeHtmlEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Each test gets its own settings, test server, scripted message answers, temporary folder,
// uploader and editor frame, because gtest builds the fixture anew for each test.
class PictureUpload : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TTestServer Server;
    TScriptedResponder Responder;
    QTemporaryDir Local;
    TPictureUpload Upload;
    TframeHtmlEdit Frame;
    // Counts every message handed to Upload.Post. A test compares the count before and after to
    // show that nothing was sent.
    int Posts = 0;
    // Called before each message is posted (the 1st, 2nd, ...).
    std::function<void(int)> BeforePost;

    void SetUp() override
    {
        // Points the service addresses at the test server, so uploads land under Server.DataDir().
        DataServiceUrl = Server.DataUrl();
        UploadServiceUrl = Server.UploadUrl();
        SetSysFileAccess(false);
        // Scratch files go inside the temporary directory, which TempEmpty inspects afterwards.
        Upload.TempFolder = Local.filePath(S("temp"));
        // A fixed clock makes the name of a pasted picture, which carries a time stamp,
        // predictable.
        Upload.Now = [] { return QDateTime(QDate(2026, 5, 4), QTime(13, 14, 15)); };
        // The old Post is captured by value before it is replaced, so the wrapper calls it and not
        // itself. BeforePost runs first, and anything it throws leaves before the real post is
        // made.
        const auto post = Upload.Post;
        Upload.Post = [this, post](int hostId, const QByteArray& message) {
            ++Posts;
            if (BeforePost)
                BeforePost(Posts);
            return post(hostId, message);
        };
        // The handler is a static of the frame class. TearDown sets it back to nullptr so that it
        // does not keep pointing at this fixture's Upload after it is destroyed.
        TframeHtmlEdit::SetPictureHandler(&Upload);
        Frame.Init(1, nullptr);
        Frame.resize(640, 360);
        Frame.show();
        Frame.SetText(S("<p>Hello</p>"));
        // Pasted pictures are named after this base in lower case, so "Home" gives the "home-"
        // start of the name.
        Frame.PictureNameBase = S("Home");
    }

    void TearDown() override { TframeHtmlEdit::SetPictureHandler(nullptr); }

    // Saves a plain picture of the given size and returns its path. With noise, every pixel gets a
    // random colour, which makes the file large.
    QString Picture(const QString& name, const QSize& size, bool noise = false)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (noise) {
            // The fixed seed makes the noise, and so the file and its size, the same on every run.
            std::mt19937 random(7);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    image.setPixel(x, y, random() & 0xFFFFFF);
        }
        const QString path = Local.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QString Stored(const QString& folderAndName) const
    {
        // The place where the test server keeps a stored file of the website, given the folder and
        // name used in the page.
        return Server.DataDir() + S("/sites/1/") + folderAndName;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be read gives an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Drops the files on the editor at a character position, through the
    // editor's own drop, and lets the upload that follows run.
    void Drop(const QStringList& paths, int position)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        TSourceEdit* editor = Frame.Editor();
        // The point of the character position, as a drop there would have it.
        const long bytes = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE, 0UL, long(position));
        // The +1 and +2 move the point inside the character's cell rather than onto its edge. The
        // ASSERT below checks that the point maps back to the same character.
        const QPoint at(int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, bytes)) + 1,
                        int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, bytes)) + 2);
        ASSERT_EQ(editor->CharAt(at), position);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &enter);
        // The drop is only sent after the viewport has accepted the drag enter.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &drop);
        ASSERT_TRUE(drop.isAccepted());
        // Without settling, the upload would not yet have run when the caller looks at the text.
        Settle();
    }

    void Settle()
    {
        // The upload starts from the event loop once the drop has ended.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // True when neither the temp folder nor its copy subfolder holds a file, meaning the scratch
    // files were removed.
    bool TempEmpty() const
    {
        return QDir(Upload.TempFolder).entryList(QDir::Files).isEmpty() &&
               QDir(Upload.TempFolder + S("/copy")).entryList(QDir::Files).isEmpty();
    }
};

TEST_F(PictureUpload, DroppedPhotoGoesToImagesAndInAtTheDropPoint)
{
    // The space and the upper-case suffix are expected to come out as "garden-photo.jpg".
    const QString photo = Picture(S("Garden Photo.JPG"), {800, 600});
    Drop({photo, Local.filePath(S("notes.txt"))}, 3);
    // Equal bytes mean the photo was stored as dropped, without being encoded again.
    EXPECT_EQ(Bytes(Stored(S("images/garden-photo.jpg"))), Bytes(photo));
    // Position 3 is just after "<p>", and the tag carries the picture's own size of 800 by 600.
    EXPECT_EQ(Frame.Text(), S("<p><img src=\"images/garden-photo.jpg\" width=\"800\" height=\"600\" alt=\"\">Hello</p>"));
    // The other file is named as not taken.
    ASSERT_EQ(Responder.Count(), 1);
    EXPECT_TRUE(Responder.Last().Text.contains(S("notes.txt")));
    // The next pictures of this website go to the folder used.
    TUserOptions options;
    options.Load();
    // The folder is remembered under key 1, the same number as the sites/1 folder in the stored
    // paths.
    EXPECT_EQ(options.PictureFolders.value(1), S("images"));

    // A file with nothing of a picture in it: said, nothing sent.
    Responder.Clear();
    QFile bad(Local.filePath(S("broken.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    const QString before = Frame.Text();
    // A file that is not a picture must change neither the text nor the store, and must produce a
    // message.
    Drop({bad.fileName()}, 0);
    EXPECT_EQ(Frame.Text(), before);
    EXPECT_FALSE(QFile::exists(Stored(S("images/broken.png"))));
    EXPECT_TRUE(Responder.Last().Text.contains(S("cannot be read")));
}

TEST_F(PictureUpload, PastedScreenshotBecomesAPngNamedAfterThePage)
{
    QImage shot(120, 80, QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    QApplication::clipboard()->setImage(shot);
    // Character 12 is the end of "<p>Hello</p>", which is where the tag is expected.
    Frame.Editor()->SetCaretChar(12);
    ASSERT_TRUE(Frame.Editor()->PastePictures());
    Settle();
    const QString name = S("home-20260504-131415.png");
    // The name joins the lower-case base with the clock's stamp, and a clipboard image is stored
    // as PNG.
    ASSERT_TRUE(QFile::exists(Stored(S("images/") + name)));
    EXPECT_EQ(QImageReader(Stored(S("images/") + name)).format(), "png");
    EXPECT_EQ(Frame.Text(), S("<p>Hello</p><img src=\"images/") + name + S("\" width=\"120\" height=\"80\" alt=\"\">"));
    // The pasted image's scratch file must be gone afterwards.
    EXPECT_TRUE(TempEmpty());
}

TEST_F(PictureUpload, WidePictureOffersASmallerCopyAndKeepsTheOriginal)
{
    TUserOptions options;
    options.Load();
    // With a limit of 500 and the folder images/photos, the 1000 by 400 picture is over the limit
    // and goes to that folder.
    options.PictureWidthLimit = 500;
    options.PictureFolders[1] = S("images/photos");
    options.Save();
    const QString wide = Picture(S("wide.png"), {1000, 400});
    const QByteArray original = Bytes(wide);

    // Yes takes the smaller copy: a width of 1000 scaled to 500 keeps the ratio, so 400 becomes
    // 200.
    Responder.QueueAnswers({MsgYes});
    Drop({wide}, 0);
    EXPECT_EQ(QImageReader(Stored(S("images/photos/wide.png"))).size(), QSize(500, 200));
    EXPECT_TRUE(Frame.Text().startsWith(S("<img src=\"images/photos/wide.png\" width=\"500\" height=\"200\"")));
    // The dropped original keeps its bytes; the smaller copy is made elsewhere.
    EXPECT_EQ(Bytes(wide), original);
    EXPECT_TRUE(TempEmpty());

    // Cancel at the offer: nothing sent, nothing put in.
    const QString text = Frame.Text();
    const int posts = Posts;
    // Cancel at the size offer must end the upload before any post.
    Responder.QueueAnswers({MsgCancel});
    Drop({Picture(S("other.png"), {900, 300})}, 0);
    EXPECT_EQ(Posts, posts);
    EXPECT_EQ(Frame.Text(), text);
}

TEST_F(PictureUpload, ExistingNameAsksAndNoLeavesTheTextAlone)
{
    const QString photo = Picture(S("roses.png"), {40, 30});
    // The first drop stores roses.png, so the second drop finds that name taken.
    Drop({photo}, 0);
    const QString text = Frame.Text();
    const int posts = Posts;
    {
        TModalScript modals;
        // The script clicks No in the overwrite dialog. ClassNames then shows that this was the
        // only modal dialog shown.
        modals.Then(TModalScript::Click(S("btnNo")));
        Drop({photo}, 0);
        EXPECT_EQ(modals.ClassNames(), QStringList{S("TfrmOverwrite")});
    }
    EXPECT_EQ(Posts, posts);
    EXPECT_EQ(Frame.Text(), text);
}

TEST_F(PictureUpload, ServiceStoppedMidUploadPutsNothingInAndKeepsTheEdits)
{
    // Noise keeps the PNG from compressing small. The size assertion checks that the file is
    // large, which this test needs because its hook only acts on a second post.
    const QString big = Picture(S("big.png"), {600, 600}, true);
    ASSERT_GT(QFileInfo(big).size(), 499001 * 2);
    // Text typed before the drop must survive the failed upload unchanged.
    Frame.InsertText(S("typed by the user "), 0);
    const QString edited = Frame.Text();
    // The throw makes the wrapped Post fail on the second message, so the upload breaks part way
    // through.
    BeforePost = [](int n) {
        if (n == 2)
            throw std::runtime_error("Could not connect to the server");
    };
    Drop({big}, 5);
    EXPECT_EQ(Frame.Text(), edited);
    ASSERT_GE(Responder.Count(), 1);
    EXPECT_TRUE(Responder.Last().Text.startsWith(S("Nothing was put into the page for \"big.png\": it was not uploaded.")))
        << Responder.Last().Text.toStdString();
    EXPECT_TRUE(Responder.Last().Text.contains(S("Could not connect")));
    // No progress window may be left open after the failure.
    EXPECT_EQ(Upload.ProgressWindow(), nullptr);
}

TEST_F(PictureUpload, CancelBetweenMessagesPutsNothingIn)
{
    const QString big = Picture(S("big.png"), {600, 600}, true);
    const QString text = Frame.Text();
    // The progress window's Cancel is clicked while the second message is about to go. MsgYes then
    // answers the question that follows.
    BeforePost = [this](int n) {
        if (n == 2)
            Upload.ProgressWindow()->btnCancel->click();
    };
    Responder.QueueAnswers({MsgYes}); // "Cancel Uploading"
    Drop({big}, 0);
    EXPECT_EQ(Frame.Text(), text);
    EXPECT_EQ(Responder.Last().Text, S("Nothing was put into the page for \"big.png\": its upload was cancelled."));
    // Nothing is stored under the picture's name once the upload is cancelled.
    EXPECT_FALSE(QFile::exists(Stored(S("images/big.png"))));
}

TEST_F(PictureUpload, ShiftShowsTheImageDialogFirst)
{
    const QString photo = Picture(S("tulip.png"), {64, 48});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(photo)});
    // Arrived is called directly with Shift set, without any drag events.
    TPictureArrival arrival;
    arrival.Files = {photo};
    arrival.Shift = true;
    {
        TModalScript modals;
        // The dialog arrives filled in from the picture: its future path, read-only, and its
        // width, with the file button off. Setting the alt text and clicking OK lets the upload go
        // on.
        modals.Then(TModalScript::Do([](QDialog& d) {
            auto& dialog = static_cast<TfrmImageAttrs&>(d);
            EXPECT_EQ(dialog.edtImage->text(), S("images/tulip.png"));
            EXPECT_EQ(dialog.edtWidth->text(), S("64"));
            EXPECT_TRUE(dialog.edtImage->isReadOnly());
            EXPECT_FALSE(dialog.btnFiles->isEnabled());
            dialog.edtAlt->setText(S("A tulip"));
            dialog.findChild<QPushButton*>(S("btnOK"))->click();
        }));
        Upload.Arrived(Frame, arrival);
    }
    EXPECT_TRUE(QFile::exists(Stored(S("images/tulip.png"))));
    EXPECT_TRUE(Frame.Text().contains(S("alt=\"A tulip\""))) << Frame.Text().toStdString();
    EXPECT_TRUE(Frame.Text().contains(S("width=\"64\""))) << Frame.Text().toStdString();

    // Cancelled dialog: nothing sent.
    const int posts = Posts;
    const QString text = Frame.Text();
    {
        TModalScript modals;
        // Rejecting the dialog must stop the picture from being sent and leave the text as it was.
        modals.Then(TModalScript::Reject());
        Upload.Arrived(Frame, arrival);
    }
    EXPECT_EQ(Posts, posts);
    EXPECT_EQ(Frame.Text(), text);
}

} // namespace
