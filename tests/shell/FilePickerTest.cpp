// The main program's picker behind the "Browse..." buttons: the picked
// path, Cancel, and one window reused with its tree.

#include "TElementPickers.h"
#include "TFilePicker.h"
#include "TModalScript.h"
#include "TServiceSettings.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TfrmSitefiles.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Opens the folders on the way and selects the entry, as a person would.
TModalStep PickEntry(const QStringList& path)
{
    return TModalScript::Do([path](QDialog& d) {
        auto& w = dynamic_cast<TfrmSitefiles&>(d);
        QTreeWidgetItem* node = w.tvWebsite->topLevelItem(0);
        for (const QString& name : path) {
            node = TfrmSitefiles::ChildNamed(node, name);
            ASSERT_TRUE(node) << name.toStdString();
            w.tvWebsite->setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
        }
        TModalScript::ClickButton(d, QStringLiteral("btnOk"));
    });
}

TEST(FilePicker, ReturnsTheRootFolderSubFolderAndName)
{
    TTempSettings settings;
    TTestServer server;
    DataServiceUrl = server.DataUrl();
    QWidget mainWindow;
    InstallFilePicker(&mainWindow);
    ASSERT_TRUE(TElementPickers::PickFile);
    TModalScript script;
    script.Then(PickEntry({QStringLiteral("photos"), QStringLiteral("roses.jpg")}))
        .Then(TModalScript::Click(QStringLiteral("btnCancel")))
        .Then(TModalScript::Do([](QDialog& d) {
            // The same window, its tree as it was left.
            auto& w = dynamic_cast<TfrmSitefiles&>(d);
            EXPECT_EQ(w.tvWebsite->topLevelItem(0)->child(1)->childCount(), 2);
            d.reject();
        }))
        .Then(PickEntry({QStringLiteral("site-map.xml")}));
    EXPECT_EQ(TElementPickers::PickFile(&mainWindow, 1, TPickedFileKind::Images),
              std::optional<QString>(QStringLiteral("photos/roses.jpg"))); // the dialogs add "images/"
    EXPECT_EQ(TElementPickers::PickFile(&mainWindow, 1, TPickedFileKind::Images), std::nullopt);
    EXPECT_EQ(TElementPickers::PickFile(&mainWindow, 1, TPickedFileKind::Images), std::nullopt);
    EXPECT_EQ(PickWebsiteFile(&mainWindow, 1, 2),
              std::optional<QString>(QStringLiteral("files/site-map.xml")));
    TElementPickers::PickFile = nullptr;
}

} // namespace
