#pragma once
// The file manager window on a fresh reference service, stand-alone with a
// local folder of the test's own, for the tests of its commands.

#include "TFileKind.h"
#include "TLocalPane.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TSysFileAccess.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TfrmSitefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TSitefilesFixture : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TTestServer Server;
    TScriptedResponder Responder;
    QTemporaryDir Local;
    std::unique_ptr<TfrmSitefiles> W;

    void SetUp() override
    {
        DataServiceUrl = Server.DataUrl();
        UploadServiceUrl = Server.UploadUrl();
        SetSysFileAccess(false);
        TUserOptions options;
        options.Load();
        options.DfltImageFileDir = Local.path();
        options.Save();
    }

    void Open(bool standAlone = true, int kind = FileKindImages, int hostId = 1)
    {
        if (!W)
            W = std::make_unique<TfrmSitefiles>();
        W->StandAlone = standAlone;
        W->FileKind = kind;
        W->HostId = hostId;
        W->SiteName = QStringLiteral("demo-garden.example");
        W->PrepareToShow();
        W->show();
    }

    QTreeWidgetItem* Root() const { return W->tvWebsite->topLevelItem(0); }

    // The node at a path of names below the root ("photos/roses.jpg").
    QTreeWidgetItem* Node(const QString& path) const
    {
        QTreeWidgetItem* node = Root();
        for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            node = TfrmSitefiles::ChildNamed(node, name);
            if (!node) {
                ADD_FAILURE() << "no node " << path.toStdString();
                return nullptr;
            }
        }
        return node;
    }

    // Selects the nodes (as Ctrl+click would), listing the folders on the
    // way as a person opening them does.
    void Select(const QStringList& paths)
    {
        for (const QString& p : paths) {
            QString folder;
            for (const QString& name :
                 p.split(QLatin1Char('/'), Qt::SkipEmptyParts).mid(0, p.count(QLatin1Char('/')))) {
                folder += name + QLatin1Char('/');
                if (Node(folder)->childCount() == 0)
                    W->tvWebsite->setCurrentItem(Node(folder), 0, QItemSelectionModel::ClearAndSelect);
            }
        }
        W->tvWebsite->clearSelection();
        for (const QString& p : paths)
            W->tvWebsite->setCurrentItem(Node(p), 0, QItemSelectionModel::Select);
    }

    static QStringList Captions(QTreeWidgetItem* folder)
    {
        QStringList out;
        for (int i = 0; folder && i < folder->childCount(); ++i)
            out << folder->child(i)->text(0);
        return out;
    }

    // Runs the command whose dialog asks for a name, typing it and pressing
    // OK; returns the dialog's title.
    QString TypeName(QAction* command, const QString& typed)
    {
        TModalScript script;
        script.Then(TModalScript::TypeAndClick(QStringLiteral("edtName"), typed, QStringLiteral("btnOk")));
        EXPECT_TRUE(TriggerAction(command));
        return script.Shown().empty() ? QString() : script.Shown().front().Title;
    }

    bool Stored(const QString& reference) const
    {
        return QFileInfo::exists(Server.DataDir() + QStringLiteral("/sites/1/") + reference);
    }

    void WriteLocal(const QString& name, const QByteArray& bytes)
    {
        QFile f(Local.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A path of the website on the service's disk ("images/photos").
    QString Disk(const QString& path) const { return Server.DataDir() + QStringLiteral("/sites/1/") + path; }

    // Every folder the tree shows listed agrees with the service's folder on
    // disk, and the current folder is a node of the tree.
    void TreeAgreesWithDisk() const
    {
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
            const TFileInfo* info = TfrmSitefiles::InfoOf(node);
            if (!info->IsDir() || (node->childCount() == 0 && !info->IsRoot))
                return; // a file, or a folder not listed yet
            QStringList shown;
            for (int i = 0; i < node->childCount(); ++i)
                shown << TfrmSitefiles::InfoOf(node->child(i))->Name;
            QStringList there =
                QDir(Disk(info->FullPath())).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
            shown.sort();
            there.sort();
            EXPECT_EQ(shown.join(QLatin1Char('|')), there.join(QLatin1Char('|')))
                << info->FullPath().toStdString();
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        walk(Root());
        bool inTree = false;
        for (QTreeWidgetItem* n = W->CurrentDirNode(); n; n = n->parent())
            inTree = n == Root();
        EXPECT_TRUE(inTree) << "the current folder is no node of the tree";
        EXPECT_FALSE(W->Listing);
    }

    void SelectLocal(const QStringList& names)
    {
        W->pnlLeft->OpenFolder(Local.path());
        for (const QString& n : names) {
            const auto found = W->pnlLeft->lstFiles->findItems(n, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << n.toStdString();
            found.first()->setSelected(true);
        }
    }
};
