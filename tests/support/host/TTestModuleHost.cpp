#include "TTestModuleHost.h"

#include "TFilePicker.h"
#include "TFormsCollection.h"
#include "TMessages.h"
#include "TSiteTreeService.h"
#include "TfrmDataWebRqst.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <stdexcept>

TTestModuleHost::TTestModuleHost()
{
    setObjectName(QStringLiteral("frmTestModuleHost"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    auto* bar = new QProgressBar(this);
    layout->addWidget(label);
    layout->addWidget(bar);
    Editor = std::make_unique<TCurrentEditor>(this);
    Status = std::make_unique<TShowStatus>(bar, label);
    Children = std::make_unique<TChildWindowSet>(*this);
    // The Browse buttons of the modules' windows pick website files as in
    // the program.
    InstallFilePicker(this);
}

// Resetting here destroys the child windows first, while every other member is still alive.
TTestModuleHost::~TTestModuleHost()
{
    // The child windows may still reach the host while they go.
    Children.reset();
}

void TTestModuleHost::OpenWebsiteAs(const QString& login, const QString& password, int websiteId)
{
    TfrmDataWebRqst rq(0);
    rq.AddStrParam(QStringLiteral("login"), login);
    rq.AddStrParam(QStringLiteral("password"), password);
    rq.Execute(QStringLiteral("userLogin"));
    // Exactly one row means accepted; zero or several rows both count as a refusal.
    if (rq.Results().RecordCount() != 1)
        throw std::runtime_error("the service refused the login " + login.toStdString());
    TCurrentUser user;
    user.LoginName = rq.Results().AsString(QStringLiteral("login_name"));
    user.FullName = rq.Results().AsString(QStringLiteral("full_name"));
    user.UserId = rq.Results().AsInteger(QStringLiteral("q7_user_id"));
    user.Rights = TUserRights::FromRow(rq.Results());

    rq.ClearParams();
    rq.AddIntParam(QStringLiteral("userId"), user.UserId);
    rq.Execute(QStringLiteral("getWebsites"));
    int id = 0;
    QString name;
    // The loop stops at the first matching row because id becomes nonzero; with websiteId 0 the
    // first row wins.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof() && id == 0; r.Next())
        if (websiteId == 0 || r.AsInteger(QStringLiteral("websites_id")) == websiteId) {
            id = r.AsInteger(QStringLiteral("websites_id"));
            name = r.AsString(QStringLiteral("url"));
        }
    if (id == 0)
        throw std::runtime_error("the login " + login.toStdString() + " has no such website");

    // Everything is gathered into locals first, so if Load or GetSiteTree throws, the host's
    // current website, user and pages stay as they were.
    TSiteConfig config;
    config.Load(id);
    TPageList pages = TSiteTreeService::GetSiteTree(id);

    CurrentUser = user;
    Id = id;
    Name = name;
    Config = std::move(config);
    Macros.Clear();
    for (const TStyleMacroRow& macro : Config.StyleMacros)
        Macros.Add({macro.MacroName, macro.OpenText, macro.CloseText, macro.MultiLine});
    PageList = std::move(pages);
    // Selection goes back to none because an index into the old page list means nothing in the new
    // one.
    Selected = -1;
    Editor->BackupId = id;
    setWindowTitle(QStringLiteral("Brisko Updating-") + name);
}

bool TTestModuleHost::SelectUrl(const QString& url)
{
    // The selection is cleared before searching, so an unknown URL leaves no page selected as well
    // as returning false.
    Selected = -1;
    if (url.isEmpty())
        return true;
    for (int i = 0; i < PageList.Count(); ++i)
        if (PageList[i].Url() == url) {
            Selected = i;
            return true;
        }
    return false;
}

QString TTestModuleHost::SelectedMenuTitle() const
{
    const TPageProps* page = SelectedPage();
    return page ? page->MenuTitle : QString();
}

void TTestModuleHost::AddCommand(const QString& itemName, std::function<void()> command)
{
    // Item names serve as map keys and as action object names, so a duplicate is refused before
    // any state changes.
    if (Commands.contains(itemName))
        throw std::logic_error("A second command for the menu item " + itemName.toStdString());
    Commands.insert(itemName, std::move(command));
    CommandOrder << itemName;
    auto* item = new QAction(itemName, this);
    item->setObjectName(itemName);
    connect(item, &QAction::triggered, this, [this, itemName] { Run(itemName); });
}

bool TTestModuleHost::Run(const QString& itemName)
{
    const auto command = Commands.constFind(itemName);
    if (command == Commands.cend())
        return false;
    try {
        (*command)();
    } catch (const std::exception& e) {
        Status->Clear();
        ShowException(e);
    }
    return true;
}

QAction* TTestModuleHost::Item(const QString& itemName) const
{
    return findChild<QAction*>(itemName, Qt::FindDirectChildrenOnly);
}

void TTestModuleHost::AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make)
{
    WebsiteKeys << kindKey;
    // The wrapped factory records the key in MadeWebsiteWindows each time the set calls it, then
    // calls the module's factory.
    Children->AddWebsiteWindow(kindKey, [this, kindKey, make = std::move(make)] {
        MadeWebsiteWindows << kindKey;
        return make();
    });
}

TChildWindow& TTestModuleHost::WebsiteWindow(qint64 kindKey)
{
    return Children->WebsiteWindow(kindKey);
}

void TTestModuleHost::AddPublishListener(std::function<void(const TPageProps& page)> listener)
{
    PublishListeners.push_back(std::move(listener));
}

void TTestModuleHost::PagePublished(const TPageProps& page)
{
    for (const auto& listener : PublishListeners)
        listener(page);
}
