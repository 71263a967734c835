/*
 * Builds the tool bar shared by the website options and website CSS windows, and drives their
 * opening and preview. Save and Cancel forward to the child window's own save and cancel actions,
 * so the tool buttons and the menu take one path. ModifiedChanged keeps both buttons enabled only
 * while there are changes.
 */
#include "TSettingsWindow.h"

#include "TChildWindows.h"
#include "TModuleHost.h"
#include "TStatusRun.h"
#include "TTextUtils.h"

#include <QAction>
#include <QToolBar>

TSettingsWindow::TSettingsWindow(TModuleHost& host, const QString& name, const QString& captionPrefix,
                                 const QString& loadingStatus)
    : TChildWindow(host, name), CaptionPrefix(captionPrefix), LoadingStatus(loadingStatus)
{
    // The menus are built before the tool bar, which is why ModifiedChanged must cope with null
    // buttons.
    BuildMenus(true);
    auto* bar = new QToolBar(QStringLiteral("Tools"), this);
    bar->setObjectName(QStringLiteral("tbTools"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(bar);
    const auto button = [&](const char* buttonName, const QString& caption, const QString& hint) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(buttonName));
        a->setToolTip(hint);
        return a;
    };
    btnPreview =
        button("btnPreview", QStringLiteral("Preview..."), QStringLiteral("Preview the current page"));
    btnSave =
        button("btnSave", QStringLiteral("Save"), QStringLiteral("Save current changes to the Website"));
    btnCancel = button("btnCancel", QStringLiteral("Cancel"),
                       QStringLiteral("Cancel current changes to the Website"));
    connect(btnPreview, &QAction::triggered, this, [this] { Run([this] { Preview(); }); });
    connect(btnSave, &QAction::triggered, SaveAction(), &QAction::trigger);
    connect(btnCancel, &QAction::triggered, CancelAction(), &QAction::trigger);
    // Starts with no changes, so Save and Cancel begin disabled.
    SetModified(false);
}

void TSettingsWindow::Open()
{
    // The caption is set and Load runs under a two-step status; the lambda returns true only when
    // Load did not throw.
    OpenWebsiteWindow(*this, [this] {
        setWindowTitle(CaptionPrefix + LineText(Host().WebsiteName()));
        TStatusRun steps(Host().StatusReporter(), LoadingStatus, 2);
        steps.Step();
        Load();
        steps.Step();
        steps.Finish();
        return true;
    });
}

void TSettingsWindow::Preview()
{
    if (Modified() && !AskYesNo(PreviewQuestion(), true))
        return;
    Host().ShowPreview(0);
}

void TSettingsWindow::ModifiedChanged()
{
    // Also called while the menus are built, before the buttons are.
    for (QAction* a : {btnSave, btnCancel})
        if (a)
            a->setEnabled(Modified());
}
