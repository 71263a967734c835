/*
 * Builds the About dialog: an enlarged title, a version label and a non-selectable list whose rows
 * come from Lines. Lines is static, so the rows can be built without a dialog. It starts with the
 * application row, appends the service's rows, then adds the program path, the current user under
 * two captions, the OS and two memory figures, and the two service addresses in dev mode.
 */
#include "TfrmAbout.h"

#include "TMessages.h"
#include "TServiceSettings.h"
#include "TSystemInfo.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Kilobytes(quint64 bytes)
{
    // Integer division drops the remainder, so 1536 bytes show as 1 KB and anything under 1024
    // bytes as 0 KB; the system locale adds its own digit grouping.
    return QLocale::system().toString(bytes / 1024) + QStringLiteral(" KB");
}
} // namespace

QStringList TfrmAbout::Lines(const QStringList& serviceLines)
{
    QStringList lines{QStringLiteral("Applicaton: Brisko Updating")};
    // The service's rows are kept in the order given, none filtered, right after the first row.
    lines += serviceLines;
    const TMemoryFigures memory = PhysicalMemory();
    const QString user = CurrentUserName();
    lines << QStringLiteral("Release Date: 20/10/09")
          << QStringLiteral("Path: ") + QCoreApplication::applicationFilePath()
          << QStringLiteral("Current User: ") + user << QStringLiteral("User Name: ") + user
          << QStringLiteral("User Company: ") << QStringLiteral("Windows Ver: ") + OsNameAndVersion()
          << QStringLiteral("Available Mem: ") + Kilobytes(memory.TotalBytes)
          << QStringLiteral("Free Mem: ") + Kilobytes(memory.AvailableBytes);
    // The two service addresses are listed only while DevModeOverride is set.
    if (DevModeOverride)
        lines << QStringLiteral("Dev Mode Web Service URL: ") + DataServiceUrl
              << QStringLiteral("Dev Mode File Upload Web Service URL: ") + UploadServiceUrl;
    return lines;
}

TfrmAbout::TfrmAbout(QWidget* parent, const QStringList& serviceLines) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Brisko Updating"));
    auto* v = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Brisko Updating"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    v->addWidget(title);
    lblVersion = new QLabel(QStringLiteral("Version ") + ProgramVersion());
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    v->addWidget(lblVersion);
    lstAbout = new QListWidget;
    lstAbout->setObjectName(QStringLiteral("lstAbout"));
    lstAbout->addItems(Lines(serviceLines));
    lstAbout->setSelectionMode(QAbstractItemView::NoSelection);
    lstAbout->setMinimumSize(460, 220);
    v->addWidget(lstAbout);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    // OK is the only button; its accepted signal closes the dialog through accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    v->addWidget(buttons);
}
