// Every web-service call of the file manager's commands fails in turn: after
// each failure no exception has left a slot, no dialog is left open, exactly
// one error box told of it, and every folder the tree shows lists what the
// service has on disk.

#include "TCallTorture.h"
#include "TSitefilesFixture.h"
#include "TUploadCollector.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <iostream>

namespace {

class FilesTorture : public TSitefilesFixture
{
protected:
    static int ErrorBoxes(const TTortureRun& run)
    {
        int boxes = 0;
        for (const TMsgPrompt& p : run.Answers.Prompts())
            boxes += p.Kind == TMsgKind::Error ? 1 : 0;
        return boxes;
    }

    // A fresh look at the folder and the entry, as a user opens them.
    void Reselect(const QString& path)
    {
        W->WebsiteRefresh();
        Select({path});
    }
};

TEST_F(FilesTorture, FileManagerWindow)
{
    const QByteArray big(1200000, 'b'); // three parts
    WriteLocal(QStringLiteral("a.jpg"), big);
    WriteLocal(QStringLiteral("b.jpg"), QByteArray("small"));
    Open();
    TCallTorture torture(QDir(Server.DataDir()).filePath(QStringLiteral("brisko.sqlite3")));
    int serial = 0;
    QString typed;
    const QString photos = QStringLiteral("images/photos");
    const auto copyGarden = [&](const QString& name) {
        QFile::remove(Disk(photos + QLatin1Char('/') + name));
        ASSERT_TRUE(QFile::copy(Disk(photos + QStringLiteral("/garden.gif")),
                                Disk(photos + QLatin1Char('/') + name)));
    };
    // The command whose dialog asks for a name, given the name typed.
    const auto typeNameIn = [&](QAction* command) {
        return [&, command](TTortureRun& run) {
            run.Dialogs.Then(
                TModalScript::TypeAndClick(QStringLiteral("edtName"), typed, QStringLiteral("btnOk")));
            TriggerAction(command);
        };
    };
    const auto oneErrorBox = [&](TTortureRun& run) {
        TreeAgreesWithDisk();
        EXPECT_EQ(ErrorBoxes(run), 1) << run.Answers.Texts().join(QLatin1Char('|')).toStdString();
    };
    const std::vector<TTortureCommand> table{
        {QStringLiteral("open a folder"), [&](TTortureRun&) { Reselect(QString()); },
         [&](TTortureRun&) { Select({QStringLiteral("photos")}); }, oneErrorBox},
        {QStringLiteral("upload two files"),
         [&](TTortureRun&) {
             for (const char* name : {"a.jpg", "b.jpg"})
                 QFile::remove(Disk(photos + QLatin1Char('/') + QLatin1String(name)));
             Reselect(QStringLiteral("photos"));
             SelectLocal({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
         },
         [&](TTortureRun&) { TriggerAction(W->mnuLocalUpload); },
         [&](TTortureRun& run) {
             TreeAgreesWithDisk();
             // The status line counts what the service stored whole.
             std::vector<TSelectedFiles> stored;
             for (const auto& [name, size] : {std::pair{QStringLiteral("a.jpg"), big.size()},
                                              std::pair{QStringLiteral("b.jpg"), qsizetype(5)}}) {
                 const QFileInfo there(Disk(photos + QLatin1Char('/') + name));
                 if (there.exists() && there.size() == size)
                     stored.push_back({Local.filePath(name), photos + QLatin1Char('/') + name, name});
             }
             // One error box at most, and always one when a file did not
             // arrive (none is needed when the fault only cut the answer
             // to a closing message after the file was stored whole).
             const int boxes = ErrorBoxes(run);
             EXPECT_LE(boxes, 1) << run.Answers.Texts().join(QLatin1Char('|')).toStdString();
             if (stored.size() < 2) {
                 EXPECT_EQ(boxes, 1) << run.Answers.Texts().join(QLatin1Char('|')).toStdString();
             }
             EXPECT_EQ(W->lblStatus->text(), UploadSummary(photos, stored, 2));
             EXPECT_EQ(W->pbUpload->value(), stored.size() == 2 ? 100 : 0);
             EXPECT_FALSE(W->Uploading);
             EXPECT_TRUE(W->tvWebsite->isEnabled());
             EXPECT_EQ(W->btnUpload->text(), QStringLiteral("Upload"));
         }},
        {QStringLiteral("rename a file"),
         [&](TTortureRun&) {
             for (const QString& old : QDir(Disk(photos)).entryList({QStringLiteral("renamed-*")}))
                 QFile::remove(Disk(photos + QLatin1Char('/') + old));
             copyGarden(QStringLiteral("rename-me.gif"));
             typed = QStringLiteral("renamed-%1.gif").arg(++serial);
             Reselect(QStringLiteral("photos/rename-me.gif"));
         },
         typeNameIn(W->mnuWebsiteRename), oneErrorBox},
        {QStringLiteral("delete a file"),
         [&](TTortureRun&) {
             copyGarden(QStringLiteral("delete-me.gif"));
             Reselect(QStringLiteral("photos/delete-me.gif"));
         },
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes);
             TriggerAction(W->mnuWebsiteDelete);
         },
         oneErrorBox},
        {QStringLiteral("make a folder"),
         [&](TTortureRun&) {
             typed = QStringLiteral("folder-%1").arg(++serial);
             Reselect(QStringLiteral("photos"));
         },
         typeNameIn(W->mnuWebsiteMakeDir), oneErrorBox},
        {QStringLiteral("view a thumbnail"),
         [&](TTortureRun&) { Reselect(QStringLiteral("photos/roses.jpg")); },
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Accept());
             TriggerAction(W->mnuWebsiteView);
         },
         oneErrorBox},
    };
    for (const TTortureCommand& command : table) {
        const int calls = torture.Run(command);
        std::cout << "[ torture  ] " << command.Name.toStdString() << ": K=" << calls << std::endl;
    }
}

} // namespace
