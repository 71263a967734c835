/*
 * Saves and restores the places of windows and panels in the store opened by OpenUserStore, each
 * value as decimal text under a section named after the window. Windows are read and written by
 * their client rectangle, using the normal geometry while maximized, minimized or full screen.
 * They are kept on the work area given by WorkAreaFor. PlaceWindow chooses between a stored place
 * and centring on the owner, and KeepFrameOnWorkArea is a second pass once the frame size is
 * known.
 */
#include "TWindowGeometry.h"

#include "TRegistryStore.h"
#include "TWorkArea.h"

#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace {
// Indexed by TPanelValue, so the order must stay that of the enum: Top, Left, Height, Width.
const char* const PanelValueNames[] = {"Top", "Left", "Height", "Width"};

int ReadInt(QSettings& store, const QString& name, int current)
{
    bool ok = false;
    // A missing, empty or non-numeric value fails toInt and leaves the current value; spaces
    // around the number are allowed.
    const int value = store.value(name).toString().trimmed().toInt(&ok);
    return ok ? value : current;
}

void WriteInt(QSettings& store, const QString& name, int value)
{
    store.setValue(name, QString::number(value));
}

int PanelValue(const QWidget& panel, int which)
{
    switch (which) {
    case PanelTop:
        return panel.y();
    case PanelLeft:
        return panel.x();
    case PanelHeight:
        return panel.height();
    default:
        return panel.width();
    }
}

QString PanelSection(const QWidget& window, const QWidget& panel)
{
    return WindowSectionName(window) + QLatin1Char('.') + panel.objectName();
}

bool ValidSelector(int which)
{
    return which >= PanelTop && which <= PanelWidth;
}
} // namespace

QRect KeepOnWorkArea(const QRect& window, const QRect& workArea)
{
    if (workArea.isEmpty())
        return window;
    // With a work area of (0, 0, 1920 x 1040) and a window at (2000, 1100) sized 2500 x 600, the
    // width becomes 1920, left becomes 1920 - 50 = 1870 and top becomes 1040 - 25 = 1015. Only the
    // left and top edges are pulled in.
    const int width = std::min(window.width(), workArea.width());
    const int height = std::min(window.height(), workArea.height());
    int top = window.y();
    int left = window.x();
    // Measured from the work area's own origin, so that a work area that does
    // not start at (0, 0) (a second screen, a task bar on the left) is handled.
    if (top >= workArea.y() + workArea.height())
        top = workArea.y() + workArea.height() - 25;
    if (top < workArea.y())
        top = workArea.y();
    if (left >= workArea.x() + workArea.width())
        left = workArea.x() + workArea.width() - 50;
    if (left < workArea.x())
        left = workArea.x();
    return QRect(left, top, width, height);
}

QString WindowSectionName(const QWidget& window)
{
    if (!window.objectName().isEmpty())
        return window.objectName();
    // A class "TfrmMain" without an objectName gives the section "frmMain".
    QString name = QString::fromLatin1(window.metaObject()->className());
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    return name;
}

namespace {
// The place of the window without its frame. The window system adds the frame
// round it, so saving and restoring the same rectangle reopens the window
// exactly where it was; a frame position saved and then given back as a
// client position would move it up by the title bar each time.
QRect ClientPlace(const QWidget& window)
{
    const bool notNormal =
        window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
    const QRect normal = window.normalGeometry();
    return notNormal && normal.isValid() ? normal : window.geometry();
}
} // namespace

void RestoreWindow(QWidget& window)
{
    const QRect current = ClientPlace(window);
    const auto store = OpenUserStore();
    store->beginGroup(WindowSectionName(window));
    // Each value falls back to the current place on its own, so a section holding only some of the
    // keys changes only those.
    QRect place(ReadInt(*store, QStringLiteral("Left"), current.x()),
                ReadInt(*store, QStringLiteral("Top"), current.y()),
                ReadInt(*store, QStringLiteral("Width"), current.width()),
                ReadInt(*store, QStringLiteral("Height"), current.height()));
    place = KeepOnWorkArea(place, WorkAreaFor(place));
    // The geometry is set before the maximized state, so it becomes the normal place that the
    // window returns to.
    window.setGeometry(place);
    // A window closed maximized opens maximized, over the place it had
    // before, to which it returns when the user restores it.
    if (ReadInt(*store, QStringLiteral("Maximized"), 0) == 1)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void SaveWindow(const QWidget& window)
{
    const QRect place = ClientPlace(window);
    const auto store = OpenUserStore();
    store->beginGroup(WindowSectionName(window));
    WriteInt(*store, QStringLiteral("Top"), place.y());
    WriteInt(*store, QStringLiteral("Left"), place.x());
    WriteInt(*store, QStringLiteral("Height"), place.height());
    WriteInt(*store, QStringLiteral("Width"), place.width());
    WriteInt(*store, QStringLiteral("Maximized"), (window.windowState() & Qt::WindowMaximized) ? 1 : 0);
}

bool HasStoredPlace(const QWidget& window)
{
    const auto store = OpenUserStore();
    store->beginGroup(WindowSectionName(window));
    // Width and Height are not needed here, because RestoreWindow falls back to the current size
    // without them.
    return store->contains(QStringLiteral("Left")) && store->contains(QStringLiteral("Top"));
}

void PlaceWindow(QWidget& window, const QWidget* owner)
{
    if (HasStoredPlace(window)) {
        RestoreWindow(window);
        return;
    }
    QRect place = ClientPlace(window);
    // An owner that is null or hidden is ignored, and the window is centred on the work area of
    // its own current place.
    const QRect ownerPlace = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    place.moveCenter(ownerPlace.isValid() ? ownerPlace.center() : WorkAreaFor(place).center());
    // The work area is taken from the owner's frame when there is one, so the window lands on the
    // owner's screen.
    place = KeepOnWorkArea(place, WorkAreaFor(ownerPlace.isValid() ? ownerPlace : place));
    window.setGeometry(place);
}

void KeepFrameOnWorkArea(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect area = WorkAreaFor(frame);
    if (area.isEmpty() || area.contains(frame))
        return;
    // This is how much wider and taller the frame is than the client area; the client may grow
    // only to the area less these amounts.
    const int extraWidth = frame.width() - window.width();
    const int extraHeight = frame.height() - window.height();
    const QSize size(std::min(window.width(), area.width() - extraWidth),
                     std::min(window.height(), area.height() - extraHeight));
    // The minimum size wins over the area, so a window whose minimum is larger than the area can
    // still stick out.
    window.resize(size.expandedTo(window.minimumSize()));
    QRect moved = window.frameGeometry();
    moved.moveLeft(
        std::clamp(moved.left(), area.left(), std::max(area.left(), area.right() - moved.width() + 1)));
    moved.moveTop(
        std::clamp(moved.top(), area.top(), std::max(area.top(), area.bottom() - moved.height() + 1)));
    window.move(moved.topLeft());
}

void RestorePanel(const QWidget& window, QWidget& panel, int which)
{
    if (!ValidSelector(which))
        return;
    const auto store = OpenUserStore();
    store->beginGroup(PanelSection(window, panel));
    const int value = ReadInt(*store, QLatin1String(PanelValueNames[which]), PanelValue(panel, which));
    switch (which) {
    case PanelTop:
        panel.move(panel.x(), value);
        break;
    case PanelLeft:
        panel.move(value, panel.y());
        break;
    case PanelHeight:
        panel.resize(panel.width(), value);
        break;
    default:
        panel.resize(value, panel.height());
        break;
    }
}

bool HasStoredPanel(const QWidget& window, const QWidget& panel, int which)
{
    if (!ValidSelector(which))
        return false;
    const auto store = OpenUserStore();
    store->beginGroup(PanelSection(window, panel));
    return store->contains(QLatin1String(PanelValueNames[which]));
}

void SavePanel(const QWidget& window, const QWidget& panel, int which)
{
    if (!ValidSelector(which))
        return;
    const auto store = OpenUserStore();
    store->beginGroup(PanelSection(window, panel));
    WriteInt(*store, QLatin1String(PanelValueNames[which]), PanelValue(panel, which));
}
