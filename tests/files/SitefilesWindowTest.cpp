// The file manager window against the reference service: the tree and its
// commands, the upload with its questions, and the picker mode.

#include "TCallFaults.h"
#include "TFileKind.h"
#include "TLocalPane.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TSitefilesFixture.h"
#include "TSysFileAccess.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TfrmSitefiles.h"
#include "TfrmViewImage.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using SitefilesWindow = TSitefilesFixture;

TEST_F(SitefilesWindow, ShowsTheImageTreeWithSystemEntriesAndMenuStates)
{
    Open();
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Brisko File Manager - demo-garden.example (Image Files)"));
    EXPECT_EQ(Captions(Root()), (QStringList{QStringLiteral("icons"), QStringLiteral("photos"),
                                             QStringLiteral("products"), // the demo shop's photos
                                             QStringLiteral("logo.png (System)")}));
    EXPECT_EQ(TfrmSitefiles::InfoOf(Node(QStringLiteral("logo.png")))->Name, QStringLiteral("logo.png"));
    EXPECT_EQ(W->SystemFileNames, QStringList{QStringLiteral("logo.png")});
    EXPECT_EQ(W->CurrentDirNode(), Root());
    EXPECT_TRUE(W->pnlLeft->isVisible());
    EXPECT_FALSE(W->btnOk->isVisible());
    EXPECT_EQ(W->pnlLeft->CurrentFolder(), QDir::cleanPath(Local.path()));

    const struct
    {
        QString Path;
        bool Rename, MakeDir, View;
    } states[] = {
        {QString(), false, true, false},
        {QStringLiteral("photos"), true, true, false},
        {QStringLiteral("photos/roses.jpg"), true, false, true},
    };
    for (const auto& s : states) {
        Select({s.Path});
        EXPECT_EQ(W->mnuWebsiteRename->isEnabled(), s.Rename) << s.Path.toStdString();
        EXPECT_EQ(W->mnuWebsiteDelete->isEnabled(), s.Rename) << s.Path.toStdString();
        EXPECT_EQ(W->mnuWebsiteMakeDir->isEnabled(), s.MakeDir) << s.Path.toStdString();
        EXPECT_EQ(W->mnuWebsiteView->isEnabled(), s.View) << s.Path.toStdString();
    }
    // Selecting a folder lists it; the current folder follows the selection.
    EXPECT_EQ(Captions(Node(QStringLiteral("photos"))),
              (QStringList{QStringLiteral("garden.gif"), QStringLiteral("roses.jpg")}));
    EXPECT_EQ(W->CurrentDirNode(), Node(QStringLiteral("photos")));
    // An empty folder is listed again each time: a file that arrived shows.
    ASSERT_TRUE(QDir().mkpath(Server.DataDir() + QStringLiteral("/sites/1/images/empty")));
    W->WebsiteRefresh();
    Select({QStringLiteral("empty")});
    EXPECT_TRUE(Captions(Node(QStringLiteral("empty"))).isEmpty());
    QFile(Server.DataDir() + QStringLiteral("/sites/1/images/empty/new.png")).open(QIODevice::WriteOnly);
    Select({QStringLiteral("icons")});
    Select({QStringLiteral("empty")});
    EXPECT_EQ(Captions(Node(QStringLiteral("empty"))), QStringList{QStringLiteral("new.png")});
}

// The viewer grows with its caption, short or long, instead of clipping it
// to the picture's width.
TEST(ViewImage, IsAsWideAsItsCaption)
{
    for (const char* name :
         {"a.png", "walk-test.png", "a-rather-long-name-for-a-photo-of-the-rose-garden.jpeg"}) {
        TfrmViewImage dialog;
        const QString title = QStringLiteral("View - ") + QLatin1String(name);
        dialog.setWindowTitle(title);
        dialog.adjustSize();
        EXPECT_GT(dialog.width(), dialog.fontMetrics().horizontalAdvance(title)) << name;
    }
}

// Every menu and item can be reached from the keyboard: one mnemonic each,
// none repeated within a menu.
TEST_F(SitefilesWindow, TheMenusHaveUniqueMnemonics)
{
    Open();
    const auto mnemonic = [](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    const auto checkUnique = [&](const QList<QAction*>& actions, const QString& where) {
        QSet<QChar> seen;
        for (const QAction* a : actions) {
            if (a->isSeparator())
                continue;
            const QChar key = mnemonic(a->text());
            EXPECT_FALSE(key.isNull()) << where.toStdString() << ": " << a->text().toStdString();
            EXPECT_FALSE(seen.contains(key)) << where.toStdString() << ": " << a->text().toStdString();
            seen.insert(key);
        }
    };
    checkUnique(W->mnuMain->actions(), QStringLiteral("menu bar"));
    for (const QMenu* menu : {W->mnuLocal, W->mnuWebsite, W->popLocal, W->popWebsite})
        checkUnique(menu->actions(), menu->objectName());
}

TEST_F(SitefilesWindow, RenameChecksSystemEntriesAndNamesTakenMeanwhile)
{
    Open();
    Select({QStringLiteral("logo.png")});
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteRename));
    EXPECT_EQ(Responder.Last().Text, QStringLiteral("\"logo.png\" is a system file and cannot be renamed."));

    Select({QStringLiteral("photos/roses.jpg")});
    EXPECT_EQ(TypeName(W->mnuWebsiteRename, QStringLiteral("Red Roses.jpg")),
              QStringLiteral("Rename - roses.jpg"));
    EXPECT_TRUE(Stored(QStringLiteral("photos/red-roses.jpg").prepend(QStringLiteral("images/"))));
    EXPECT_EQ(TfrmSitefiles::InfoOf(W->tvWebsite->currentItem())->Name, QStringLiteral("red-roses.jpg"));

    // Someone else stored the name meanwhile: the fresh listing finds it.
    QFile(Server.DataDir() + QStringLiteral("/sites/1/images/photos/taken.gif")).open(QIODevice::WriteOnly);
    Select({QStringLiteral("photos/garden.gif")});
    TypeName(W->mnuWebsiteRename, QStringLiteral("taken.gif"));
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("A file or directory named \"taken.gif\" already exists."));
    EXPECT_TRUE(Stored(QStringLiteral("images/photos/garden.gif")));
    EXPECT_EQ(TfrmSitefiles::InfoOf(W->tvWebsite->currentItem())->Name, QStringLiteral("garden.gif"));

    // With the right a system entry is renamed like any other.
    SetSysFileAccess(true);
    Select({QStringLiteral("logo.png")});
    TypeName(W->mnuWebsiteRename, QStringLiteral("logo2.png"));
    EXPECT_TRUE(Stored(QStringLiteral("images/logo2.png")));
}

TEST_F(SitefilesWindow, DeleteAsksAndRefusesSystemEntriesWithoutTheRight)
{
    Open();
    Select({QStringLiteral("photos/roses.jpg")});
    Responder.Answer(MsgNo);
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteDelete));
    EXPECT_EQ(Responder.Last().Text, QStringLiteral("Delete File roses.jpg ?"));
    EXPECT_EQ(Responder.Last().Buttons,
              (QStringList{QStringLiteral("Delete"), QStringLiteral("Do Not Delete")}));
    EXPECT_TRUE(Stored(QStringLiteral("images/photos/roses.jpg")));
    Responder.Answer(MsgYes);
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteDelete));
    EXPECT_FALSE(Stored(QStringLiteral("images/photos/roses.jpg")));
    EXPECT_EQ(W->tvWebsite->currentItem(), Node(QStringLiteral("photos")));

    // A mixed selection with a system entry stops before any call.
    Select({QStringLiteral("icons"), QStringLiteral("logo.png")});
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteDelete));
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("The System Files below were selected. System Files cannot be "
                             "deleted. Please make a new selection:\r\rimages/logo.png"));
    EXPECT_TRUE(Stored(QStringLiteral("images/icons")));

    Select({QStringLiteral("icons"), QStringLiteral("photos/garden.gif")});
    Responder.Answer(MsgYes);
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteDelete));
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("You are about to delete 1 File(s) and 1 Directorie(s).\r\rAre "
                             "you sure you want to do this?"));
    EXPECT_FALSE(Stored(QStringLiteral("images/icons")));
    EXPECT_FALSE(Stored(QStringLiteral("images/photos/garden.gif")));

    SetSysFileAccess(true);
    Select({QStringLiteral("logo.png"), QStringLiteral("photos"), QStringLiteral("products")});
    Responder.Answer(MsgYes);
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteDelete));
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("You are about to delete 1 File(s), 1 System File(s) and 2 "
                             "Directorie(s).\r\rAre you sure you want to do this?"));
    EXPECT_TRUE(Captions(Root()).isEmpty());
}

TEST_F(SitefilesWindow, MakeDirAndView)
{
    Open();
    Select({QStringLiteral("photos")});
    TypeName(W->mnuWebsiteMakeDir, QStringLiteral("Summer 2008"));
    EXPECT_TRUE(Stored(QStringLiteral("images/photos/summer-2008")));
    EXPECT_TRUE(Captions(Node(QStringLiteral("photos"))).contains(QStringLiteral("summer-2008")));
    TypeName(W->mnuWebsiteMakeDir, QStringLiteral("summer-2008"));
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("A directory named \"images/photos/summer-2008\" already exists."));

    // Every picture kind shows its picture; a file the service cannot make
    // one of keeps the placeholder.
    {
        QFile broken(Server.DataDir() + QStringLiteral("/sites/1/images/photos/broken.png"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("no picture here");
    }
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteRefresh));
    Select({QStringLiteral("photos")});
    for (const auto& [path, shows] : {std::pair{QStringLiteral("photos/roses.jpg"), true},
                                      std::pair{QStringLiteral("photos/garden.gif"), true},
                                      std::pair{QStringLiteral("photos/broken.png"), false}}) {
        Select({path});
        TModalScript script;
        bool hasPicture = !shows;
        int width = 0;
        script.Then([&](QDialog& d) {
            hasPicture = dynamic_cast<TfrmViewImage&>(d).HasPicture();
            d.adjustSize();
            width = d.width();
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(TriggerAction(W->mnuWebsiteView));
        EXPECT_EQ(hasPicture, shows) << path.toStdString();
        const QString title = QStringLiteral("View - ") + path.section(QLatin1Char('/'), -1);
        EXPECT_EQ(script.Shown().at(0).Title, title);
        // Wide enough for its whole caption, not clipped to the picture's width.
        EXPECT_GT(width, W->fontMetrics().horizontalAdvance(title)) << path.toStdString();
    }
    EXPECT_EQ(Responder.Count(), 1);
}

TEST_F(SitefilesWindow, UploadAsksAboutExistingNamesAndReturnsToIdle)
{
    WriteLocal(QStringLiteral("Roses.JPG"), QByteArray(600000, 'r'));
    WriteLocal(QStringLiteral("New Photo.jpg"), QByteArray("new"));
    Open();
    Select({QStringLiteral("photos")});
    SelectLocal({QStringLiteral("New Photo.jpg"), QStringLiteral("Roses.JPG")});
    ASSERT_TRUE(W->mnuLocalUpload->isEnabled());
    {
        TModalScript script;
        script.Then(TModalScript::Click(QStringLiteral("btnYes")));
        EXPECT_TRUE(TriggerAction(W->mnuLocalUpload));
        EXPECT_EQ(script.ClassNames(), QStringList{QStringLiteral("TfrmOverwrite")});
    }
    QFile roses(Server.DataDir() + QStringLiteral("/sites/1/images/photos/roses.jpg"));
    EXPECT_EQ(roses.size(), 600000);
    EXPECT_TRUE(Stored(QStringLiteral("images/photos/new-photo.jpg")));
    // What went where, and the names that were made legal; the bar full.
    EXPECT_EQ(
        W->lblStatus->text(),
        QStringLiteral("Uploaded 2 files to images/photos; \"New Photo.jpg\" stored as \"new-photo.jpg\", "
                       "\"Roses.JPG\" stored as \"roses.jpg\""));
    EXPECT_EQ(W->pbUpload->value(), 100);
    EXPECT_TRUE(Captions(Node(QStringLiteral("photos"))).contains(QStringLiteral("new-photo.jpg")));
    EXPECT_FALSE(W->Uploading);
    EXPECT_EQ(W->btnUpload->text(), QStringLiteral("Upload"));
    EXPECT_TRUE(W->tvWebsite->isEnabled());
    EXPECT_EQ(Responder.Count(), 0);

    // An error text from the service ends the upload; the window is idle.
    // (a folder on the website with the name of the local file)
    ASSERT_TRUE(QDir().mkpath(Server.DataDir() + QStringLiteral("/sites/1/images/photos/album.jpg")));
    WriteLocal(QStringLiteral("album.jpg"), QByteArray("x"));
    W->WebsiteRefresh();
    Select({QStringLiteral("photos/roses.jpg")});
    SelectLocal({QStringLiteral("album.jpg")});
    TModalScript script;
    script.Then(TModalScript::Click(QStringLiteral("btnYes")));
    EXPECT_TRUE(TriggerAction(W->mnuLocalUpload));
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("\"images/photos/album.jpg\" is a folder; a file cannot replace it"));
    EXPECT_FALSE(W->Uploading);
    EXPECT_TRUE(W->mnuMain->isEnabled());
    EXPECT_EQ(W->pbUpload->value(), 0);
}

// Files dragged from the desktop onto the website tree: a drop on a folder
// uploads there, on a file to its folder; folders and files the image tree
// does not take are not sent, and a drop that holds no local files is not
// taken at all.
TEST_F(SitefilesWindow, FilesDroppedOnTheTreeUploadToTheFolderDroppedOn)
{
    WriteLocal(QStringLiteral("Tulip Bed.JPG"), QByteArray("tulips"));
    WriteLocal(QStringLiteral("notes.txt"), QByteArray("notes"));
    const QString photo = Local.filePath(QStringLiteral("Tulip Bed.JPG"));
    const QString text = Local.filePath(QStringLiteral("notes.txt"));
    Open();
    Select({QStringLiteral("photos/roses.jpg")});
    const auto drop = [this](const QString& onPath, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QTreeWidgetItem* on = onPath.isEmpty() ? nullptr : Node(onPath);
        const QPoint at =
            on ? W->tvWebsite->visualItemRect(on).center() : QPoint(5, W->tvWebsite->viewport()->height() - 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(W->tvWebsite->viewport(), &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(W->tvWebsite->viewport(), &event);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return enter.isAccepted() && event.isAccepted();
    };
    EXPECT_TRUE(drop(QStringLiteral("photos/roses.jpg"),
                     {QUrl::fromLocalFile(photo), QUrl::fromLocalFile(text), QUrl::fromLocalFile(Local.path())}));
    EXPECT_TRUE(Stored(QStringLiteral("images/photos/tulip-bed.jpg")));
    EXPECT_FALSE(Stored(QStringLiteral("images/photos/notes.txt")));
    EXPECT_TRUE(Captions(Node(QStringLiteral("photos"))).contains(QStringLiteral("tulip-bed.jpg")));
    ASSERT_EQ(Responder.Count(), 1);
    EXPECT_TRUE(
        Responder.Last().Text.startsWith(QStringLiteral("notes.txt: \".txt\" is not a valid file extension")));
    EXPECT_FALSE(W->Uploading);

    // Below the last node: the root folder.
    EXPECT_TRUE(drop(QString(), {QUrl::fromLocalFile(photo)}));
    EXPECT_TRUE(Stored(QStringLiteral("images/tulip-bed.jpg")));

    EXPECT_FALSE(drop(QStringLiteral("photos"), {QUrl(QStringLiteral("https://example.com/a.jpg"))}));
}

// The service stops in the middle of an upload: one error box, a status
// line that says what was and was not stored, no bar left full, and the
// file that did arrive shows in the folder although it cannot be listed.
TEST_F(SitefilesWindow, AnUploadCutByAStoppedServiceSaysWhatWasStored)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        WriteLocal(QLatin1String(name), QByteArray("data of ") + name);
    Open();
    Select({QStringLiteral("photos")});
    SelectLocal({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // After the listing and a.jpg's part (a.jpg's request already on its
    // way, so its closing message still arrives) nothing answers any more.
    TCallFaults::ResetCount();
    QTimer stop;
    stop.setInterval(0);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (TCallFaults::Count() < 2)
            return;
        DataServiceUrl = UploadServiceUrl = QStringLiteral("http://127.0.0.1:1/nothing-answers");
        stop.stop();
    });
    stop.start();
    EXPECT_TRUE(TriggerAction(W->mnuLocalUpload));
    ASSERT_FALSE(stop.isActive()) << "the service never stopped";

    ASSERT_EQ(Responder.Count(), 1) << Responder.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Responder.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(W->lblStatus->text(),
              QStringLiteral("Uploaded 1 of 3 files to images/photos; 2 were not stored."));
    EXPECT_EQ(W->pbUpload->value(), 0);
    EXPECT_TRUE(Stored(QStringLiteral("images/photos/a.jpg")));
    EXPECT_FALSE(Stored(QStringLiteral("images/photos/b.jpg")));
    EXPECT_EQ(
        Captions(Node(QStringLiteral("photos"))),
        (QStringList{QStringLiteral("garden.gif"), QStringLiteral("roses.jpg"), QStringLiteral("a.jpg")}));
    EXPECT_FALSE(W->Uploading);
    EXPECT_TRUE(W->tvWebsite->isEnabled());

    // Back again: the next listing shows the folder as the service has it.
    DataServiceUrl = Server.DataUrl();
    UploadServiceUrl = Server.UploadUrl();
    EXPECT_TRUE(TriggerAction(W->mnuWebsiteRefresh));
    Select({QStringLiteral("photos")});
    EXPECT_EQ(
        Captions(Node(QStringLiteral("photos"))),
        (QStringList{QStringLiteral("a.jpg"), QStringLiteral("garden.gif"), QStringLiteral("roses.jpg")}));
}

// A change whose answer was lost after the service made it, or whose folder
// cannot be listed afterwards, shows in the tree as the service has it, and
// one error box tells of the failure.
TEST_F(SitefilesWindow, AChangeShowsAsTheServiceMadeItWhicheverCallFails)
{
    using K = TCallFaults::TKind;
    WriteLocal(QStringLiteral("up.jpg"), QByteArray("uploaded"));
    Open();
    const struct
    {
        const char* Command;
        int Call; // counted from the command's first call
        K Kind;
        const char* Status; // after an upload
        int Boxes = 1;
    } cases[] = {
        {"rename", 2, K::CutReply, nullptr},
        {"rename", 3, K::Refused, nullptr},
        {"delete", 1, K::CutReply, nullptr},
        {"delete", 2, K::Cancelled, nullptr},
        {"make dir", 1, K::CutReply, nullptr},
        {"make dir", 2, K::ServerError, nullptr},
        // the listing, the one part, the closing message, the listing again
        {"upload", 2, K::CutReply, "Uploaded 0 of 1 file to images/photos; 1 was not stored."},
        {"upload", 3, K::Refused, "Uploaded 0 of 1 file to images/photos; 1 was not stored."},
        {"upload", 3, K::CutReply, "Uploaded 1 file to images/photos", 0}, // its answer is not read
        {"upload", 4, K::Refused, "Uploaded 1 file to images/photos"},
    };
    int serial = 0;
    for (const auto& c : cases) {
        const QString command = QLatin1String(c.Command);
        SCOPED_TRACE(command.toStdString() + ", call " + std::to_string(c.Call) + " failing (" +
                     TCallFaults::Name(c.Kind) + ")");
        const QString name = QStringLiteral("x-%1.gif").arg(++serial);
        QFile::remove(Disk(QStringLiteral("images/photos/up.jpg")));
        ASSERT_TRUE(QFile::copy(Disk(QStringLiteral("images/photos/garden.gif")),
                                Disk(QStringLiteral("images/photos/") + name)));
        W->WebsiteRefresh();
        Select({command == QLatin1String("rename") || command == QLatin1String("delete")
                    ? QStringLiteral("photos/") + name
                    : QStringLiteral("photos")});
        TScriptedResponder answers;
        TModalScript dialogs;
        QAction* item = W->mnuLocalUpload;
        if (command == QLatin1String("rename")) {
            dialogs.Then(TModalScript::TypeAndClick(QStringLiteral("edtName"), QStringLiteral("y-") + name,
                                                    QStringLiteral("btnOk")));
            item = W->mnuWebsiteRename;
        } else if (command == QLatin1String("delete")) {
            answers.Answer(MsgYes);
            item = W->mnuWebsiteDelete;
        } else if (command == QLatin1String("make dir")) {
            dialogs.Then(TModalScript::TypeAndClick(
                QStringLiteral("edtName"), QStringLiteral("dir-%1").arg(serial), QStringLiteral("btnOk")));
            item = W->mnuWebsiteMakeDir;
        } else {
            SelectLocal({QStringLiteral("up.jpg")});
        }
        TCallFaults::FailCall(c.Call, c.Kind);
        EXPECT_TRUE(TriggerAction(item));
        TCallFaults::Clear();
        TreeAgreesWithDisk();
        int boxes = 0;
        for (const TMsgPrompt& p : answers.Prompts())
            boxes += p.Kind == TMsgKind::Error ? 1 : 0;
        EXPECT_EQ(boxes, c.Boxes) << answers.Texts().join(QLatin1Char('|')).toStdString();
        if (c.Status)
            EXPECT_EQ(W->lblStatus->text(), QLatin1String(c.Status));
    }
}

TEST_F(SitefilesWindow, CancelInTheMiddleOfAFileSendsNoMoreOfIt)
{
    WriteLocal(QStringLiteral("big.jpg"), QByteArray(1200000, 'b'));
    WriteLocal(QStringLiteral("small.jpg"), QByteArray("s"));
    Open();
    Select({QStringLiteral("photos")});
    SelectLocal({QStringLiteral("big.jpg"), QStringLiteral("small.jpg")});
    // The press reaches the window between two parts, as a person's would.
    QTimer::singleShot(0, W->btnUpload, [this] {
        EXPECT_EQ(W->btnUpload->text(), QStringLiteral("Cancel"));
        W->btnUpload->click();
    });
    Responder.Answer(MsgYes);
    EXPECT_TRUE(TriggerAction(W->mnuLocalUpload));
    EXPECT_EQ(Responder.Last().Text, QStringLiteral("Are you sure you want to cancel uploading? "));
    EXPECT_EQ(Responder.Last().Buttons,
              (QStringList{QStringLiteral("Cancel Uploading"), QStringLiteral("Continue Uploading")}));
    EXPECT_FALSE(Stored(QStringLiteral("images/photos/big.jpg")));
    EXPECT_FALSE(Stored(QStringLiteral("images/photos/small.jpg")));
    EXPECT_FALSE(W->Uploading);
    EXPECT_FALSE(W->CancelRequested);
    EXPECT_EQ(W->btnUpload->text(), QStringLiteral("Upload"));
}

TEST_F(SitefilesWindow, PickerReturnsTheFileAndKeepsItsTree)
{
    Open(false);
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Image Files"));
    EXPECT_FALSE(W->pnlLeft->isVisible());
    EXPECT_FALSE(W->mnuWebsiteRename->isVisible());
    EXPECT_FALSE(W->mnuWebsiteMakeDir->isVisible());
    EXPECT_TRUE(W->mnuWebsiteView->isVisible());
    EXPECT_TRUE(W->btnOk->isVisible());

    const struct
    {
        QString Path, Name, SubDir;
    } picks[] = {
        {QStringLiteral("logo.png"), QStringLiteral("logo.png"), QString()},
        {QStringLiteral("photos/roses.jpg"), QStringLiteral("roses.jpg"), QStringLiteral("photos/")},
    };
    for (const auto& p : picks) {
        Select({QStringLiteral("photos")});
        EXPECT_FALSE(W->btnOk->isEnabled());
        Select({p.Path});
        ASSERT_TRUE(W->btnOk->isEnabled());
        W->btnOk->click();
        EXPECT_EQ(W->result(), QDialog::Accepted);
        EXPECT_EQ(W->PickedFileName, p.Name);
        EXPECT_EQ(W->PickedSubDir, p.SubDir);
        Open(false);
    }
    // The same website and kind keep the tree as it was; another starts anew.
    EXPECT_EQ(Node(QStringLiteral("photos"))->childCount(), 2);
    Open(false, FileKindResources);
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Resource Files"));
    EXPECT_FALSE(W->mnuWebsiteView->isVisible());
    EXPECT_EQ(Captions(Root()),
              (QStringList{QStringLiteral("care-sheets"), QStringLiteral("opening-hours.txt"),
                           QStringLiteral("site-map.xml (System)")}));
}

TEST_F(SitefilesWindow, ClosingKeepsPlacementAndTheLocalFolder)
{
    Open();
    ASSERT_TRUE(QDir(Local.path()).mkdir(QStringLiteral("sub")));
    W->pnlLeft->OpenFolder(Local.filePath(QStringLiteral("sub")));
    W->move(40, 50);
    W->reject();
    TUserOptions options;
    options.Load();
    EXPECT_EQ(options.DfltImageFileDir, QDir::cleanPath(Local.filePath(QStringLiteral("sub"))));
    W.reset();
    Open();
    EXPECT_EQ(W->pnlLeft->CurrentFolder(), QDir::cleanPath(Local.filePath(QStringLiteral("sub"))));
}

// A folder on a volume the drive list does not name (Qt lists no volume
// under /dev; one mounted after the list was filled is the same case): the
// drive box named "/", above that volume, instead of the volume itself.
TEST_F(SitefilesWindow, TheDriveBoxNamesTheVolumeOfTheStoredFolderAndOfEachFolderGoneTo)
{
    const QString shm = QStringLiteral("/dev/shm");
    if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable() ||
        QDir::cleanPath(QStorageInfo(shm).rootPath()) != shm)
        GTEST_SKIP() << "no writable volume of its own at /dev/shm";
    QTemporaryDir other(shm + QStringLiteral("/brisko-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("sub")));
    const QString otherPath = QDir::cleanPath(other.path());
    TUserOptions options;
    options.Load();
    options.DfltImageFileDir = otherPath;
    options.Save();
    Open();
    auto* drives = FindNamed<QComboBox>(W.get(), QStringLiteral("cboDrives"));
    auto* path = FindNamed<QLineEdit>(W.get(), QStringLiteral("edtLocalPath"));
    ASSERT_TRUE(drives && path);
    // The drive box holds the path box's folder, and no volume lies between
    // the two: the drive is not above the folder's own volume.
    const auto agree = [&](const QString& folder) {
        EXPECT_EQ(QDir::fromNativeSeparators(path->text()), folder);
        const QString root = drives->currentData().toString();
        const QString volume = QDir::cleanPath(QStorageInfo(folder).rootPath());
        EXPECT_TRUE(folder == root ||
                    folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
            << folder.toStdString() << " is not on " << root.toStdString();
        EXPECT_GE(root.size(), volume.size()) << folder.toStdString() << " is on " << volume.toStdString()
                                              << ", the box says " << drives->currentText().toStdString();
    };
    ASSERT_EQ(W->pnlLeft->CurrentFolder(), otherPath);
    agree(otherPath);
    EXPECT_EQ(drives->currentText(), shm);

    // Into a subfolder and back up by the folder list.
    W->pnlLeft->OpenFolder(otherPath + QStringLiteral("/sub"));
    agree(otherPath + QStringLiteral("/sub"));
    W->pnlLeft->OpenFolder(otherPath);
    agree(otherPath);
    // Over to a folder of another volume and back by the path box.
    W->pnlLeft->OpenFolder(Local.path());
    agree(QDir::cleanPath(Local.path()));
    path->setText(otherPath);
    QTest::keyClick(path, Qt::Key_Return);
    agree(otherPath);
    // Local > Refresh keeps the folder and its drive.
    W->mnuLocalRefresh->trigger();
    EXPECT_EQ(W->pnlLeft->CurrentFolder(), otherPath);
    agree(otherPath);
    EXPECT_EQ(drives->findText(shm), drives->currentIndex()) << "the volume is listed once";
}

TEST_F(SitefilesWindow, TheLocalPaneStartsAtHomeShowsItsFolderAndGoesWhereTyped)
{
    TUserOptions options;
    options.Load();
    options.DfltImageFileDir = Local.filePath(QStringLiteral("gone"));
    options.Save();
    Open();
    EXPECT_EQ(W->pnlLeft->CurrentFolder(), QDir::cleanPath(QDir::homePath()));
    auto* path = FindNamed<QLineEdit>(W.get(), QStringLiteral("edtLocalPath"));
    ASSERT_TRUE(path);
    EXPECT_EQ(QDir::fromNativeSeparators(path->text()), QDir::cleanPath(QDir::homePath()));
    // The drive box shows the drive or folder the path box is in.
    auto* drives = FindNamed<QComboBox>(W.get(), QStringLiteral("cboDrives"));
    ASSERT_TRUE(drives);
    const auto agree = [&] {
        const QString root = drives->currentData().toString();
        const QString folder = W->pnlLeft->CurrentFolder();
        return folder == root ||
               folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
    };
    EXPECT_TRUE(agree()) << drives->currentText().toStdString();

    ASSERT_TRUE(QDir(Local.path()).mkpath(QStringLiteral("deep/er")));
    path->setText(Local.filePath(QStringLiteral("deep/er")));
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(W->pnlLeft->CurrentFolder(), QDir::cleanPath(Local.filePath(QStringLiteral("deep/er"))));
    EXPECT_TRUE(agree()) << drives->currentText().toStdString();
    EXPECT_EQ(Responder.Count(), 0);

    path->setText(Local.filePath(QStringLiteral("no such folder")));
    QTest::keyClick(path, Qt::Key_Return);
    ASSERT_EQ(Responder.Count(), 1);
    EXPECT_TRUE(Responder.Last().Text.contains(QStringLiteral("no such folder")));
    EXPECT_EQ(W->pnlLeft->CurrentFolder(), QDir::cleanPath(Local.filePath(QStringLiteral("deep/er"))));
    EXPECT_EQ(QDir::fromNativeSeparators(path->text()), W->pnlLeft->CurrentFolder());

    // At the first start the folder list has room for more than a couple.
    EXPECT_GE(W->pnlLeft->lstDirs->height(), 120);
}

} // namespace
