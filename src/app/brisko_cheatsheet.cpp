// brisko-cheatsheet: writes the help's cheat sheet of every key from the key
// tables the programs themselves use (the main window's keys, the page
// editor's hot keys, the Edit menu, the module windows), so that the sheet
// never says something the keys do not do. Run by the build.

#include "TChildWindow.h"
#include "TCurrentEditor.h"
#include "TEditMenu.h"
#include "THotKeysConfig.h"
#include "TMainMenus.h"
#include "TRegistryStore.h"
#include "TTextUtils.h"
#include "TframeHtmlEdit.h"
#include "TfrmCompare.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One table row. Keys may hold several keys joined by ", ", and Kbd splits them.
struct TRow
{
    QString Keys;
    QString Does;
};

// A menu caption's command, without its accelerator mark.
QString Command(const QString& caption)
{
    // Removes the '&' accelerator marks, so "&Save" becomes "Save".
    return CaptionCommand(caption).remove(QLatin1Char('&'));
}

// "Ctrl+S, F2" becomes "<kbd>Ctrl+S</kbd> or <kbd>F2</kbd>", with each key HTML-escaped.
QString Kbd(const QString& keys)
{
    QStringList parts;
    for (const QString& k : keys.split(QStringLiteral(", ")))
        parts << QStringLiteral("<kbd>") + k.toHtmlEscaped() + QStringLiteral("</kbd>");
    return parts.join(QStringLiteral(" or "));
}

// Title and intro are inserted as HTML just as given. Only the cell texts are escaped, by Kbd and
// toHtmlEscaped.
QString Table(const QString& title, const QString& intro, const QList<TRow>& rows)
{
    QString html = QStringLiteral("<h2>") + title + QStringLiteral("</h2>\n<p>") + intro +
                   QStringLiteral("</p>\n<table>\n<tr><th>Key</th><th>What it does</th></tr>\n");
    for (const TRow& r : rows)
        html += QStringLiteral("<tr><td>") + Kbd(r.Keys) + QStringLiteral("</td><td>") + r.Does.toHtmlEscaped() +
                QStringLiteral("</td></tr>\n");
    return html + QStringLiteral("</table>\n");
}

QList<TRow> MainWindowKeys()
{
    // The real window and menus are built, so the keys are read from the same table the program
    // uses.
    QMainWindow window;
    TMainMenus menus(window);
    // The Enter row is added by hand, since menus.Keys() does not supply it.
    QList<TRow> rows{{QStringLiteral("Enter"), QStringLiteral("Log in (while the welcome picture shows)")}};
    for (const TMainMenus::TKey& k : menus.Keys())
        rows.append({QKeySequence(k.Key | static_cast<int>(k.Mods)).toString(QKeySequence::NativeText),
                     Command(k.Action->text())});
    return rows;
}

QList<TRow> EditorKeys()
{
    TframeHtmlEdit frame;
    QList<TRow> rows;
    for (const THotKeyConfig& entry : frame.HotKeys().Entries()) {
        // Entries with no description are left out of the sheet.
        if (entry.Description.isEmpty())
            continue;
        // "Bold (Ctrl+B)": the key is what the parentheses hold.
        const QString text = THotKeysConfig::HotKeyText(entry);
        // For "Bold (Ctrl+B)", mid skips "Bold" plus the 2 characters " (", giving "Ctrl+B)", and
        // chopped(1) drops the ")".
        const QString keys = text.mid(entry.Description.size() + 2).chopped(1);
        rows.append({keys, entry.Description});
    }
    return rows;
}

QList<TRow> EditMenuKeys()
{
    QMenuBar bar;
    TCurrentEditor current(nullptr);
    TEditMenu edit(bar, current);
    QList<TRow> rows;
    for (const QAction* a : edit.Menu()->actions()) {
        // Separators and items whose caption carries no key are skipped.
        const QString key = CaptionKey(a->text());
        if (!a->isSeparator() && !key.isEmpty())
            rows.append({key, Command(a->text())});
    }
    return rows;
}

QList<TRow> ChildWindowKeys()
{
    // Only the Save and Cancel captions are read, giving two rows.
    const TChildWindow::TMenuCaptions captions;
    return {{CaptionKey(captions.Save), Command(captions.Save)},
            {CaptionKey(captions.Cancel), Command(captions.Cancel)}};
}

// The keys of the comparison window: its items that carry a shortcut.
QList<TRow> CompareKeys()
{
    TfrmCompare window;
    QList<TRow> rows;
    // findChildren gathers every QAction under the window, and only those with a shortcut are
    // listed.
    for (const QAction* a : window.findChildren<QAction*>())
        if (!a->shortcut().isEmpty())
            rows.append({a->shortcut().toString(QKeySequence::NativeText), Command(a->text())});
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brisko-cheatsheet OUTPUT.html\n");
        return 2;
    }
    // The offscreen platform lets the widgets be built with no display. A platform already set in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The editor reads the user's settings; the build must not touch them.
    QTemporaryDir scratch;
    // The temporary folder and its settings file are removed when scratch is destroyed as main
    // returns.
    RedirectUserStore(scratch.filePath(QStringLiteral("settings.ini")));

    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Brisko Updating - Cheat Sheet</title>\n<link rel=\"stylesheet\" href=\"../help.css\">\n"
        "</head>\n<body>\n<h1>Brisko Updating: Cheat Sheet</h1>\n"
        "<p>Every key of Brisko Updating on one page. Keys work while the window they belong to is in "
        "front; a greyed-out command does nothing.</p>\n");
    html += Table(QStringLiteral("The main window"),
                  QStringLiteral("Anywhere in the main window, whichever field has the cursor."), MainWindowKeys());
    html += Table(QStringLiteral("The page editor"),
                  QStringLiteral("While the cursor is in an HTML editor: each key clicks a toolbar button. With "
                                 "text selected, the button wraps it."),
                  EditorKeys());
    html += Table(QStringLiteral("The Edit menu"),
                  QStringLiteral("In every editor, in the main window and in the settings and module windows."),
                  EditMenuKeys());
    html += Table(QStringLiteral("Settings and module windows"),
                  QStringLiteral("In the windows that open beside the main window (website options, style "
                                 "sheets, articles, products, forms)."),
                  ChildWindowKeys());
    html += Table(QStringLiteral("Comparing versions"),
                  QStringLiteral("In the window that shows two versions of a page side by side."), CompareKeys());
    html += QStringLiteral("<p class=\"links\"><a href=\"../manual/\">User's Manual</a> &middot; "
                           "<a href=\"../tutorial/\">Tutorial</a></p>\n</body>\n</html>\n");

    // Creates the output file's folder if it is missing.
    QDir().mkpath(QFileInfo(QString::fromLocal8Bit(argv[1])).path());
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves any earlier sheet as it was. Exit codes are 2 for usage, 1 for a write failure and 0
    // for success.
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "brisko-cheatsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
