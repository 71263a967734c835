// Window and panel places in the store, and keeping windows on the screen.

#include "TTempSettings.h"
#include "TWindowGeometry.h"
#include "TWorkArea.h"

#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

TEST(KeepOnWorkArea, BringsWindowsBackOntoTheWorkArea)
{
    struct Case
    {
        const char* Name;
        QRect Window;
        QRect WorkArea;
        QRect Expected;
    };
    const QRect screen(0, 0, 1920, 1040);
    // Size is clipped to the work area, and the corner is pulled to no less than the left and top
    // edges and no more than right minus 50 and bottom minus 25: x 2500 becomes 1920−50=1870, y
    // 1500 becomes 1040−25=1015, and on the second screen 3200−50=3150, 1024−25=999.
    const Case cases[] = {
        {"inside stays", {100, 50, 800, 600}, screen, {100, 50, 800, 600}},
        {"too wide and high", {0, 0, 3000, 2000}, screen, {0, 0, 1920, 1040}},
        {"on a monitor that is gone", {2500, 300, 800, 600}, screen, {1870, 300, 800, 600}},
        {"far below", {100, 1500, 800, 600}, screen, {100, 1015, 800, 600}},
        {"above the top", {100, -40, 800, 600}, screen, {100, 0, 800, 600}},
        {"left of the left edge", {-900, 100, 800, 600}, screen, {0, 100, 800, 600}},
        {"partly off the right stays", {1800, 100, 800, 600}, screen, {1800, 100, 800, 600}},
        {"exactly at the right edge", {1920, 1040, 800, 600}, screen, {1870, 1015, 800, 600}},
        // A work area that does not start at the origin: a task bar on the
        // left and top, or the second screen itself.
        {"task bar left and top", {-10, 5, 800, 600}, {60, 30, 1860, 1050}, {60, 30, 800, 600}},
        {"second screen, beyond it", {4500, 2000, 800, 600}, {1920, 0, 1280, 1024}, {3150, 999, 800, 600}},
        {"second screen, inside", {2000, 100, 800, 600}, {1920, 0, 1280, 1024}, {2000, 100, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(KeepOnWorkArea(c.Window, c.WorkArea), c.Expected);
    }
}

namespace {
// Each test gets a fresh temporary store and a window named frmProducts with a child panel pnlList
// at 10,20 sized 300×400; these object names make up the store's section names.
class WindowGeometry : public ::testing::Test
{
protected:
    WindowGeometry()
    {
        Window.setObjectName(QStringLiteral("frmProducts"));
        Panel = new QWidget(&Window);
        Panel->setObjectName(QStringLiteral("pnlList"));
        Panel->setGeometry(10, 20, 300, 400);
    }
    // Each call opens a new QSettings on the temp INI file; the scoped blocks below let it be
    // destroyed, which writes its changes before the code under test reads the file.
    QSettings Store() const { return QSettings(Temp.Path(), QSettings::IniFormat); }

    TTempSettings Temp;
    QWidget Window;
    QWidget* Panel;
};
} // namespace

TEST_F(WindowGeometry, SaveThenRestoreKeepsThePlace)
{
    // Positions are offsets from the work area of the screen at the origin, so the checks hold on
    // any desktop layout.
    const QRect area = WorkAreaFor(QRect(0, 0, 10, 10));
    ASSERT_FALSE(area.isEmpty());
    Window.move(area.x() + 20, area.y() + 30);
    Window.resize(area.width() / 2, area.height() / 2);
    SaveWindow(Window);
    {
        QSettings store = Store();
        EXPECT_EQ(store.value(QStringLiteral("frmProducts/Left")).toInt(), area.x() + 20);
        EXPECT_EQ(store.value(QStringLiteral("frmProducts/Top")).toInt(), area.y() + 30);
        EXPECT_EQ(store.value(QStringLiteral("frmProducts/Width")).toInt(), area.width() / 2);
        EXPECT_EQ(store.value(QStringLiteral("frmProducts/Height")).toInt(), area.height() / 2);
    }

    QWidget other;
    other.setObjectName(QStringLiteral("frmProducts"));
    other.setGeometry(area.x(), area.y(), 100, 100);
    // A different widget with the same object name reads the same section, so the name alone picks
    // the saved place.
    RestoreWindow(other);
    EXPECT_EQ(other.pos(), Window.pos());
    EXPECT_EQ(other.size(), Window.size());
}

// A window closed maximized opens maximized, and its place before that is
// what a restore returns to.
TEST_F(WindowGeometry, AMaximizedWindowOpensMaximizedOverItsNormalPlace)
{
    const QRect area = WorkAreaFor(QRect(0, 0, 10, 10));
    Window.setGeometry(area.x() + 40, area.y() + 50, 300, 200);
    Window.show();
    Window.setWindowState(Qt::WindowMaximized);
    SaveWindow(Window);
    EXPECT_EQ(Store().value(QStringLiteral("frmProducts/Maximized")).toInt(), 1);
    // Left still holds the place from before maximizing, so the save keeps the normal place next
    // to the Maximized flag.
    EXPECT_EQ(Store().value(QStringLiteral("frmProducts/Left")).toInt(), area.x() + 40);

    QWidget other;
    other.setObjectName(QStringLiteral("frmProducts"));
    RestoreWindow(other);
    EXPECT_TRUE(other.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(other.normalGeometry().size(), QSize(300, 200));

    // Saving after leaving the maximized state clears the flag, so the next restore opens
    // normally.
    Window.setWindowState(Qt::WindowNoState);
    SaveWindow(Window);
    QWidget again;
    again.setObjectName(QStringLiteral("frmProducts"));
    RestoreWindow(again);
    EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(WindowGeometry, MissingValuesKeepTheCurrentOnes)
{
    const QRect area = WorkAreaFor(QRect(0, 0, 10, 10));
    Window.move(area.x() + 5, area.y() + 6);
    Window.resize(200, 150);
    // Only Width is stored, and as text; it still reads as 321, while the missing Left, Top and
    // Height leave the position and height as they were.
    Store().setValue(QStringLiteral("frmProducts/Width"), QStringLiteral("321"));
    RestoreWindow(Window);
    EXPECT_EQ(Window.pos(), QPoint(area.x() + 5, area.y() + 6));
    EXPECT_EQ(Window.size(), QSize(321, 150));
}

TEST_F(WindowGeometry, PlaceOnAMonitorThatIsGoneComesBack)
{
    const QRect area = WorkAreaFor(QRect(0, 0, 10, 10));
    {
        QSettings store = Store();
        // The place lies 2000 past the bottom-right corner with twice the area's width; restore
        // clips the width to the area and brings the corner back inside it.
        store.setValue(QStringLiteral("frmProducts/Left"), area.right() + 2000);
        store.setValue(QStringLiteral("frmProducts/Top"), area.bottom() + 2000);
        store.setValue(QStringLiteral("frmProducts/Width"), area.width() * 2);
        store.setValue(QStringLiteral("frmProducts/Height"), 100);
    }
    RestoreWindow(Window);
    EXPECT_TRUE(area.contains(Window.pos())) << Window.x() << "," << Window.y();
    EXPECT_EQ(Window.width(), area.width());
}

TEST_F(WindowGeometry, TheFirstTimeAWindowOpensCentredOnItsOwnerThenWhereItWasLeft)
{
    const QRect area = WorkAreaFor(QRect(0, 0, 10, 10));
    QWidget owner;
    owner.setGeometry(area.x() + 100, area.y() + 80, 600, 400);
    owner.show();
    Window.resize(200, 100);
    Window.move(area.topLeft());
    // With no saved place in the fresh store, PlaceWindow centres the frame on the owner's frame;
    // once SaveWindow has run, the same call uses the saved position instead.
    PlaceWindow(Window, &owner);
    EXPECT_EQ(Window.frameGeometry().center(), owner.frameGeometry().center());

    Window.move(area.x() + 7, area.y() + 9);
    SaveWindow(Window);
    Window.move(area.topLeft());
    PlaceWindow(Window, &owner);
    EXPECT_EQ(Window.pos(), QPoint(area.x() + 7, area.y() + 9));
}

TEST_F(WindowGeometry, PanelValuesHaveTheirOwnSection)
{
    // Each call saves only the value its flag names, in a section made of the window and panel
    // names joined by a dot; Left was never asked for and stays absent.
    SavePanel(Window, *Panel, PanelWidth);
    SavePanel(Window, *Panel, PanelTop);
    {
        QSettings store = Store();
        EXPECT_EQ(store.value(QStringLiteral("frmProducts.pnlList/Width")).toInt(), 300);
        EXPECT_EQ(store.value(QStringLiteral("frmProducts.pnlList/Top")).toInt(), 20);
        EXPECT_FALSE(store.contains(QStringLiteral("frmProducts.pnlList/Left")));
        store.setValue(QStringLiteral("frmProducts.pnlList/Width"), 250);
        store.setValue(QStringLiteral("frmProducts.pnlList/Height"), 90);
        store.setValue(QStringLiteral("frmProducts.pnlList/Left"), 7);
    }
    // Each restore sets only its own value: Top comes back as the saved 20, while Width, Height
    // and Left take the overwritten 250, 90 and 7.
    RestorePanel(Window, *Panel, PanelWidth);
    RestorePanel(Window, *Panel, PanelHeight);
    RestorePanel(Window, *Panel, PanelLeft);
    RestorePanel(Window, *Panel, PanelTop);
    EXPECT_EQ(Panel->geometry(), QRect(7, 20, 250, 90));
}
